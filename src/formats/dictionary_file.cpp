/*
 * Reads and changes a dictionary through an open DOS handle: a header followed by records of one
 * size, each led by a status byte, scrambled in the file and plain in memory. Small helpers shared
 * by the record functions do the seeking, the splitting into DOS-sized transfers and the
 * scrambling on write. The changing methods of the class first lock the path, check the file and
 * reread the header, then call the free function for the job; its reading methods use the header
 * already held. Deleting only marks a record, and compaction writes a new file without the marked
 * ones.
 */
#include "formats/dictionary_file.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

#include "formats/scramble.hpp"
#include "platform/dos/file.hpp"

namespace gtd::formats {

namespace {

using dos::Files;
using dos::SeekFrom;

// Records are read in blocks of about this size: the most one DOS read moves.
constexpr std::size_t kBlockBytes = 0xFFFF;

// The seek call takes a signed 32-bit distance, so an offset above 2147483647 is refused here; the
// cast below would otherwise turn it negative.
dos::Error seek_to(Files& files, std::uint16_t handle, std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return dos::error::invalid_function;
    }
    return files.seek(handle, static_cast<std::int32_t>(offset), SeekFrom::start).error;
}

// Leaves the file position at the end. That does no harm to the transfers here, because read_at
// and write_at seek to their own offset first.
dos::Result<std::uint32_t> file_size(Files& files, std::uint16_t handle) {
    return files.seek(handle, 0, SeekFrom::end);
}

// Fill `buffer` from `offset` as far as the file goes; the count read.
dos::Result<std::size_t> read_at(Files& files, std::uint16_t handle, std::uint64_t offset,
                                 std::span<std::uint8_t> buffer) {
    if (const auto error = seek_to(files, handle, offset); error != dos::error::none) {
        return dos::Result<std::size_t>::failure(error);
    }
    std::size_t got = 0;
    // One DOS read moves at most 0xFFFF bytes, so larger buffers take several. A read of 0 bytes
    // is the end of the file and still a success: callers must compare the count with what they
    // asked for.
    while (got < buffer.size()) {
        const std::size_t chunk = std::min<std::size_t>(buffer.size() - got, 0xFFFF);
        const auto read = files.read(handle, buffer.subspan(got, chunk));
        if (!read.ok()) return dos::Result<std::size_t>::failure(read.error);
        if (read.value == 0) break;
        got += read.value;
    }
    return {got};
}

// Store plain bytes at `offset`, scrambled; a short write is a full disk.
dos::Error write_at(Files& files, std::uint16_t handle, std::uint64_t offset,
                    std::span<const std::uint8_t> plain) {
    if (const auto error = seek_to(files, handle, offset); error != dos::error::none) return error;
    // Scrambling goes into a copy, so the caller's bytes stay plain. Pieces are scrambled and
    // descrambled from differing starting points (a lone status byte, a record, a block), so this
    // code depends on the result for a byte not changing with where a piece begins.
    const auto stored = scrambled(plain);
    std::size_t put = 0;
    while (put < stored.size()) {
        const std::size_t chunk = std::min<std::size_t>(stored.size() - put, 0xFFFF);
        const auto wrote = files.write(handle, std::span(stored).subspan(put, chunk));
        if (!wrote.ok()) return wrote.error;
        if (wrote.value < chunk) return dos::error::disk_full;
        put += chunk;
    }
    return dos::error::none;
}

// A number outside the file, a failed read and a deleted record all give nullopt, so the callers
// report each of them as kNoSuchRecord.
std::optional<DictionaryRecord> live_record(Files& files, std::uint16_t handle,
                                            const DictionaryHeader& header, std::uint32_t number) {
    auto record = read_dictionary_record(files, handle, header, number);
    if (!record || !record->live()) return std::nullopt;
    return record;
}

}  // namespace

DictionaryResult<DictionaryHeader> read_dictionary_header(Files& files, std::uint16_t handle) {
    using Header = DictionaryResult<DictionaryHeader>;
    const auto size = file_size(files, handle);
    if (!size.ok()) return Header::failure(size.error);
    std::vector<std::uint8_t> bytes(kDictionaryHeaderMax);
    const auto got = read_at(files, handle, 0, bytes);
    if (!got.ok()) return Header::failure(got.error);
    // The buffer has room for the longest header, so a small file fills only part of it, and with
    // a shorter header the bytes read may run on into the records. The parser therefore gets the
    // count really read and, apart from it, the size of the file.
    bytes.resize(got.value);
    descramble(bytes);
    auto header = parse_dictionary_header(bytes, size.value);
    if (!header) return Header::failure(kBadDictionary);
    return {std::move(*header)};
}

