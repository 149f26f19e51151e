#pragma once
// The three files of an export on the chosen diskette, by drive. The transfer file is written
// through the safe replace of the DOS layer and committed at the end; the two tables are built
// under work names (rows are appended to them one declaration at a time) and replace the
// tables of the last export only when everything was written.
#include <array>
#include <string>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::docs {

inline constexpr std::string_view kTransferFile = "c:\\dorva.ccd";

struct ExportTable {
    std::string_view name;  // "c:\dekl.dbf", the drive letter put in
    std::string_view work;
};
inline constexpr ExportTable kDeclarationTable{"c:\\dekl.dbf", "c:\\dekl.$$$"};
inline constexpr ExportTable kGoodsTable{"c:\\good.dbf", "c:\\good.$$$"};
inline constexpr std::array<ExportTable, 2> kExportTables{kDeclarationTable, kGoodsTable};

// The path with the drive letter ('A' or 'B') in place of the first character.
std::string on_drive(std::string_view path, char letter);

// Every work table replaces the table of its name; 0 or the error.
std::uint16_t commit_tables(dos::Files& files, char letter);
// The work tables removed, after a failed export.
void discard_tables(dos::Files& files, char letter);

}  // namespace gtd::docs
