#pragma once
// Appending rows to a dBASE III table file: the table is checked when it is opened (header
// and end mark), each row goes where the end mark was and a new end mark after it, and the
// header takes the new record count and date when the table is closed.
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

// A new table of these fields and no records: the header and 1Ah. 0, or the DOS error.
std::uint16_t create_dbase_table(dos::Files& files, std::string_view dos_path,
                                 std::span<const DbaseField> fields, DbaseDate date);

class DbaseAppender {
  public:
    explicit DbaseAppender(dos::Files& files) : files_(files) {}
    ~DbaseAppender();
    DbaseAppender(const DbaseAppender&) = delete;
    DbaseAppender& operator=(const DbaseAppender&) = delete;

    // Opens and checks the table; a failed open counts as a read fault.
    DbaseFault open(std::string_view dos_path);
    std::uint16_t record_length() const { return header_.record_length; }
    // One record of record_length() bytes, its deletion flag first.
    DbaseFault append(std::span<const std::uint8_t> record);
    // The header rewritten when rows were added (count and `date`), then the file closed.
    DbaseFault close(DbaseDate date);

  private:
    dos::Files& files_;
    std::uint16_t handle_ = 0;
    bool open_ = false;
    DbaseHeader header_;
    std::vector<std::uint8_t> header_bytes_;
    std::uint32_t added_ = 0;
    std::vector<std::uint8_t> row_;
};

}  // namespace gtd::formats
