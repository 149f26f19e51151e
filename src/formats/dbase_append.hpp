#pragma once
// Appending rows to a dBASE III table file through an open handle: the table is checked first
// (header and end mark), each row goes where the end mark was and a new end mark after it, and
// the header takes the new record count and date when the rows are done.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/dbase_table.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

// What went wrong, in the order a writer meets it; each has its own message for the operator.
enum class DbaseFault : std::uint8_t {
    none,
    not_dbase,     // the header or the end mark fails the check
    read,          // the header could not be read
    seek,          // positioning in the table failed
    write,         // a row could not be written
    header_write,  // the new header could not be written
};

// A new table of these fields and no records (the header and 1Ah) written to an empty file
// open for reading and writing. 0, or the DOS error.
dos::Error create_dbase_table(dos::Files& files, std::uint16_t handle,
                              std::span<const DbaseField> fields, DbaseDate date,
                              std::uint8_t language_driver = kDbaseNoLanguageDriver);

class DbaseAppender {
  public:
    // The table in the file open for reading and writing under `handle`; it stays open.
    DbaseAppender(dos::Files& files, std::uint16_t handle) : files_(files), handle_(handle) {}

    // Reads and checks the header and the end mark.
    DbaseFault check();
    std::uint16_t record_length() const { return header_.record_length; }
    // One record of record_length() bytes, its deletion flag first (after a sound check);
    // the rows are written together by finish().
    DbaseFault append(std::span<const std::uint8_t> record);
    // The rows added written where the end mark was, the end mark after them, and the header
    // with the new count and `date`.
    DbaseFault finish(DbaseDate date);

  private:
    dos::Files& files_;
    std::uint16_t handle_ = 0;
    bool checked_ = false;
    DbaseHeader header_;
    std::vector<std::uint8_t> header_bytes_;
    std::uint32_t added_ = 0;
    std::vector<std::uint8_t> rows_;
};

}  // namespace gtd::formats
