/*
 * Checks that an entry's length fits its type, and puts a new declaration number into a copy of
 * it. Only the header is descrambled, changed and scrambled again, so the goods item records pass
 * through byte for byte.
 */
#include "programs/docin/entry.hpp"

#include <algorithm>

#include "formats/crc32.hpp"
#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"

namespace gtd::docs {

namespace {

constexpr std::uint16_t kNumberFieldId = 140;

}  // namespace

bool entry_fits_type(std::span<const std::uint8_t> file, const formats::TypeDescription& type) {
    const std::size_t header = type.header_length(), item = type.goods_item_length();
    // The size comparison comes first because the subtraction is unsigned. With a header of 500
    // and items of 200, 900 bytes fit and 950 do not.
    return file.size() >= header && item > 0 && (file.size() - header) % item == 0;
}

std::vector<std::uint8_t> renumbered(std::span<const std::uint8_t> file,
                                     const formats::TypeDescription& type, std::uint16_t number) {
    std::vector<std::uint8_t> out(file.begin(), file.end());
    const auto header =
        std::span(out).first(std::min<std::size_t>(out.size(), type.header_length()));
    formats::descramble(header);
    if (auto f = type.find(formats::TypeRecord::header, kNumberFieldId)) {
        const auto digits = formats::number_digits(number);
        auto field = formats::type_field_bytes(header, *f);
        std::copy_n(digits.begin(), std::min(field.size(), digits.size()), field.begin());
    }
    // The CRC is taken over the plain header with its new digits, so it comes between the copy and
    // the scrambling.
    formats::store_record_crc(header);
    formats::scramble(header);
    return out;
}

}  // namespace gtd::docs
