/*
 * Takes a code and a key from the exchange buffer, finds the note stored under that key and has
 * the host show it from a block of DOS memory. Without a note, or without memory for it, a message
 * naming the code appears instead. Both outcomes give the normal exit code; only a failed host
 * check gives another.
 */
#include "programs/rinfo/rinfo.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "formats/nomenclature_record.hpp"
#include "formats/tariff_notes.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"

namespace gtd::tariff {

namespace {

constexpr auto kNoNote = " Нет справки по коду "_cp;
constexpr std::size_t kRequestSize = 12;
// The note's buffer: 40992 bytes, 2562 paragraphs.
constexpr std::uint16_t kNoteParagraphs = 2562;

}  // namespace

int rinfo_main(Host& host) {
    if (auto checked = common::check_host(host, kRinfoName); checked != common::kExitNormal)
        return checked;
    std::array<std::uint8_t, kRequestSize> request{};
    host.exchange_get(request);
    std::vector<std::uint8_t> message(kNoNote.begin(), kNoNote.end());
    const auto code = std::span(request).subspan(formats::nomenclature::kCode.offset,
                                                 formats::nomenclature::kCode.width);
    message.insert(message.end(), code.begin(), code.end());
    message.push_back('\r');
    message.push_back('\n');

    formats::notes::Key key;
    std::copy_n(request.begin() + formats::nomenclature::kKey.offset, key.size(), key.begin());
    auto note = formats::notes::find_note(host.dos().files, formats::notes::kPath, key);
    auto& arena = host.dos().arena;
    // No memory is asked for without a note; the failure value just fills the other branch.
    auto buffer = note ? arena.allocate(kNoteParagraphs)
                       : dos::Result<std::uint16_t>::failure(dos::error::none);
    if (!note || !buffer.ok()) {
        host.message(message);
        return common::kExitNormal;
    }
    auto text = arena.bytes(FarPtr{buffer.value, 0}, static_cast<std::uint32_t>(note->size()));
    std::copy(note->begin(), note->end(), text.begin());
    // The text lies in the allocated block, so the block is freed only after the viewer returns.
    host.view_text(text);
    (void)arena.free(buffer.value);  // its own block: freeing it cannot fail
    return common::kExitNormal;
}

}  // namespace gtd::tariff
