#include "formats/payment_table.hpp"

#include <algorithm>
#include <limits>

#include "formats/bytes.hpp"
#include "formats/scramble.hpp"
#include "platform/dos/file.hpp"

namespace gtd::formats {

namespace {

// Offsets inside an index entry.
constexpr std::size_t kTypeAt = 0, kSpareAt = 7, kAreaOffsetAt = 8, kDutyAt = 12, kExciseAt = 13,
                      kVatAt = 14, kClassAt = 15;

// The caller must keep i below kPaymentEntryCount, as entry() does. Entry 3 starts at byte 48.
std::span<const std::uint8_t, kPaymentEntrySize> entry_bytes(const PaymentIndex& index,
                                                             std::size_t i) {
    return std::span<const std::uint8_t, kPaymentEntrySize>(
        index.bytes.data() + i * kPaymentEntrySize, kPaymentEntrySize);
}

// The seek takes a signed 32-bit distance, so an offset of 0x80000000 or more would turn negative
// in the cast.
bool fits_seek(std::uint32_t offset) {
    return offset <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
}

// Reads up to buffer.size() bytes from `offset`; the count read, or nullopt on an error.
std::optional<std::size_t> read_at(dos::Files& files, std::uint16_t handle, std::uint32_t offset,
                                   std::span<std::uint8_t> buffer) {
    if (!fits_seek(offset)) return std::nullopt;
    auto seek = files.seek(handle, static_cast<std::int32_t>(offset), dos::SeekFrom::start);
    if (!seek.ok()) return std::nullopt;
    std::size_t got = 0;
    // One read may deliver less than was asked for, so reading goes on until the buffer is full or
    // a read returns 0. A count below the buffer size therefore means the end of the file.
    while (got < buffer.size()) {
        auto read = files.read(handle, buffer.subspan(got));
        if (!read.ok()) return std::nullopt;
        if (read.value == 0) break;
        got += read.value;
    }
    return got;
}

dos::Error write_at(dos::Files& files, std::uint16_t handle, std::uint32_t offset,
                    std::span<const std::uint8_t> bytes) {
    if (!fits_seek(offset)) return dos::error::invalid_function;
    auto seek = files.seek(handle, static_cast<std::int32_t>(offset), dos::SeekFrom::start);
    if (!seek.ok()) return seek.error;
    auto written = files.write(handle, bytes);
    if (!written.ok()) return written.error;
    return written.value == bytes.size() ? dos::error::none : dos::error::disk_full;
}

// Under the table's lock, a copy of `path` with `write` run on it replaces the file (the safe
// replace), keeping the old date and time.
template <class Write>
dos::Error write_keeping_stamp(dos::Files& files, std::string_view path, Write write) {
    auto held = files.lock(path);
    if (!held.ok()) return held.error;
    auto old = dos::File::open(files, path, dos::OpenMode::read);
    if (!old.ok()) return old.error;
    auto stamp = old.value.get_stamp();
    auto bytes = files.read_file(path);
    if (!bytes.ok()) return bytes.error;
    auto copy = dos::File::begin_replace(files, path);
    if (!copy.ok()) return copy.error;
    dos::Error result = dos::error::none;
    constexpr std::size_t kChunk = 0x8000;
    for (std::size_t at = 0; result == dos::error::none && at < bytes.value.size(); at += kChunk)
        result =
            write_at(files, copy.value.handle(), static_cast<std::uint32_t>(at),
                     std::span(bytes.value).subspan(at, std::min(kChunk, bytes.value.size() - at)));
    if (result == dos::error::none) result = write(copy.value.handle());
    if (result == dos::error::none && stamp.ok()) result = copy.value.set_stamp(stamp.value);
    if (result != dos::error::none) return result;  // the copy's end drops its temporary
    return copy.value.commit();
}

}  // namespace

// The mirror of build_payment_entry: the fields cover all 16 bytes (7 + 1 + 4 + 4), so nothing is
// lost when an entry is parsed and built again. A change of layout has to be made in both.
PaymentEntry parse_payment_entry(std::span<const std::uint8_t, kPaymentEntrySize> bytes) {
    PaymentEntry entry;
    std::copy_n(bytes.begin() + kTypeAt, entry.type.size(), entry.type.begin());
    entry.spare = bytes[kSpareAt];
    entry.area_offset = get_u32(bytes, kAreaOffsetAt);
    entry.duty = bytes[kDutyAt];
    entry.excise = bytes[kExciseAt];
    entry.vat = bytes[kVatAt];
    entry.type_class = bytes[kClassAt];
    return entry;
}

std::array<std::uint8_t, kPaymentEntrySize> build_payment_entry(const PaymentEntry& entry) {
    std::array<std::uint8_t, kPaymentEntrySize> bytes{};
    std::copy(entry.type.begin(), entry.type.end(), bytes.begin() + kTypeAt);
    bytes[kSpareAt] = entry.spare;
    put_u32(bytes, kAreaOffsetAt, entry.area_offset);
    bytes[kDutyAt] = entry.duty;
    bytes[kExciseAt] = entry.excise;
    bytes[kVatAt] = entry.vat;
    bytes[kClassAt] = entry.type_class;
    return bytes;
}

std::size_t PaymentIndex::entry_count() const {
    // The bound is tested before the byte, because a full index has no end marker. With types in
    // entries 0 to 4 and a 0 at byte 80 the count is 5.
    std::size_t n = 0;
    while (n < kPaymentEntryCount && bytes[n * kPaymentEntrySize] != 0) ++n;
    return n;
}

PaymentEntry PaymentIndex::entry(std::size_t i) const {
    if (i >= kPaymentEntryCount) return {};
    return parse_payment_entry(entry_bytes(*this, i));
}

// An entry whose first type byte is 0 becomes the end marker and hides the entries behind it from
// find(). Likewise an entry set beyond the marker stays hidden until the gap before it is filled.
void PaymentIndex::set_entry(std::size_t i, const PaymentEntry& entry) {
    if (i >= kPaymentEntryCount) return;
    auto built = build_payment_entry(entry);
    std::copy(built.begin(), built.end(), bytes.begin() + i * kPaymentEntrySize);
}

std::optional<std::size_t> PaymentIndex::find(const DeclarationType& type) const {
    for (std::size_t i = 0, n = entry_count(); i < n; ++i) {
        auto at = bytes.begin() + i * kPaymentEntrySize + kTypeAt;
        if (std::equal(type.begin(), type.end(), at)) return i;
    }
    return std::nullopt;
}

PaymentIndex parse_payment_index(std::span<const std::uint8_t> stored) {
    PaymentIndex index;
    auto n = std::min(stored.size(), kPaymentIndexSize);
    std::copy_n(stored.begin(), n, index.bytes.begin());
    // Only the bytes present are descrambled. The zeros behind them must stay zeros, since they
    // serve as the end marker.
    descramble(std::span<std::uint8_t>(index.bytes).first(n));
    return index;
}

std::array<std::uint8_t, kPaymentIndexSize> build_payment_index(const PaymentIndex& index) {
    // Scrambling works on a copy, so the caller's index stays plain and usable.
    auto stored = index.bytes;
    scramble(stored);
    return stored;
}

FieldState FieldStateArea::get(int screen, std::size_t n) const {
    // Screens count from 1 and pairs from 0. The test comes before the cast, so a zero or negative
    // screen cannot become a huge array index.
    if (screen < 1 || screen > static_cast<int>(kFieldStateScreens) || n >= kFieldStatesPerBlock)
        return {};
    std::span<const std::uint8_t> block = blocks[static_cast<std::size_t>(screen - 1)];
    // A pair takes four bytes, state first: pair 127 has its state at byte 508 and its mark at
    // 510, the end of the block.
    return {get_u16(block, n * 4), get_u16(block, n * 4 + 2)};
}

void FieldStateArea::set(int screen, std::size_t n, FieldState value) {
    if (screen < 1 || screen > static_cast<int>(kFieldStateScreens) || n >= kFieldStatesPerBlock)
        return;
    std::span<std::uint8_t> block = blocks[static_cast<std::size_t>(screen - 1)];
    put_u16(block, n * 4, value.state);
    put_u16(block, n * 4 + 2, value.mark);
}

std::optional<FieldStateArea> parse_field_state_area(std::span<const std::uint8_t> stored) {
    if (stored.size() < kFieldStateAreaSize) return std::nullopt;
    FieldStateArea area;
    for (std::size_t s = 0; s < kFieldStateScreens; ++s) {
        auto from = stored.subspan(s * kFieldStateBlockSize, kFieldStateBlockSize);
        std::copy(from.begin(), from.end(), area.blocks[s].begin());
        descramble(area.blocks[s]);
    }
    return area;
}

std::vector<std::uint8_t> build_field_state_area(const FieldStateArea& area) {
    std::vector<std::uint8_t> stored;
    stored.reserve(kFieldStateAreaSize);
    for (const auto& block : area.blocks) stored.insert(stored.end(), block.begin(), block.end());
    // The reader descrambles block by block while this scrambles all three at once. The two agree
    // as long as the transform does not depend on a byte's position.
    scramble(stored);
    return stored;
}

std::vector<std::uint8_t> build_payment_table(std::span<const PaymentEntry> entries,
                                              std::span<const FieldStateArea> areas) {
    auto count = std::min(entries.size(), kPaymentEntryCount);
    PaymentIndex index;
    // Room for the index comes first but is filled last, because its offsets are known only once
    // the areas are placed.
    std::vector<std::uint8_t> file(kPaymentIndexSize);
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = entries[i];
        // The current size is where the area appended below will start: 320 for the first entry,
        // 1856 for the second, 3392 for the third.
        entry.area_offset = static_cast<std::uint32_t>(file.size());
        index.set_entry(i, entry);
        auto area = build_field_state_area(i < areas.size() ? areas[i] : FieldStateArea{});
        file.insert(file.end(), area.begin(), area.end());
    }
    auto stored_index = build_payment_index(index);
    std::copy(stored_index.begin(), stored_index.end(), file.begin());
    return file;
}

