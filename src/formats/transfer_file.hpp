#pragma once
// The transfer file dorva.ccd that carries declarations between computers: one entry per
// declaration, a 24-bit little-endian length N, the declaration type number and the N bytes of
// the declaration file as stored (still scrambled). No count and no end mark.
//
// The file comes from a diskette: splitting never reads past the bytes given and stops at the
// first entry that is not whole, saying why, so everything before it can still be used.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gtd::formats {

inline constexpr std::size_t kTransferHeadSize = 4;
inline constexpr std::uint32_t kTransferMaxLength = 0xFFFFFF;

// The head of one entry.
std::array<std::uint8_t, kTransferHeadSize> encode_transfer_head(std::uint32_t length,
                                                                 std::uint8_t type_number);

struct TransferEntry {
    std::uint8_t type_number = 0;
    std::span<const std::uint8_t> file;  // the declaration file bytes, as stored
};

enum class TransferEnd : std::uint8_t {
    complete,        // the last entry ended where the file ends
    truncated_head,  // fewer than four bytes where a head should be
    past_the_end,    // an entry's length runs beyond the file
};

struct TransferContents {
    std::vector<TransferEntry> entries;  // the whole entries before any fault
    TransferEnd end = TransferEnd::complete;
};

TransferContents split_transfer_file(std::span<const std::uint8_t> bytes);

}  // namespace gtd::formats
