/*
 * Turns the declaration being edited into one flat byte image and back, copying the records to and
 * from fixed offsets. Reading takes the start of the file and hands it to the decoder, which
 * checks the number, the counts and the length before it copies any record. A failed read and
 * unusable content both come out as nullopt.
 */
#include "formats/declaration_safety_copy.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/declaration_counter.hpp"

namespace gtd::formats {

namespace layout = safety_copy_layout;

std::vector<std::uint8_t> encode_safety_copy(std::uint16_t number, std::uint16_t current_item,
                                             const HeaderRecord& header,
                                             std::span<const GoodsItemRecord> items) {
    std::vector<std::uint8_t> bytes(layout::items + kGoodsItemSize * items.size());
    // The vector starts zeroed, so number 0 leaves the digit places at zero. The decoder takes a
    // zero first byte as the mark for it; a written digit cannot be mistaken for that, since '0'
    // is 0x30.
    if (number != 0) {
        auto digits = number_digits(number);
        std::copy(digits.begin(), digits.end(), bytes.begin() + layout::number);
    }
    put_u16(bytes, layout::item_count, static_cast<std::uint16_t>(items.size()));
    put_u16(bytes, layout::current_item, current_item);
    std::copy(header.begin(), header.end(), bytes.begin() + layout::header);
    auto at = bytes.begin() + layout::items;
    for (const auto& item : items) at = std::copy(item.begin(), item.end(), at);
    return bytes;
}

std::optional<SafetyCopy> decode_safety_copy(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < layout::items) return std::nullopt;
    SafetyCopy copy;
    if (bytes[layout::number] != 0) {
        auto number = parse_number_digits(bytes.subspan(layout::number, kCounterDigits));
        if (!number || *number == 0 || *number > kLastDeclarationNumber) return std::nullopt;
        copy.number = static_cast<std::uint16_t>(*number);
    }
    const std::size_t count = get_u16(bytes, layout::item_count);
    copy.current_item = get_u16(bytes, layout::current_item);
    // The length is checked against the count before any record is copied: 3 items need 2225 + 3 *
    // 1098 = 5519 bytes. Bytes beyond that are ignored.
    if (count == 0 || count > kMaxGoodsItems || copy.current_item == 0 ||
        copy.current_item > count || bytes.size() < layout::items + kGoodsItemSize * count)
        return std::nullopt;
    auto header = bytes.subspan(layout::header, kHeaderSize);
    std::copy(header.begin(), header.end(), copy.declaration.header.begin());
    copy.declaration.items.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        auto item = bytes.subspan(layout::items + kGoodsItemSize * k, kGoodsItemSize);
        std::copy(item.begin(), item.end(), copy.declaration.items[k].begin());
    }
    return copy;
}

std::optional<SafetyCopy> read_safety_copy(dos::Files& files) {
    auto bytes =
        read_file_start(files, kSafetyCopyPath, layout::items + kGoodsItemSize * kMaxGoodsItems);
    if (!bytes.ok()) return std::nullopt;
    return decode_safety_copy(bytes.value);
}

}  // namespace gtd::formats
