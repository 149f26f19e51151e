// The mark of an export in progress as read from a diskette: what parses is whole lines of
// names, sizes and CRC-32 values, and written out again it reads back the same.
#include <cstdint>

#include "formats/transfer_set.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto members = parse_transfer_set(std::span<const std::uint8_t>(data, size));
    if (!members) return 0;
    if (members->empty()) __builtin_trap();
    const auto again = parse_transfer_set(encode_transfer_set(*members));
    if (!again || *again != *members) __builtin_trap();
    return 0;
}
