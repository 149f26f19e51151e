/*
 * Packs an entry's length and type number into four bytes, and walks a whole file head by head,
 * returning views into the caller's bytes, which must outlive the result.
 */
#include "formats/transfer_file.hpp"

#include "formats/bytes.hpp"

namespace gtd::formats {

std::array<std::uint8_t, kTransferHeadSize> encode_transfer_head(std::uint32_t length,
                                                                 std::uint8_t type_number) {
    std::array<std::uint8_t, kTransferHeadSize> head{};
    put_u32(head, 0, length & kTransferMaxLength);
    // Must follow the 32-bit write, which puts 0 here. Length 5 with type 39 gives the bytes 5, 0,
    // 0, 39.
    head[3] = type_number;
    return head;
}

TransferContents split_transfer_file(std::span<const std::uint8_t> bytes) {
    TransferContents contents;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kTransferHeadSize) {
            contents.end = TransferEnd::truncated_head;
            return contents;
        }
        const auto head = bytes.subspan(at, kTransferHeadSize);
        const std::size_t length = get_u32(head, 0) & kTransferMaxLength;
        at += kTransferHeadSize;
        // Compared with what remains, so the sum cannot overflow.
        if (length > bytes.size() - at) {
            contents.end = TransferEnd::past_the_end;
            return contents;
        }
        contents.entries.push_back({head[3], bytes.subspan(at, length)});
        at += length;
    }
    return contents;
}

}  // namespace gtd::formats
