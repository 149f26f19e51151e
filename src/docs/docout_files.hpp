#pragma once
// The three files of an export in the root of the chosen diskette: the drive letter takes the
// place of the "c".
#include <string>
#include <string_view>

namespace gtd::docs {

inline constexpr std::string_view kTransferFile = "c:\\dorva.ccd";
inline constexpr std::string_view kDeclarationTable = "c:\\dekl.dbf";
inline constexpr std::string_view kGoodsTable = "c:\\good.dbf";

// The path with the drive letter ('A' or 'B') in place of the first character.
std::string on_drive(std::string_view path, char letter);

}  // namespace gtd::docs
