#pragma once
// What the export and the import share: the transfer file and the two tables in the root of the
// chosen diskette (the drive letter takes the place of the "c"), the mark of an export left
// half-way, the diskette test's message and the progress text with the number of the
// declaration being written.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::docs {

inline constexpr std::string_view kTransferFile = "c:\\dorva.ccd";
inline constexpr std::string_view kDeclarationTable = "c:\\dekl.dbf";
inline constexpr std::string_view kGoodsTable = "c:\\good.dbf";
// The three are replaced as a set, renamed in this order.
inline constexpr std::string_view kTransferSet[] = {kTransferFile, kDeclarationTable, kGoodsTable};
// Beside them while they are renamed (formats/transfer_set.hpp).
inline constexpr std::string_view kTransferSetMark = "c:\\dorva.set";

inline constexpr auto kDisketteChecking = "Проверка пригодности дискеты ..."_cp;
inline constexpr std::uint8_t kProgressColour = 0x1F;

// The path with the drive letter ('A' or 'B') in place of the first character.
std::string on_drive(std::string_view path, char letter);

// "DORVA.CCD" for "c:\\dorva.ccd": how the mark names a file of the set.
std::string set_member_name(std::string_view path);

// False when the diskette on drive `letter` holds the mark of an export left half-way and its
// files are not all the ones the mark names: a set of old and new files, not to be imported.
bool transfer_set_whole(dos::Files& files, char letter);

// " Записывается декларация номер NNNNN "; a blank number for 0.
std::vector<std::uint8_t> progress_text(std::uint16_t number);

}  // namespace gtd::docs
