#pragma once
// Writes the fields of one record of the electronic copy's tables one after another and notes
// each field's dBASE type, width and decimals as it goes: the records and the descriptors of
// dat\cb301.dat and dat\cb302.dat come from the same calls, so they cannot disagree.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/dbase_table.hpp"
#include "platform/text/bytes.hpp"

namespace gtd::output {

class CopyRecordWriter {
  public:
    CopyRecordWriter();

    // C: `lead` blanks, the source bytes (cut to the width), blanks to the width.
    void text(ByteSpan source, std::size_t width, std::size_t lead = 0);
    // C of several pieces one after another (a code with its separators dropped).
    void pieces(std::initializer_list<ByteSpan> parts, std::size_t width);
    void blank(std::size_t width);
    // N: the dBASE number of the export tables, right-aligned with `decimals` places; blank
    // gives "0".
    void number(ByteSpan source, std::size_t width, int decimals);
    // N left blank: a number the record does not carry.
    void blank_number(std::size_t width, int decimals);
    // D: dd/mm/yy as YYYYMMDD, 20YY for 00-79 and 19YY for 80-99; a blank date stays blank.
    void date(ByteSpan source);

    const std::vector<std::uint8_t>& record() const { return record_; }
    const std::vector<formats::DbaseColumn>& columns() const { return columns_; }

  private:
    std::span<std::uint8_t> field(char type, std::size_t width, int decimals);
    std::vector<std::uint8_t> record_;
    std::vector<formats::DbaseColumn> columns_;
};

}  // namespace gtd::output
