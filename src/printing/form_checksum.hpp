#pragma once
// The form checksum printed after "CRC" on the main sheet: the checksum of the declaration's
// electronic copy, so the customs office can match a paper form with the copy on diskette.
#include <array>
#include <cstdint>
#include <span>

#include "formats/declaration_record.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

inline constexpr std::size_t kFormChecksumWidth = 10;

// The electronic copy's checksum text of this declaration; blanks when the copy's table files
// cannot be read.
std::array<std::uint8_t, kFormChecksumWidth> form_checksum(
    Host& host, const formats::HeaderRecord& header,
    std::span<const formats::GoodsItemRecord> items);

}  // namespace gtd::output
