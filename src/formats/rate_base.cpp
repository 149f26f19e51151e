/*
 * Looks up and edits records of a rate file whose fields mostly hold indexes into separate
 * dictionary files. The header and heading index are loaded once, on first use; a search by code
 * or prefix then scans only the record range of its heading. A record that is found becomes the
 * current one, and field reads and edits work on that copy in memory. Edits reach the record file
 * only when the code field is set, whereas new dictionary texts are written at once. Record
 * numbers and dictionary indexes count from 1, with 0 meaning none.
 */
#include "formats/rate_base.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/goods_code.hpp"
#include "platform/dos/file.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {

namespace {

using rate::Kind;

// Padded with a blank to the length of the other answer, so both fill the same flag width.
constexpr auto kYes = "да "_cp;
constexpr auto kNo = "нет"_cp;

// Opens, reads and closes: the whole file, or empty when it does not open.
std::vector<std::uint8_t> whole_file(dos::Files& files, std::string_view path) {
    return files.read_file(path).value_or({});
}

// Size of one entry in the dictionary that serves this kind of field. Reading and storing both
// multiply by it to find an entry, so they must use the same value.
std::size_t entry_size(Kind kind) {
    switch (kind) {
        case Kind::number:
            return rate::kNumberEntrySize;
        case Kind::value:
            return rate::kValueWidth;
        default:
            return rate::kTextWidth;
    }
}

// Reads `size` bytes at `offset` of an open file; fewer at its end.
std::size_t read_at(dos::Files& files, std::uint16_t handle, std::uint32_t offset,
                    std::span<std::uint8_t> to) {
    auto moved = files.seek(handle, static_cast<std::int32_t>(offset), dos::SeekFrom::start);
    // A failed seek or read gives 0, just like the end of the file. Callers therefore compare the
    // count with what they asked for.
    if (!moved.ok() || moved.value != offset) return 0;
    auto got = files.read(handle, to);
    return got.ok() ? got.value : 0;
}

bool all_blank(std::span<const std::uint8_t> text) {
    return std::all_of(text.begin(), text.end(), [](std::uint8_t c) { return c == ' '; });
}

}  // namespace

// Does its work once. If the file does not open or its header is too short, loaded_ stays false
// and the next call tries again.
void RateBase::load() {
    if (loaded_) return;
    auto opened = dos::File::open(files_, paths_.records, dos::OpenMode::read);
    if (!opened.ok()) return;
    std::array<std::uint8_t, rate::kHeaderSize> header{};
    const std::size_t got = read_at(files_, opened.value.handle(), 0, header);
    // Seeking to the end yields the file size, needed below to check the header's record count.
    auto end = opened.value.seek(0, dos::SeekFrom::end);
    if (got < 4 || !end.ok()) return;
    // Set before the record size is checked, so a base with too short a record size counts as
    // loaded and empty and is not read again.
    loaded_ = true;
    record_size_ = get_u16(header, 0);
    // A record shorter than the 80 bytes every reader takes would overlap the next one: such a
    // base holds no record.
    if (record_size_ < rate::kRecordSize) return;
    const std::uint32_t held =
        end.value > rate::kHeaderSize ? (end.value - rate::kHeaderSize) / record_size_ : 0;
    // The header's count is capped by the records that fit in the file. With 80-byte records and
    // 8100 bytes behind the header, 101 whole records are held, so a header count of 120 becomes
    // 101.
    count_ = static_cast<std::uint16_t>(std::min<std::uint32_t>(get_u16(header, 2), held));

    auto index = whole_file(files_, paths_.headings);
    index.resize(std::min(index.size(), kHeadingIndexMaxBytes));
    // Each entry is a heading followed by the number of its first record; an incomplete entry at
    // the end is dropped.
    for (std::size_t at = 0; at + kHeadingEntrySize <= index.size(); at += kHeadingEntrySize)
        headings_.push_back({get_u16(index, at), get_u16(index, at + 2)});
}

std::uint16_t RateBase::count() {
    load();
    return count_;
}

// Gives the inclusive record range of a heading, or false when it is not indexed or the range is
// empty. Needs load to have run, since it uses headings_ and count_.
bool RateBase::heading_range(std::uint16_t heading, std::uint16_t& first, std::uint16_t& last) {
    auto entry = std::find_if(headings_.begin(), headings_.end(),
                              [heading](const HeadingEntry& e) { return e.heading == heading; });
    if (entry == headings_.end()) return false;
    first = std::max<std::uint16_t>(entry->first_record, 1);
    // The range runs up to and including the first record of the next heading: with entries
    // starting at 1 and 40, the first heading gets 1 to 40. Callers compare the codes themselves,
    // so the extra record is passed over. The last heading runs to the end of the base.
    last = std::next(entry) == headings_.end() ? count_ : std::next(entry)->first_record;
    last = std::min(last, count_);
    return first <= last;
}

