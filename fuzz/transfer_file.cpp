// Transfer files as read from a diskette: every entry split out lies inside the bytes, the
// entries and their heads cover the file up to where splitting stopped.
#include <cstdint>

#include "formats/transfer_file.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto contents = split_transfer_file(bytes);
    std::size_t covered = 0;
    for (const auto& e : contents.entries) {
        if (e.file.data() != data + covered + kTransferHeadSize) __builtin_trap();
        covered += kTransferHeadSize + e.file.size();
        if (covered > size) __builtin_trap();
    }
    if ((contents.end == TransferEnd::complete) != (covered == size)) __builtin_trap();
    return 0;
}