std::optional<PaymentIndex> read_payment_index(dos::Files& files, std::uint16_t handle) {
    std::array<std::uint8_t, kPaymentIndexSize> stored{};
    auto got = read_at(files, handle, 0, stored);
    if (!got) return std::nullopt;
    // A file shorter than the index is no error here; the count read tells the parser how much is
    // real.
    return parse_payment_index(std::span<const std::uint8_t>(stored).first(*got));
}

dos::Error write_payment_index(dos::Files& files, std::uint16_t handle, const PaymentIndex& index) {
    auto stored = build_payment_index(index);
    return write_at(files, handle, 0, stored);
}

std::optional<FieldStateArea> read_field_state_area(dos::Files& files, std::uint16_t handle,
                                                    std::uint32_t offset) {
    std::array<std::uint8_t, kFieldStateAreaSize> stored{};
    auto got = read_at(files, handle, offset, stored);
    if (!got || *got < stored.size()) return std::nullopt;
    return parse_field_state_area(stored);
}

dos::Error write_field_state_area(dos::Files& files, std::uint16_t handle, std::uint32_t offset,
                                  const FieldStateArea& area) {
    return write_at(files, handle, offset, build_field_state_area(area));
}

std::optional<TypeFieldMarks> load_type_field_marks(dos::Files& files, const DeclarationType& type,
                                                    std::string_view path) {
    auto handle = dos::File::open(files, path, dos::OpenMode::read);
    if (!handle.ok()) return std::nullopt;
    std::optional<TypeFieldMarks> marks;
    if (auto index = read_payment_index(files, handle.value.handle()))
        if (auto i = index->find(type)) {
            marks = TypeFieldMarks{index->entry(*i), std::nullopt};
            marks->area =
                read_field_state_area(files, handle.value.handle(), marks->entry.area_offset);
        }
    return marks;
}

dos::Result<PaymentIndex> load_payment_index(dos::Files& files, std::string_view path) {
    auto handle = dos::File::open(files, path, dos::OpenMode::read);
    if (!handle.ok()) return dos::Result<PaymentIndex>::failure(handle.error);
    auto index = read_payment_index(files, handle.value.handle());
    if (!index) return dos::Result<PaymentIndex>::failure(dos::error::read_fault);
    return {*index};
}

dos::Error save_payment_index(dos::Files& files, const PaymentIndex& index, std::string_view path) {
    return write_keeping_stamp(files, path, [&](std::uint16_t handle) {
        return write_payment_index(files, handle, index);
    });
}

dos::Error save_field_state_area(dos::Files& files, std::uint32_t offset,
                                 const FieldStateArea& area, std::string_view path) {
    return write_keeping_stamp(files, path, [&](std::uint16_t handle) {
        return write_field_state_area(files, handle, offset, area);
    });
}

}  // namespace gtd::formats