// Reads record n without touching the current one. A number out of range returns false with
// read_failed_ clear; a failed open or a short read returns false with it set, so the two cases
// can be told apart.
bool RateBase::read_into(std::uint16_t n, std::array<std::uint8_t, rate::kRecordSize>& record) {
    read_failed_ = false;
    if (n == 0 || n > count_) return false;
    auto opened = dos::File::open(files_, paths_.records, dos::OpenMode::read);
    if (!opened.ok()) {
        read_failed_ = true;
        return false;
    }
    // Records follow the header at the stored record size, which may exceed the bytes read here;
    // the widening to 32 bits keeps large offsets from wrapping.
    const std::uint32_t offset = rate::kHeaderSize + std::uint32_t{n - 1u} * record_size_;
    const std::size_t got = read_at(files_, opened.value.handle(), offset, record);
    read_failed_ = got != record.size();
    return !read_failed_;
}

// Finds the record whose packed code equals the given one and makes it current. When nothing
// matches, the previous current record stays. The state of a running prefix search is not touched.
std::uint16_t RateBase::find_code(std::span<const std::uint8_t> code) {
    load();
    const PackedCode packed = pack_code(code);
    std::uint16_t first = 0, last = 0;
    // The first two packed bytes, low byte first, are the heading as the index stores it.
    if (!heading_range(static_cast<std::uint16_t>(packed[0] | packed[1] << 8), first, last))
        return kNotFoundRecord;
    auto opened = dos::File::open(files_, paths_.records, dos::OpenMode::read);
    if (!opened.ok()) return kNotFoundRecord;
    // The range of one heading is read in blocks of whole records.
    constexpr std::size_t kBlockBytes = 32768;
    // record_size_ is not zero here, because load fills headings_ only after checking it. With
    // 80-byte records a block holds 32768 / 80 = 409 records; a record larger than the block is
    // read singly.
    const std::size_t per_block = std::max<std::size_t>(kBlockBytes / record_size_, 1);
    std::vector<std::uint8_t> block;
    std::uint16_t found = kNotFoundRecord;
    // The counter is 32 bits wide so that it can pass a last record of 65535 and end the loop.
    for (std::uint32_t n = first; n <= last && found == kNotFoundRecord;) {
        const std::size_t records = std::min<std::size_t>(per_block, last - n + 1);
        block.resize(records * record_size_);
        const std::uint32_t offset = rate::kHeaderSize + (n - 1) * record_size_;
        const std::size_t got = read_at(files_, opened.value.handle(), offset, block);
        // Only records whose leading bytes were really read are compared, so leftovers from an
        // earlier block cannot match.
        for (std::size_t i = 0; i < records && i * record_size_ + rate::kRecordSize <= got; ++i) {
            const auto record = std::span(block).subspan(i * record_size_, rate::kRecordSize);
            if (std::equal(packed.begin(), packed.end(), record.begin())) {
                found = static_cast<std::uint16_t>(n + i);
                std::copy(record.begin(), record.end(), current_.begin());
                current_number_ = found;
                break;
            }
        }
        // A short read means the file ended or failed; what did arrive has already been compared.
        if (got < block.size()) break;
        n += static_cast<std::uint32_t>(records);
    }
    return found;
}

std::uint16_t RateBase::read_record(std::uint16_t n) {
    load();
    // Read into a local buffer first, since a short read may leave it partly filled; the current
    // record is replaced only on success.
    std::array<std::uint8_t, rate::kRecordSize> record{};
    if (!read_into(n, record)) return kNotFoundRecord;
    current_ = record;
    current_number_ = n;
    return n;
}

// Steps on from the current record in file order, whatever its code. Without a current record, or
// at the last one, it reports not found and keeps the current one.
std::uint16_t RateBase::next_record() {
    load();
    if (current_number_ == 0 || current_number_ >= count_) return kNotFoundRecord;
    return read_record(static_cast<std::uint16_t>(current_number_ + 1));
}

// Starts a search for codes beginning with `prefix`, which must hold at least the heading digits
// because the range is found by heading. find_next continues it.
std::uint16_t RateBase::find_first(std::span<const std::uint8_t> prefix) {
    load();
    // Cleared before the checks, so that after a rejected prefix or unknown heading find_next
    // finds nothing instead of continuing the older search.
    prefix_.clear();
    if (prefix.size() < kHeadingDigits || prefix.size() > kCodeDigits) return kNotFoundRecord;
    std::uint16_t first = 0, last = 0;
    if (!heading_range(pack_heading(prefix), first, last)) return kNotFoundRecord;
    prefix_.assign(prefix.begin(), prefix.end());
    prefix_end_ = last;
    return scan_prefix(first);
}