DictionaryError write_dictionary_header(Files& files, std::uint16_t handle,
                                        const DictionaryHeader& header) {
    return write_at(files, handle, 0, header.serialise());
}

namespace {

// False means that a DOS call failed. True covers both the end of the records and a visitor that
// asked to stop by returning true.
bool scan_blocks(Files& files, std::uint16_t handle, const DictionaryHeader& header, bool plain,
                 const RecordBlockVisit& visit) {
    const auto size = file_size(files, handle);
    if (!size.ok()) return false;
    const std::uint32_t in_file = header.records_in(size.value);
    const std::size_t record_size = header.record_size();
    // Blocks hold whole records: with records of 100 bytes that is 655 of them, or 65500 bytes. A
    // record longer than a block still gives 1, so the loop moves on.
    const std::size_t per_block = std::max<std::size_t>(1, kBlockBytes / record_size);
    std::vector<std::uint8_t> block;
    for (std::uint32_t number = 1; number <= in_file;) {
        const std::size_t count = std::min<std::size_t>(per_block, in_file - number + 1);
        block.resize(count * record_size);
        const auto got = read_at(files, handle, header.record_offset(number), block);
        if (!got.ok()) return false;
        // The file may end sooner than its size promised. Only the complete records of what was
        // read are passed on, and the scan ends after this block.
        const auto whole = std::span(block).first(got.value / record_size * record_size);
        if (plain) descramble(whole);
        if (visit(number, whole)) return true;
        if (got.value < count * record_size) break;
        number += static_cast<std::uint32_t>(count);
    }
    return true;
}

}  // namespace

// The visitor gets the number of the block's first record and the plain bytes. The buffer is used
// again for the next block, so whatever the visitor wants to keep it must copy.
bool scan_record_blocks(Files& files, std::uint16_t handle, const DictionaryHeader& header,
                        const RecordBlockVisit& visit) {
    return scan_blocks(files, handle, header, true, visit);
}

// The same scan without descrambling: the visitor sees the bytes as they are stored, the status
// byte included.
bool scan_stored_record_blocks(Files& files, std::uint16_t handle, const DictionaryHeader& header,
                               const RecordBlockVisit& visit) {
    return scan_blocks(files, handle, header, false, visit);
}

std::optional<std::vector<DictionaryRecord>> read_live_records(Files& files, std::uint16_t handle,
                                                               const DictionaryHeader& header) {
    const auto size = file_size(files, handle);
    if (!size.ok()) return std::nullopt;
    std::vector<DictionaryRecord> records;
    if (header.live_count == 0) return records;
    // The live count comes from the file and may be far too high, so the reservation is also held
    // to the number of records the file has room for.
    records.reserve(std::min<std::size_t>(header.live_count, header.records_in(size.value)));
    const bool read = scan_record_blocks(
        files, handle, header, [&](std::uint32_t first, std::span<const std::uint8_t> block) {
            take_live_records(header, block, first, header.live_count, records);
            // Once the counted number of live records is collected the scan stops, which spares
            // reading a tail of deleted ones. If the header counts too many, the scan runs to the
            // end and returns those it found.
            return records.size() == header.live_count;
        });
    if (!read) return std::nullopt;
    return records;
}

