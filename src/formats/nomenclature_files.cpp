/*
 * Reads the nomenclature tree from three open files and builds the child lists of the tree on
 * demand. open fixes the record count, and record numbers, scans and list entries are checked
 * against it. Records are plain in memory and scrambled on disk, so they pass through descramble
 * after reading and scramble before writing, while lists are stored plain. A list is found through
 * the offset in its parent record; when that offset is kNoList, child_list scans the records,
 * appends a list and then updates the parent. Reads seek first, so a scan may be mixed with single
 * record reads.
 */
#include "formats/nomenclature_files.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/scramble.hpp"
#include "platform/dos/file.hpp"

namespace gtd::formats {

namespace {

using namespace nomenclature;

// Records read at once by a scan: the whole records one read takes (at most 65,535 bytes).
constexpr std::size_t kScanChunkRecords = 0xFFFF / kNomenclatureRecordSize;
// Bytes of the text file read ahead at once.
constexpr std::size_t kTextWindow = 32768;

// Leaves the file position at the end of the file. child_list relies on this: its write follows
// with no seek of its own.
std::optional<std::uint32_t> file_size(dos::Files& files, std::uint16_t handle) {
    auto end = files.seek(handle, 0, dos::SeekFrom::end);
    if (!end.ok()) return std::nullopt;
    return end.value;
}

void append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.resize(bytes.size() + kListEntrySize);
    put_u32(bytes, bytes.size() - kListEntrySize, value);
}

// Lays out a list as header, record numbers, end mark. The two extra entries in the reserve are
// the header and the mark: 3 records take (3 + 2) * 4 = 20 bytes.
std::vector<std::uint8_t> list_bytes(std::uint32_t header,
                                     const std::vector<std::uint32_t>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve((records.size() + 2) * kListEntrySize);
    append_u32(bytes, header);
    for (std::uint32_t n : records) append_u32(bytes, n);
    append_u32(bytes, kEndMark);
    return bytes;
}

}  // namespace

NomenclatureFiles::~NomenclatureFiles() {
    close_all();
}

void NomenclatureFiles::close_all() {
    records_ = {};
    texts_ = {};
    lists_ = {};
}

// On no_list_file the records and texts stay open, so create_root_list can be called next. On
// failed nothing is left open.
NomenclatureFiles::Opened NomenclatureFiles::open(const NomenclaturePaths& paths) {
    close_all();
    auto records = dos::File::open(files_, paths.records, dos::OpenMode::read_write);
    if (!records.ok()) return Opened::failed;
    records_ = std::move(records.value);
    auto texts = dos::File::open(files_, paths.texts, dos::OpenMode::read_write);
    if (!texts.ok()) {
        close_all();
        return Opened::failed;
    }
    texts_ = std::move(texts.value);
    const auto size = file_size(files_, records_.handle());
    // The division drops a part record at the end: 100 bytes count as 3 records. If the size
    // cannot be had the count is 0, and record reads and writes are then refused.
    record_count_ = size ? static_cast<std::uint32_t>(*size / kNomenclatureRecordSize) : 0;
    // Kept before the list file is tried, because create_root_list needs the path just when that
    // open fails, and child_list locks by it.
    list_path_ = paths.lists;
    auto lists = dos::File::open(files_, paths.lists, dos::OpenMode::read_write);
    if (!lists.ok())
        return lists.error == dos::error::file_not_found ? Opened::no_list_file
                                                         : Opened::list_unreadable;
    lists_ = std::move(lists.value);
    return Opened::ok;
}

std::vector<std::uint8_t> NomenclatureFiles::read_at(std::uint16_t handle, std::uint32_t offset,
                                                     std::size_t size) {
    std::vector<std::uint8_t> bytes;
    read_into(handle, offset, size, bytes);
    return bytes;
}