std::uint16_t RateBase::find_next() {
    // Continues from the search's own position, not from the current record, so read_record or
    // next_record in between does not disturb it.
    if (prefix_.empty() || prefix_position_ >= prefix_end_) return kNotFoundRecord;
    return scan_prefix(static_cast<std::uint16_t>(prefix_position_ + 1));
}

std::uint16_t RateBase::scan_prefix(std::uint16_t from) {
    std::array<std::uint8_t, rate::kRecordSize> record{};
    for (std::uint32_t n = from; n <= prefix_end_; ++n) {
        // Noted before the read, so find_next resumes right behind the record that matched.
        prefix_position_ = static_cast<std::uint16_t>(n);
        if (!read_into(static_cast<std::uint16_t>(n), record)) break;
        const auto code = unpack_code(std::span(record).first<kPackedCodeSize>());
        if (std::equal(prefix_.begin(), prefix_.end(), code.begin())) {
            current_ = record;
            current_number_ = static_cast<std::uint16_t>(n);
            return current_number_;
        }
    }
    // Reached on a read failure as well as at the end of the range. Moving the position to the end
    // makes further find_next calls return not found until a new find_first.
    prefix_position_ = prefix_end_;
    return kNotFoundRecord;
}

// Writes the field of the current record as text, blank-padded and cut to the size of `to`. An
// unknown field, index 0, a missing dictionary or an incomplete entry all come out as blanks.
void RateBase::get_field(int field, std::span<std::uint8_t> to) {
    std::fill(to.begin(), to.end(), ' ');
    const rate::Field* f = rate::field_of(field);
    if (!f) return;
    text_.fill(' ');
    if (f->kind == Kind::code) {
        const auto code = unpack_code(std::span(current_).first<kPackedCodeSize>());
        std::copy(code.begin(), code.end(), text_.begin());
    } else if (f->kind == Kind::flag) {
        // The shift binds tighter than the mask: for bit 3, a word of 0x0008 becomes 1 and is
        // shown as yes.
        const bool set = get_u16(current_, f->offset) >> f->bit & 1;
        std::copy_n((set ? kYes : kNo).begin(), rate::kFlagWidth, text_.begin());
    } else {
        // Number fields keep their index in one byte, the other dictionary fields in two.
        const std::uint16_t index =
            f->kind == Kind::number ? current_[f->offset] : get_u16(current_, f->offset);
        const std::size_t size = entry_size(f->kind);
        std::vector<std::uint8_t> entry(size, ' ');
        // Index 0 means no value, so no file is opened; the made-up failure skips the lookup
        // below.
        auto opened = index == 0 ? dos::Result<dos::File>::failure(dos::error::file_not_found)
                                 : dos::File::open(files_,
                                                   f->kind == Kind::number  ? paths_.numbers
                                                   : f->kind == Kind::value ? paths_.values
                                                                            : paths_.texts,
                                                   dos::OpenMode::read);
        if (opened.ok()) {
            // Indexes count from 1, so index 3 lies two entries from the start of the file.
            const std::size_t got = read_at(files_, opened.value.handle(),
                                            static_cast<std::uint32_t>((index - 1u) * size), entry);
            if (got == size) {
                if (f->kind == Kind::number) {
                    const auto digits = rate::number_text(get_u16(entry, 0));
                    std::copy(digits.begin(), digits.end(), text_.begin());
                } else {
                    std::copy(entry.begin(), entry.end(), text_.begin());
                }
            }
        }
    }
    std::copy_n(text_.begin(), std::min<std::size_t>(to.size(), f->width), to.begin());
}

