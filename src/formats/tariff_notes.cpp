/*
 * Looks up notes in one scrambled file and builds the bytes of such a file. find_note descrambles
 * the index chunk by chunk, lets key_matches pick the first entry that fits, then reads the text
 * at that entry's offset; stored_notes lays out the same format. Because the first match wins, an
 * entry with a longer key has to stand before a shorter one that is its prefix.
 */
#include "formats/tariff_notes.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/scramble.hpp"
#include "platform/dos/file.hpp"

namespace gtd::formats::notes {

namespace {

// A whole number of entries, so no entry is split between two full reads.
constexpr std::size_t kIndexChunk = 256 * kEntrySize;

}  // namespace

bool key_matches(std::span<const std::uint8_t> entry_key, const Key& key) {
    for (std::size_t i = 0; i < kComparedKey; ++i) {
        // A key that runs out counts as blank there and matches: "0127" followed by blanks fits
        // every key beginning with 0127, and an all-blank key fits any.
        const std::uint8_t c = i < entry_key.size() ? entry_key[i] : ' ';
        if (c == ' ') return true;
        if (c != key[i]) return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> find_note(dos::Files& files, std::string_view path,
                                                   const Key& key) {
    auto opened = dos::File::open(files, path, dos::OpenMode::read);
    if (!opened.ok()) return std::nullopt;
    const std::uint16_t handle = opened.value.handle();
    std::optional<std::uint32_t> text_offset;
    std::vector<std::uint8_t> chunk(kIndexChunk);
    for (bool more = true; more && !text_offset;) {
        auto got = files.read(handle, chunk);
        const std::size_t held = got.ok() ? got.value : 0;
        // A short or failed read makes this the last pass, after its complete entries have been
        // compared.
        more = held == chunk.size();
        descramble(std::span(chunk).first(held));
        for (std::size_t at = 0; at + kEntrySize <= held; at += kEntrySize) {
            const auto entry = std::span(chunk).subspan(at, kEntrySize);
            if (entry[0] == 0) {
                more = false;
                break;
            }
            if (key_matches(entry.first(kKeySize), key)) {
                text_offset = get_u32(entry, kKeySize);
                break;
            }
        }
    }
    std::optional<std::vector<std::uint8_t>> note;
    if (text_offset) {
        auto end = files.seek(handle, 0, dos::SeekFrom::end);
        // An offset equal to the file size passes and gives an empty note. The upper limit is
        // needed because seek takes a signed 32-bit position.
        if (end.ok() && *text_offset <= end.value && *text_offset <= 0x7FFFFFFF &&
            files.seek(handle, static_cast<std::int32_t>(*text_offset), dos::SeekFrom::start)
                .ok()) {
            std::vector<std::uint8_t> text(
                std::min<std::size_t>(kTextMax, end.value - *text_offset));
            std::size_t held = 0;
            while (held < text.size()) {
                auto got = files.read(handle, std::span(text).subspan(held));
                // A failed read keeps the bytes already held. The end-of-note byte is not looked
                // for, so the result can run on into the texts that follow.
                if (!got.ok() || got.value == 0) break;
                held += got.value;
            }
            text.resize(held);
            descramble(text);
            note = std::move(text);
        }
    }
    return note;
}

std::vector<std::uint8_t> stored_notes(std::span<const Note> notes) {
    // The one entry beyond the notes stays zero and becomes the end entry.
    std::vector<std::uint8_t> bytes((notes.size() + 1) * kEntrySize, 0);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        auto entry = std::span(bytes).subspan(i * kEntrySize, kEntrySize);
        std::fill_n(entry.begin(), kKeySize, ' ');
        std::copy_n(notes[i].key.begin(), std::min(notes[i].key.size(), kComparedKey),
                    entry.begin());
        // The text will start at the present end of the buffer: for two notes the index takes 48
        // bytes, so the offsets are 48 and, after a 10-byte text and its end byte, 59. This must
        // precede the insert, which may reallocate and invalidate `entry`.
        put_u32(entry, kKeySize, static_cast<std::uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), notes[i].text.begin(), notes[i].text.end());
        bytes.push_back(kEndOfNote);
    }
    scramble(bytes);
    return bytes;
}

}  // namespace gtd::formats::notes
