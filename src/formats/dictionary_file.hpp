#pragma once
// Operations on an open dictionary through the DOS file API. The header and every record are
// stored scrambled; what goes in and out here is plain. Results are a DictionaryError.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dictionary_description.hpp"
#include "formats/dictionary_error.hpp"
#include "formats/dictionary_format.hpp"
#include "platform/dos/file.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

// Read the first 2048 bytes (or the whole shorter file), descramble, check against the size;
// kBadDictionary for a header that does not fit its file.
DictionaryResult<DictionaryHeader> read_dictionary_header(dos::Files& files, std::uint16_t handle);
// The header written back at offset 0 (scrambled).
DictionaryError write_dictionary_header(dos::Files& files, std::uint16_t handle,
                                        const DictionaryHeader& header);
// A live record inside the buffer of the set that holds it.
struct DictionaryRecordView {
    std::uint32_t number = 0;             // position in the file from 1, deleted ones counted
    std::span<const std::uint8_t> bytes;  // status byte and the L data bytes, plain
};

// The live records of a dictionary read in one go for a program that holds them all (the
// chooser, the record editor's table): their bytes one after another in one buffer, not one
// allocation each. Moving keeps the views valid; copying is not offered.
class LiveRecordSet {
  public:
    LiveRecordSet() = default;
    LiveRecordSet(LiveRecordSet&&) noexcept = default;
    LiveRecordSet& operator=(LiveRecordSet&&) noexcept = default;
    LiveRecordSet(const LiveRecordSet&) = delete;
    LiveRecordSet& operator=(const LiveRecordSet&) = delete;

    std::span<const DictionaryRecordView> records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const DictionaryRecordView& operator[](std::size_t i) const { return records_[i]; }

  private:
    friend std::optional<LiveRecordSet> read_live_record_set(dos::Files&, std::uint16_t,
                                                             const DictionaryHeader&);
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::vector<DictionaryRecordView> records_;
};

// The same live records as read_live_records, held as one set; nullopt on a read error.
std::optional<LiveRecordSet> read_live_record_set(dos::Files& files, std::uint16_t handle,
                                                  const DictionaryHeader& header);

// Live records in file order, as many as the header counts; nullopt on a read error.
std::optional<std::vector<DictionaryRecord>> read_live_records(dos::Files& files,
                                                               std::uint16_t handle,
                                                               const DictionaryHeader& header);
// The records of the file from the first on, in blocks of whole records, descrambled, each block
// handed to `visit` with the number of its first record until `visit` returns true; false on a
// read error.
using RecordBlockVisit =
    std::function<bool(std::uint32_t first_number, std::span<const std::uint8_t> records)>;
bool scan_record_blocks(dos::Files& files, std::uint16_t handle, const DictionaryHeader& header,
                        const RecordBlockVisit& visit);
// The same blocks as the file stores them (scrambled), for a reader that looks at few of their
// bytes and descrambles only those.
bool scan_stored_record_blocks(dos::Files& files, std::uint16_t handle,
                               const DictionaryHeader& header, const RecordBlockVisit& visit);
// Record `number` (from 1), live or deleted; nullopt when it is not in the file.
std::optional<DictionaryRecord> read_dictionary_record(dos::Files& files, std::uint16_t handle,
                                                       const DictionaryHeader& header,
                                                       std::uint32_t number);
// Live record `number` gets new data (L bytes) in place.
DictionaryError rewrite_dictionary_record(dos::Files& files, std::uint16_t handle,
                                          const DictionaryHeader& header, std::uint32_t number,
                                          std::span<const std::uint8_t> data);
// A new live record after the last whole record; counts updated and the header written back.
// The new record's number.
DictionaryResult<std::uint32_t> append_dictionary_record(dos::Files& files, std::uint16_t handle,
                                                         DictionaryHeader& header,
                                                         std::span<const std::uint8_t> data);
// Live record `number` marked deleted; live count - 1 and the header written back.
DictionaryError delete_dictionary_record(dos::Files& files, std::uint16_t handle,
                                         DictionaryHeader& header, std::uint32_t number);
// Rewrite the dictionary through the safe replace: the header flagged as in key order, then
// the live records in key order, stored bytes unchanged. The file is closed in every case. On
// a failure the dictionary is kept as it was.
DictionaryError compact_dictionary(dos::Files& files, dos::File file,
                                   const DictionaryHeader& header,
                                   std::string_view dictionary_path);
// The same with the live records in the order of `table` (record numbers, as the record
// editor's table holds them). Live records the table lacks follow in key order, so none is
// lost; numbers that are not live records, and repeats, are passed over.
DictionaryError compact_dictionary(dos::Files& files, dos::File file,
                                   const DictionaryHeader& header, std::string_view dictionary_path,
                                   std::span<const std::uint32_t> table);

// The description file beside `dictionary_path`; missing or unreadable gives no title and
// every field plain.
DictionaryDescription read_description(dos::Files& files, std::string_view dictionary_path,
                                       std::size_t link_count = kFieldLinkCount);

// A dictionary open for reading and writing, closed when this goes away. Every change runs
// under the dictionary's lock on the header as it is on disk then, so several workstations
// append and delete without losing each other's records; once another workstation has
// compacted the file (its record numbers now name other records), changes fail with
// error::sharing_violation.
class DictionaryFile {
  public:
    static DictionaryResult<DictionaryFile> open(dos::Files& files, std::string_view dos_path,
                                                 dos::OpenMode mode = dos::OpenMode::read_write);
    // Holds no dictionary: what a failed open gives and compact() leaves. Every operation on
    // it fails.
    DictionaryFile() = default;
    DictionaryFile(DictionaryFile&& other) noexcept = default;
    DictionaryFile& operator=(DictionaryFile&&) = delete;
    DictionaryFile(const DictionaryFile&) = delete;

    const DictionaryHeader& header() const { return header_; }
    std::uint16_t handle() const { return file_.handle(); }
    const std::string& path() const { return path_; }

    std::optional<std::vector<DictionaryRecord>> live_records();
    std::optional<LiveRecordSet> live_record_set();
    std::optional<DictionaryRecord> read(std::uint32_t number);
    DictionaryError rewrite(std::uint32_t number, std::span<const std::uint8_t> data);
    DictionaryResult<std::uint32_t> append(std::span<const std::uint8_t> data);
    DictionaryError remove(std::uint32_t number);
    // Compacts and closes: the object holds no file afterwards.
    DictionaryError compact();
    DictionaryError compact(std::span<const std::uint32_t> table);
    DictionaryError close();

  private:
    DictionaryFile(dos::Files& files, dos::File file, DictionaryHeader header, std::string path);
    // Takes the lock into `held` and the header afresh.
    DictionaryError begin_change(dos::FileLock& held);
    dos::Files* files_ = nullptr;
    dos::File file_;
    DictionaryHeader header_;
    std::string path_;
};

}  // namespace gtd::formats