std::optional<LiveRecordSet> read_live_record_set(Files& files, std::uint16_t handle,
                                                  const DictionaryHeader& header) {
    const auto size = file_size(files, handle);
    if (!size.ok()) return std::nullopt;
    LiveRecordSet set;
    const std::size_t record_size = header.record_size();
    const std::uint32_t in_file = header.records_in(size.value);
    if (header.live_count == 0 || in_file == 0) return set;
    // Every whole record in one read into the set's buffer (not cleared first: the read fills
    // it), the live ones then moved together at its start in file order.
    const std::size_t area = std::size_t{in_file} * record_size;
    // The new buffer has indeterminate contents. Only the first `got` bytes may be looked at,
    // which is why the search below runs over `whole` and not over the full area.
    set.bytes_.reset(new std::uint8_t[area]);
    const std::span<std::uint8_t> bytes(set.bytes_.get(), area);
    // Read and descrambled a block at a time, so that each block is descrambled while it is
    // still in the cache.
    std::size_t got = 0;
    // Blocks here are cut by bytes, not by records, so a record may straddle two of them. The
    // status bytes are looked at only after the loop, when the records are complete and plain.
    while (got < area) {
        const auto block = bytes.subspan(got, std::min(kBlockBytes, area - got));
        const auto read = read_at(files, handle, header.record_offset(1) + got, block);
        if (!read.ok()) return std::nullopt;
        descramble(block.first(read.value));
        got += read.value;
        if (read.value < block.size()) break;
    }
    const auto whole = bytes.first(got / record_size * record_size);
    set.records_.reserve(std::min<std::size_t>(header.live_count, in_file));
    std::size_t kept = 0;
    for (std::size_t pos = 0; pos < whole.size() && kept < header.live_count; pos += record_size) {
        if (whole[pos] != kRecordLive) continue;
        const auto record = whole.subspan(kept * record_size, record_size);
        // The target always lies at or before the source, at least one whole record before it when
        // they differ, so the copy cannot overlap. With 50-byte records 1 and 3 live and 2
        // deleted, record 3 moves from 100 to 50.
        if (pos != kept * record_size)
            std::copy_n(whole.begin() + pos, record_size, record.begin());
        // The number comes from the old position (100 / 50 + 1 = 3), the span from the new one.
        // The span points into the set's buffer, so it is valid only as long as that buffer is.
        set.records_.push_back({static_cast<std::uint32_t>(pos / record_size + 1), record});
        ++kept;
    }
    return set;
}

// Returns deleted records too; the caller looks at the status. Numbers run from 1, and a record
// that cannot be read in full gives nullopt.
std::optional<DictionaryRecord> read_dictionary_record(Files& files, std::uint16_t handle,
                                                       const DictionaryHeader& header,
                                                       std::uint32_t number) {
    const auto size = file_size(files, handle);
    if (!size.ok() || number == 0 || number > header.records_in(size.value)) return std::nullopt;
    DictionaryRecord record{number, std::vector<std::uint8_t>(header.record_size())};
    const auto got = read_at(files, handle, header.record_offset(number), record.bytes);
    if (!got.ok() || got.value != record.bytes.size()) return std::nullopt;
    descramble(record.bytes);
    return record;
}

DictionaryError rewrite_dictionary_record(Files& files, std::uint16_t handle,
                                          const DictionaryHeader& header, std::uint32_t number,
                                          std::span<const std::uint8_t> data) {
    if (data.size() != header.record_length) return kBadRecord;
    // Writing sets the status to live, so without this check a rewrite would bring a deleted
    // record back while the header's count stayed as it was.
    if (!live_record(files, handle, header, number)) return kNoSuchRecord;
    std::vector<std::uint8_t> record{kRecordLive};
    record.insert(record.end(), data.begin(), data.end());
    return write_at(files, handle, header.record_offset(number), record);
}

// The record goes to the file before the header that counts it. If the header write fails, the
// caller's header keeps its old values, since only the copy was changed.
DictionaryResult<std::uint32_t> append_dictionary_record(Files& files, std::uint16_t handle,
                                                         DictionaryHeader& header,
                                                         std::span<const std::uint8_t> data) {
    using Number = DictionaryResult<std::uint32_t>;
    if (data.size() != header.record_length) return Number::failure(kBadRecord);
    const auto size = file_size(files, handle);
    if (!size.ok()) return Number::failure(size.error);
    // After the last whole record, so a torn tail left by a full disk is overwritten.
    const std::uint32_t number = header.records_in(size.value) + 1;
    // With a 200-byte header, 100-byte records and a file of 530 bytes, 3 records are whole; the
    // new one gets number 4 and is written at offset 500, over the 30 loose bytes.
    std::vector<std::uint8_t> record{kRecordLive};
    record.insert(record.end(), data.begin(), data.end());
    if (const auto failed = write_at(files, handle, header.record_offset(number), record);
        failed != dos::error::none) {
        return Number::failure(failed);
    }
    DictionaryHeader updated = header;
    updated.live_count += 1;
    updated.append_counter += static_cast<std::uint32_t>(header.record_size());
    if (const auto failed = write_dictionary_header(files, handle, updated); !failed.ok())
        return Number::failure(failed);
    header = std::move(updated);
    return {number};
}

