#pragma once
// The mark of an export in progress: while the transfer file and the two tables on a diskette
// are being replaced as a set, a small text file beside them names each new file with its size
// and CRC-32, one line each ("DORVA.CCD 12345 1A2B3C4D" and CR LF). The export writes it
// before the first rename and deletes it after the last, so a diskette that still has it was
// left in the middle of a replacement: its files are the set only when each matches its line.
// The file comes from a diskette: parsing takes nothing on trust.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gtd::formats {

struct TransferSetMember {
    std::string name;  // 8.3, upper case, in the diskette's root
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
    friend bool operator==(const TransferSetMember&, const TransferSetMember&) = default;
};

std::vector<std::uint8_t> encode_transfer_set(std::span<const TransferSetMember> members);
// nullopt for anything but whole lines of that form (an empty file included).
std::optional<std::vector<TransferSetMember>> parse_transfer_set(
    std::span<const std::uint8_t> bytes);

}  // namespace gtd::formats
