/*
 * Gives a checksum field of blanks, whatever header and goods items are passed in.
 */
#include "output/form_checksum.hpp"

namespace gtd::output {

std::array<std::uint8_t, kFormChecksumWidth> form_checksum(
    const formats::HeaderRecord&, std::span<const formats::GoodsItemRecord>) {
    std::array<std::uint8_t, kFormChecksumWidth> text;
    text.fill(formats::kBlank);
    return text;
}

}  // namespace gtd::output