// Only the status byte is overwritten. The data stays in place and the other records keep their
// numbers until a compaction.
DictionaryError delete_dictionary_record(Files& files, std::uint16_t handle,
                                         DictionaryHeader& header, std::uint32_t number) {
    // A second removal of the same record ends here, so the live count drops once per record.
    if (!live_record(files, handle, header, number)) return kNoSuchRecord;
    const std::uint8_t status = kRecordDeleted;
    if (const auto failed = write_at(files, handle, header.record_offset(number), {&status, 1});
        failed != dos::error::none) {
        return failed;
    }
    DictionaryHeader updated = header;
    if (updated.live_count > 0) updated.live_count -= 1;  // a header that undercounts stays valid
    if (const auto failed = write_dictionary_header(files, handle, updated); !failed.ok())
        return failed;
    header = std::move(updated);
    return dos::error::none;
}

namespace {

// Records are placed after exactly H header bytes, so the whole header must be at hand.
std::optional<std::vector<DictionaryRecord>> records_to_compact(Files& files, std::uint16_t handle,
                                                                const DictionaryHeader& header) {
    if (header.bytes.size() != header.header_length) return std::nullopt;
    return read_live_records(files, handle, header);
}

// The header and `records` in their order replace the dictionary in one safe step.
dos::Error replace_by_compacted(Files& files, dos::File file, const DictionaryHeader& header,
                                std::string_view dictionary_path,
                                const std::vector<DictionaryRecord>& records) {
    file = {};  // the records are read: closed before the file is replaced whole
    DictionaryHeader sorted = header;
    sorted.order_flag = kOrderByKey;
    // The count is taken from the records actually written, so a count in the old header that was
    // too high is put right.
    sorted.live_count = static_cast<std::uint32_t>(records.size());
    std::vector<std::uint8_t> image = sorted.serialise();
    image.reserve(image.size() + records.size() * header.record_size());
    for (const auto& record : records) {
        image.insert(image.end(), record.bytes.begin(), record.bytes.end());
    }
    return files.replace_file(dictionary_path, scrambled(image));
}

}  // namespace

// Deleted records are dropped and the rest sorted by key, so record numbers from before no longer
// apply afterwards. A failed read of the records is reported as kBadDictionary too, and the
// caller's header is left unchanged.
DictionaryError compact_dictionary(Files& files, dos::File file, const DictionaryHeader& header,
                                   std::string_view dictionary_path) {
    auto records = records_to_compact(files, file.handle(), header);
    if (!records) return kBadDictionary;
    sort_by_key(header, *records);
    return replace_by_compacted(files, std::move(file), header, dictionary_path, *records);
}

// Puts the records named in `table` first, in its order, and the remaining live ones behind them
// by key. With 2, 5, 7 and 9 live, the table 7, 3, 7, 2 gives 7, 2 and then 5 and 9 in key order.
DictionaryError compact_dictionary(Files& files, dos::File file, const DictionaryHeader& header,
                                   std::string_view dictionary_path,
                                   std::span<const std::uint32_t> table) {
    auto records = records_to_compact(files, file.handle(), header);
    if (!records) return kBadDictionary;
    // Live records come in record-number order, so each table entry is found by halving.
    std::vector<bool> taken(records->size(), false);
    std::vector<DictionaryRecord> ordered;
    ordered.reserve(records->size());
    for (const std::uint32_t number : table) {
        const auto it = std::lower_bound(
            records->begin(), records->end(), number,
            [](const DictionaryRecord& r, std::uint32_t n) { return r.number < n; });
        // The table may name records that are deleted or do not exist; they are passed over. A
        // number that comes twice counts at its first place, or the record would be written twice.
        if (it == records->end() || it->number != number) continue;
        const auto index = static_cast<std::size_t>(it - records->begin());
        if (taken[index]) continue;
        taken[index] = true;
        ordered.push_back(*it);
    }
    std::vector<DictionaryRecord> rest;
    for (std::size_t i = 0; i < records->size(); ++i) {
        if (!taken[i]) rest.push_back(std::move((*records)[i]));
    }
    // Live records that the table leaves out are kept, so an incomplete table changes the order
    // but loses no record that was read.
    sort_by_key(header, rest);
    std::move(rest.begin(), rest.end(), std::back_inserter(ordered));
    return replace_by_compacted(files, std::move(file), header, dictionary_path, ordered);
}

// The description is optional: if it cannot be opened or read, the result is an empty one and no
// error. Its bytes go to the parser as read, without descrambling.
DictionaryDescription read_description(Files& files, std::string_view dictionary_path,
                                       std::size_t link_count) {
    const auto opened =
        dos::File::open(files, description_path(dictionary_path), dos::OpenMode::read);
    if (!opened.ok()) return {};
    std::vector<std::uint8_t> bytes(kDescriptionFileMax);
    const auto got = read_at(files, opened.value.handle(), 0, bytes);
    if (!got.ok()) return {};
    bytes.resize(got.value);
    return parse_description(bytes, link_count);
}