// Seeks, then reads until the buffer is full, the file ends or a read fails. The final size of the
// buffer is the only sign of a short read, so callers compare it with what they asked for; a
// failed seek gives an empty buffer.
void NomenclatureFiles::read_into(std::uint16_t handle, std::uint32_t offset, std::size_t size,
                                  std::vector<std::uint8_t>& bytes) {
    bytes.resize(size);
    auto moved = files_.seek(handle, static_cast<std::int32_t>(offset), dos::SeekFrom::start);
    if (!moved.ok() || moved.value != offset) return bytes.clear();
    std::size_t held = 0;
    while (held < size) {
        auto got = files_.read(handle, std::span(bytes).subspan(held));
        if (!got.ok() || got.value == 0) break;
        held += got.value;
    }
    bytes.resize(held);
}

std::optional<NomenclatureRecord> NomenclatureFiles::read_record(std::uint32_t n) {
    // Zero must be refused before the offset is computed, as n - 1 would wrap around in unsigned
    // arithmetic.
    if (!records_ || n == 0 || n > record_count_) return std::nullopt;
    auto bytes =
        read_at(records_.handle(), (n - 1) * kNomenclatureRecordSize, kNomenclatureRecordSize);
    if (bytes.size() != kNomenclatureRecordSize) return std::nullopt;
    NomenclatureRecord record;
    std::copy(bytes.begin(), bytes.end(), record.begin());
    descramble(record);
    return record;
}

bool NomenclatureFiles::write_record(std::uint32_t n, const NomenclatureRecord& record) {
    if (!records_ || n == 0 || n > record_count_) return false;
    // The scramble works in place, so it is done on a copy and the caller's record stays plain.
    NomenclatureRecord stored = record;
    scramble(stored);
    auto moved =
        files_.seek(records_.handle(), static_cast<std::int32_t>((n - 1) * kNomenclatureRecordSize),
                    dos::SeekFrom::start);
    if (!moved.ok()) return false;
    auto written = files_.write(records_.handle(), stored);
    return written.ok() && written.value == stored.size();
}

// Returns a view into text_window_, which a later call may refill, so the span must be used before
// then. A window at 1000 with 32768 bytes serves offset 1500, size 2048, since 500 + 2048 fits.
// Near the end of the file the window is short, and the result may be shorter than asked or empty.
std::span<const std::uint8_t> NomenclatureFiles::stored_text(std::uint32_t offset,
                                                             std::size_t size) {
    if (!texts_.is_open()) return {};
    // The first test guards the subtraction, which would wrap for an offset before the window.
    const bool held =
        offset >= text_window_offset_ && offset - text_window_offset_ + size <= text_window_.size();
    if (!held) {
        text_window_ = read_at(texts_.handle(), offset, std::max(size, kTextWindow));
        text_window_offset_ = offset;
    }
    const std::size_t start = offset - text_window_offset_;
    if (start > text_window_.size()) return {};
    return std::span(text_window_).subspan(start, std::min(size, text_window_.size() - start));
}

DescriptionLines NomenclatureFiles::description(const NomenclatureRecord& record) {
    DescriptionLines lines;
    const auto stored = stored_text(record_text_offset(record), kBlockSize);
    std::vector<std::uint8_t> text = descrambled(stored);
    std::size_t pos = 0;
    while (lines.size() < record_line_count(record) && pos < text.size()) {
        // With no CR left, end is the end of the text: the rest becomes the last line and pos then
        // passes the size, which ends the loop.
        auto end = std::find(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), '\r');
        const std::size_t length = static_cast<std::size_t>(end - text.begin()) - pos;
        auto first = text.begin() + static_cast<std::ptrdiff_t>(pos);
        // The line is cut to 66 characters but pos moves by its full length, so an overlong line
        // does not shift the start of the next one.
        lines.emplace_back(first,
                           first + static_cast<std::ptrdiff_t>(std::min(length, kLineWidth)));
        pos += length + 2;  // CR LF
    }
    return lines;
}