// Changes a field of the current record in memory, except for the code field, which writes the
// record out. Needs a current record. Returns kStored, or kNotFoundRecord on failure.
std::uint16_t RateBase::set_field(int field, std::span<const std::uint8_t> value) {
    const rate::Field* f = rate::field_of(field);
    if (!f || current_number_ == 0) return kNotFoundRecord;
    text_.fill(' ');
    std::copy_n(value.begin(), std::min<std::size_t>(value.size(), f->width), text_.begin());
    const auto text = std::span(text_).first(f->width);

    // Setting the code field is the save step: `value` is ignored and the current record goes back
    // to its place with all edits made so far. Only the bytes held in current_ are written, so
    // anything behind them in a longer stored record stays.
    if (f->kind == Kind::code) {
        auto opened = dos::File::open(files_, paths_.records, dos::OpenMode::read_write);
        if (!opened.ok()) return kNotFoundRecord;
        const std::uint32_t offset =
            rate::kHeaderSize + std::uint32_t{current_number_ - 1u} * record_size_;
        auto moved = opened.value.seek(static_cast<std::int32_t>(offset), dos::SeekFrom::start);
        auto written = moved.ok() ? opened.value.write(current_)
                                  : dos::Result<std::uint16_t>::failure(moved.error);
        return written.ok() && written.value == current_.size() ? kStored : kNotFoundRecord;
    }
    // "0" followed by a blank stands for no value.
    if (text.size() > 1 && text[0] == '0' && text[1] == ' ')
        std::fill(text.begin(), text.end(), ' ');
    if (f->kind == Kind::flag) {
        std::uint16_t flags = get_u16(current_, f->offset);
        // Any text other than yes clears the bit, blanks included. For bit 2, yes turns 0x0001
        // into 0x0005, and anything else turns 0x000F into 0x000B.
        const bool yes = std::equal(kYes.begin(), kYes.end(), text.begin());
        flags = static_cast<std::uint16_t>(yes ? flags | 1u << f->bit : flags & ~(1u << f->bit));
        put_u16(current_, f->offset, flags);
        return kStored;
    }
    // Blank text becomes index 0 without touching the dictionary. Otherwise the text is stored
    // there at once and stays even if the record is never saved; on failure the record keeps its
    // old index.
    const std::uint16_t index = all_blank(text) ? 0 : store_dictionary(*f, text);
    if (index == kNotFoundRecord) return kNotFoundRecord;
    if (f->kind == Kind::number)
        current_[f->offset] = static_cast<std::uint8_t>(index);
    else
        put_u16(current_, f->offset, index);
    return kStored;
}

// Returns the index of `text` in the dictionary of its kind, appending it when no equal entry
// exists, so equal texts share one entry. Any lock, open, read or write failure gives
// kNotFoundRecord.
std::uint16_t RateBase::store_dictionary(const rate::Field& f, std::span<const std::uint8_t> text) {
    const std::string& path = f.kind == Kind::number  ? paths_.numbers
                              : f.kind == Kind::value ? paths_.values
                                                      : paths_.texts;
    const std::size_t size = entry_size(f.kind);
    std::vector<std::uint8_t> entry(text.begin(), text.end());
    if (f.kind == Kind::number) {
        // Numbers are compared and stored in binary form; the bytes behind the 16-bit value are
        // zero, so equal numbers give equal entries.
        entry.assign(size, 0);
        put_u16(entry, 0, rate::number_of_text(text.first<3>()));
    }
    // Other workstations append to the same dictionary: scan and append under its lock.
    auto lock = files_.lock(path);
    // Declared before the file, the lock is destroyed after it.
    if (!lock.ok()) return kNotFoundRecord;
    auto opened = dos::File::open_or_create(files_, path);
    if (!opened.ok()) return kNotFoundRecord;
    const std::uint16_t handle = opened.value.handle();
    std::vector<std::uint8_t> held;
    std::array<std::uint8_t, 4096> block;
    for (;;) {
        auto got = files_.read(handle, block);
        // Entries counted short of the file's would put the new one over a stored one.
        if (!got.ok()) return kNotFoundRecord;
        if (got.value == 0) break;
        held.insert(held.end(), block.begin(), block.begin() + got.value);
    }
    // Whole entries only. If entries were 10 bytes and the file held 25, the count would be 2 and
    // a new entry would go to offset 20, over the incomplete one, with index 3.
    const std::size_t entries = held.size() / size;
    for (std::size_t k = 0; k < entries; ++k)
        if (std::equal(entry.begin(), entry.end(),
                       held.begin() + static_cast<std::ptrdiff_t>(k * size))) {
            return static_cast<std::uint16_t>(std::min<std::size_t>(k + 1, rate::kMaxIndex - 1));
        }
    // A new entry goes at the next entry boundary, while its index still fits the record.
    const std::size_t limit = f.kind == Kind::number ? rate::kMaxNumberIndex : rate::kMaxIndex - 1;
    std::uint16_t index = kNotFoundRecord;
    if (entries + 1 <= limit) {
        auto moved =
            files_.seek(handle, static_cast<std::int32_t>(entries * size), dos::SeekFrom::start);
        auto written = moved.ok() ? files_.write(handle, entry)
                                  : dos::Result<std::uint16_t>::failure(moved.error);
        // The index is handed out only after the whole entry was written, so a record does not
        // come to point at a partial one.
        if (written.ok() && written.value == entry.size())
            index = static_cast<std::uint16_t>(entries + 1);
    }
    return index;
}

}  // namespace gtd::formats