DictionaryResult<DictionaryFile> DictionaryFile::open(Files& files, std::string_view dos_path,
                                                      dos::OpenMode mode) {
    using Opened = DictionaryResult<DictionaryFile>;
    auto opened = dos::File::open(files, dos_path, mode);
    if (!opened.ok()) return Opened::failure(opened.error);
    auto header = read_dictionary_header(files, opened.value.handle());
    if (!header.ok()) return Opened::failure(header.error);
    return {DictionaryFile(files, std::move(opened.value), std::move(header.value),
                           std::string(dos_path))};
}

// Keeps a pointer to `files`, which must outlive this object. The path is kept as well, since
// locking, the same-file check and compaction work by path and not by handle.
DictionaryFile::DictionaryFile(Files& files, dos::File file, DictionaryHeader header,
                               std::string path)
    : files_(&files), file_(std::move(file)), header_(std::move(header)), path_(std::move(path)) {}

// Uses the header as last read or changed through this object; the reading methods do not reread
// it. Without an open file they return nullopt.
std::optional<std::vector<DictionaryRecord>> DictionaryFile::live_records() {
    if (!file_) return std::nullopt;
    return read_live_records(*files_, file_.handle(), header_);
}

std::optional<LiveRecordSet> DictionaryFile::live_record_set() {
    if (!file_) return std::nullopt;
    return read_live_record_set(*files_, file_.handle(), header_);
}

std::optional<DictionaryRecord> DictionaryFile::read(std::uint32_t number) {
    if (!file_) return std::nullopt;
    return read_dictionary_record(*files_, file_.handle(), header_, number);
}

// Must come before each change. The header is reread under the lock because another user may have
// changed the file: if both hold a count of 10 and the other appends, this one has to go on from
// 11, or its own append would write 11 again.
DictionaryError DictionaryFile::begin_change(dos::FileLock& held) {
    if (!file_) return dos::error::invalid_handle;
    auto locked = files_->lock(path_);
    if (!locked.ok()) return locked.error;
    // Another user's compaction may have put a new file at the path. The handle would then still
    // belong to the old one and the change would be lost, so it is refused.
    if (!files_->same_file(file_.handle(), path_)) return dos::error::sharing_violation;
    auto fresh = read_dictionary_header(*files_, file_.handle());
    if (!fresh.ok()) return fresh.error;
    header_ = std::move(fresh.value);
    // The lock passes to the caller only on success. The caller's `held` keeps it until the change
    // is written.
    held = std::move(locked.value);
    return dos::error::none;
}

DictionaryError DictionaryFile::rewrite(std::uint32_t number, std::span<const std::uint8_t> data) {
    dos::FileLock held;
    if (const auto failed = begin_change(held); !failed.ok()) return failed;
    return rewrite_dictionary_record(*files_, file_.handle(), header_, number, data);
}

DictionaryResult<std::uint32_t> DictionaryFile::append(std::span<const std::uint8_t> data) {
    dos::FileLock held;
    if (const auto failed = begin_change(held); !failed.ok())
        return DictionaryResult<std::uint32_t>::failure(failed);
    return append_dictionary_record(*files_, file_.handle(), header_, data);
}

DictionaryError DictionaryFile::remove(std::uint32_t number) {
    dos::FileLock held;
    if (const auto failed = begin_change(held); !failed.ok()) return failed;
    return delete_dictionary_record(*files_, file_.handle(), header_, number);
}

// The open file is handed over, because it has to be closed before it is replaced. This object has
// no open file afterwards, even if the replacement fails; the dictionary must be opened anew.
DictionaryError DictionaryFile::compact() {
    dos::FileLock held;
    if (const auto failed = begin_change(held); !failed.ok()) return failed;
    return compact_dictionary(*files_, std::move(file_), header_, path_);
}

DictionaryError DictionaryFile::compact(std::span<const std::uint32_t> table) {
    dos::FileLock held;
    if (const auto failed = begin_change(held); !failed.ok()) return failed;
    return compact_dictionary(*files_, std::move(file_), header_, path_, table);
}

// Closing without an open file counts as success, so a second call does no harm.
DictionaryError DictionaryFile::close() {
    if (!file_) return dos::error::none;
    return file_.close();
}

}  // namespace gtd::formats