std::span<const std::uint8_t> NomenclatureFiles::stored_search_text(
    const NomenclatureRecord& record, std::size_t block) {
    // Only the record's own lines count: the block's rest belongs to other records.
    const auto stored = stored_text(record_text_offset(record), block);
    // The scramble maps a byte without regard to its place, so line ends can be found in the
    // stored bytes without descrambling them.
    constexpr std::uint8_t kStoredLineFeed = scramble_byte('\n');
    std::size_t lines = 0, end = 0;
    while (lines < record_line_count(record) && end < stored.size()) {
        auto lf = std::find(stored.begin() + static_cast<std::ptrdiff_t>(end), stored.end(),
                            kStoredLineFeed);
        // The line feed is counted in. If none is found, end becomes the size of the block and the
        // loop stops.
        end = static_cast<std::size_t>(lf - stored.begin()) + (lf == stored.end() ? 0 : 1);
        ++lines;
    }
    return stored.first(end);
}

ListResult NomenclatureFiles::read_list(std::uint32_t offset, NomenclatureList& list) {
    if (!lists_.is_open()) return ListResult::damaged;
    const auto bytes = read_at(lists_.handle(), offset, kBlockSize);
    // The shortest list is a header and an end mark, 8 bytes.
    if (bytes.size() < 2 * kListEntrySize) return ListResult::damaged;
    // Filled apart from the caller's list, which stays unchanged when the result is damaged.
    NomenclatureList read{offset, get_u32(bytes, 0), {}};
    for (std::size_t at = kListEntrySize;; at += kListEntrySize) {
        if (at + kListEntrySize > bytes.size()) return ListResult::damaged;
        const std::uint32_t n = get_u32(bytes, at);
        if (n == kEndMark) break;
        // An entry naming no record of the file is passed over.
        if (n >= 1 && n <= record_count_) read.records.push_back(n);
    }
    list = std::move(read);
    return ListResult::ok;
}

// A record that cannot be read gives false, the same as one whose list is built.
bool NomenclatureFiles::list_unbuilt(std::uint32_t n) {
    auto record = read_record(n);
    return record && record_list_offset(*record) == kNoList;
}

// A stored list is simply read. Otherwise the steps are: scan for children, lock the list file,
// append the list, store its offset in the parent record.
ListResult NomenclatureFiles::child_list(std::uint32_t n, std::uint32_t current_list,
                                         NomenclatureList& list) {
    auto parent = read_record(n);
    if (!parent || !lists_.is_open()) return ListResult::damaged;
    if (record_list_offset(*parent) != kNoList) return read_list(record_list_offset(*parent), list);

    NomenclatureList built{0, current_list, {}};
    // The children are found on the stored bytes: the scramble maps every byte by itself, so
    // a stored record is a child exactly when its stored level and parent key are the
    // scrambled ones a child has.
    NomenclatureRecord child{};
    child[kLevel.offset] = static_cast<std::uint8_t>(record_level(*parent) + 1);
    // Bytes 1-9 of the parent go to bytes 12-20 of the pattern, where a child holds its parent
    // key. The other bytes of the pattern are not compared.
    std::copy_n(parent->begin() + 1, kParentKey.width, child.begin() + kParentKey.offset);
    scramble(child);
    const auto key = std::span(child).subspan(kParentKey.offset, kParentKey.width);
    // Level 0xFF plus one wraps to 0 in a byte, which would match section records; such a parent
    // gets an empty list instead.
    const bool may_have_children = record_level(*parent) != 0xFF;
    std::vector<std::uint8_t> chunk;
    for (std::uint32_t number = 0; may_have_children && number < record_count_;) {
        // A full chunk is 65535 / 32 = 2047 records, or 65504 bytes.
        const std::size_t records =
            std::min<std::size_t>(record_count_ - number, kScanChunkRecords);
        read_into(records_.handle(), number * kNomenclatureRecordSize,
                  records * kNomenclatureRecordSize, chunk);
        const std::size_t held = chunk.size() / kNomenclatureRecordSize;
        for (std::size_t i = 0; i < held; ++i) {
            const auto stored =
                std::span(chunk).subspan(i * kNomenclatureRecordSize, kNomenclatureRecordSize);
            if (stored[kLevel.offset] != child[kLevel.offset] ||
                !std::equal(key.begin(), key.end(), stored.begin() + kParentKey.offset))
                continue;
            // Tested before adding, so 510 children are accepted and the next one is refused. 510
            // entries with header and end mark make 512 * 4 = 2048 bytes, the one block read_list
            // reads.
            if (built.records.size() == kMaxListEntries) return ListResult::too_many;
            // number counts the records before this chunk and i starts at 0, hence the 1: the
            // first record of the second chunk is 2047 + 0 + 1 = 2048.
            built.records.push_back(number + static_cast<std::uint32_t>(i) + 1);
        }
        if (held < records) break;
        number += static_cast<std::uint32_t>(records);
    }
    // The list is appended first and the record notes its offset after, so a record never
    // points at a list that was not written whole; under the list file's lock, as other
    // workstations append to it too.
    auto lock = files_.lock(list_path_);
    if (!lock.ok()) return ListResult::write_failed;
    // Measured under the lock, so the end found here is both the offset noted in the parent and
    // the place of the write below. Nothing may move this handle's position in between.
    const auto end = file_size(files_, lists_.handle());
    const auto bytes = list_bytes(current_list, built.records);
    if (!end) return ListResult::write_failed;
    built.offset = *end;
    // Handed over before the write, so the caller has the children even if storing them fails from
    // here on.
    list = built;
    auto written = files_.write(lists_.handle(), bytes);
    if (!written.ok() || written.value != bytes.size()) return ListResult::write_failed;
    set_record_list_offset(*parent, built.offset);
    return write_record(n, *parent) ? ListResult::ok : ListResult::write_failed;
}

