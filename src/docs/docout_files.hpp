#pragma once
// The three files of an export on the chosen diskette, by drive: their own names, and the work
// names they are written under until the export is complete.
#include <array>
#include <string>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::docs {

struct ExportFile {
    std::string_view name;  // "c:\dorva.ccd", the drive letter put in
    std::string_view work;
};
inline constexpr ExportFile kTransferFile{"c:\\dorva.ccd", "c:\\dorva.$$$"};
inline constexpr ExportFile kDeclarationTable{"c:\\dekl.dbf", "c:\\dekl.$$$"};
inline constexpr ExportFile kGoodsTable{"c:\\good.dbf", "c:\\good.$$$"};
inline constexpr std::array<ExportFile, 3> kExportFiles{kTransferFile, kDeclarationTable,
                                                        kGoodsTable};

// The path with the drive letter ('A' or 'B') in place of the first character.
std::string on_drive(std::string_view path, char letter);

// Every work file takes its own name (the old file of that name goes first); 0 or the error.
std::uint16_t commit_export(dos::Files& files, char letter);
// The work files removed, after a failed export.
void discard_export(dos::Files& files, char letter);

}  // namespace gtd::docs
