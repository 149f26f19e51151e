/*
 * Rebuilds a declaration from its header and goods items and takes the checksum its electronic
 * copy would carry; when there is none, ten blanks keep the field's width.
 */
#include "printing/form_checksum.hpp"

#include "formats/declaration_file.hpp"
#include "printing/electronic_copy.hpp"

namespace gtd::output {

std::array<std::uint8_t, kFormChecksumWidth> form_checksum(
    Host& host, const formats::HeaderRecord& header,
    std::span<const formats::GoodsItemRecord> items) {
    const formats::Declaration declaration{header, {items.begin(), items.end()}};
    if (const auto checksum = declaration_checksum(host, declaration)) return *checksum;
    std::array<std::uint8_t, kFormChecksumWidth> blank;
    blank.fill(formats::kBlank);
    return blank;
}

}  // namespace gtd::output