// The scan comes before the file is created, so too_many returns without creating one. On success
// the new file stays open for read_list and child_list.
ListResult NomenclatureFiles::create_root_list() {
    lists_ = {};
    std::vector<std::uint32_t> sections;
    Scanner scan(*this);
    while (auto record = scan.next())
        if (record_level(*record) == kSectionLevel) {
            if (sections.size() == kMaxListEntries) return ListResult::too_many;
            // next has already advanced the count, so number() is the number of the record just
            // returned.
            sections.push_back(scan.number());
        }
    auto created = dos::File::create(files_, list_path_);
    if (!created.ok()) return ListResult::write_failed;
    lists_ = std::move(created.value);
    const auto bytes = list_bytes(0, sections);
    auto written = files_.write(lists_.handle(), bytes);
    return written.ok() && written.value == bytes.size() ? ListResult::ok
                                                         : ListResult::write_failed;
}

// Serves records from a chunk that is read and descrambled in one go, and refills it when used up.
std::optional<NomenclatureRecord> NomenclatureFiles::Scanner::next() {
    if (number_ >= files_.record_count_ || !files_.records_) return std::nullopt;
    if (chunk_pos_ >= chunk_.size()) {
        const std::uint32_t left = files_.record_count_ - number_;
        const std::size_t records = std::min<std::size_t>(left, kScanChunkRecords);
        files_.read_into(files_.records_.handle(), number_ * kNomenclatureRecordSize,
                         records * kNomenclatureRecordSize, chunk_);
        // A part record is cut off: 100 bytes become 96. The next refill starts from number_,
        // right after the last record handed out, so the cut bytes are read again.
        chunk_.resize(chunk_.size() / kNomenclatureRecordSize * kNomenclatureRecordSize);
        chunk_pos_ = 0;
        if (chunk_.empty()) return std::nullopt;
        descramble(chunk_);
    }
    NomenclatureRecord record;
    std::copy_n(chunk_.begin() + static_cast<std::ptrdiff_t>(chunk_pos_), kNomenclatureRecordSize,
                record.begin());
    chunk_pos_ += kNomenclatureRecordSize;
    // Counted once a record is really taken, so a failed refill leaves the scanner at the same
    // place.
    ++number_;
    return record;
}

}  // namespace gtd::formats
