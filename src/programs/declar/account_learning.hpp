#pragma once
// Box B accounts learnt: an account the operator typed on a box B line goes into the accounts
// dictionary dat\nalins.dat, so that F2 offers it the next time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/declaration_header.hpp"
#include "platform/dos/files.hpp"

namespace gtd::editor {

inline constexpr std::string_view kAccountsPath = "dat\\nalins.dat";

// A record of the accounts dictionary: the kind of payment (the line's first four characters
// and 8 blanks), the account, the second text.
inline constexpr std::array<std::uint16_t, 3> kAccountFieldWidths = {12, 35, 55};
inline constexpr std::size_t kAccountRecordLength =
    std::size_t{kAccountFieldWidths[0]} + kAccountFieldWidths[1] + kAccountFieldWidths[2];
static_assert(kAccountFieldWidths[1] == formats::box_b_line(1).account.width &&
              kAccountFieldWidths[2] == formats::box_b_line(1).second_line.width);

// Every box B line with an account or second text not all blank that the dictionary lacks is
// appended to it (each once). A dictionary that cannot be opened, or whose first three fields
// are not of these widths, learns nothing. The number of records appended.
std::size_t learn_box_b_accounts(dos::Files& files, const formats::HeaderRecord& header);

}  // namespace gtd::editor
