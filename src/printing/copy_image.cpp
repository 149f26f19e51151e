/*
 * Collects declaration and goods records and lays them out as one byte image. Appending stores the
 * raw record bytes and counts them; bytes() then builds both tables before the image header, which
 * needs their final sizes and the goods offset. It changes no member, so it can be called again
 * after more records are added.
 */
#include "printing/copy_image.hpp"

#include <algorithm>

#include "formats/bytes.hpp"

namespace gtd::output {

namespace {

constexpr std::uint8_t kMark[] = {'C', 'B', ' ', '3', '.', '1'};
constexpr std::size_t kCountAt = 22, kCountWidth = 6;
constexpr std::size_t kDeclarationSizeAt = 32, kGoodsSizeAt = 42, kGoodsOffsetAt = 52,
                      kSizeWidth = 10;

// A number right-aligned in its width, leading zeros as blanks.
void put_decimal(std::vector<std::uint8_t>& image, std::size_t at, std::size_t width,
                 std::uint64_t value) {
    // Filled from the right with at least one digit: in width 6, 305 gives "   305" and 0 gives
    // five blanks and "0". Digits beyond the width are lost from the left.
    for (std::size_t i = width; i-- > 0;) {
        image[at + i] =
            (value > 0 || i + 1 == width) ? static_cast<std::uint8_t>('0' + value % 10) : ' ';
        value /= 10;
    }
}

}  // namespace

CopyImage::CopyImage(ByteSpan declaration_header, ByteSpan goods_header) {
    declarations_.header.assign(declaration_header.begin(), declaration_header.end());
    goods_.header.assign(goods_header.begin(), goods_header.end());
}

// The record must already have the length its table header states, deletion flag included; it is
// not checked here.
void CopyImage::append(Table& t, ByteSpan record) {
    t.records.insert(t.records.end(), record.begin(), record.end());
    ++t.count;
    if (&t == &declarations_) ++declaration_count_;
}

std::vector<std::uint8_t> CopyImage::image_of(const Table& t, formats::DbaseDate date) {
    std::vector<std::uint8_t> image = t.header;
    // The date and the low word of the count; the high word stays as the data file has it.
    formats::put_u8(image, 1, date.year);
    formats::put_u8(image, 2, date.month);
    formats::put_u8(image, 3, date.day);
    formats::put_u16(image, 4, static_cast<std::uint16_t>(t.count));
    image.insert(image.end(), t.records.begin(), t.records.end());
    image.push_back(formats::kDbaseFileEnd);
    return image;
}

std::vector<std::uint8_t> CopyImage::bytes(ByteSpan declarant, formats::DbaseDate date) const {
    const auto declaration_table = image_of(declarations_, date);
    const auto goods_table = image_of(goods_, date);
    // The padding is counted from the end of the image header: a table of 5000 bytes takes up
    // 8000, so the goods start at 8062; one of exactly 4000 needs no padding and they start at
    // 4062.
    const std::size_t goods_at =
        kCopyImageHeader + (declaration_table.size() + kCopyTableAlignment - 1) /
                               kCopyTableAlignment * kCopyTableAlignment;
    // The zeros stay in the gap between the tables and in the header bytes not written below.
    std::vector<std::uint8_t> image(goods_at + goods_table.size(), 0);
    std::copy(std::begin(kMark), std::end(kMark), image.begin());
    // `first` counts from 1, and a short declarant is filled up with blanks. The three calls leave
    // out characters 6 and 10 to 12.
    auto from = [&](std::size_t first, std::size_t count, std::size_t to) {
        for (std::size_t i = 0; i < count; ++i)
            image[to + i] = first - 1 + i < declarant.size() ? declarant[first - 1 + i] : ' ';
    };
    from(1, 5, 7);
    image[12] = ' ';
    from(7, 3, 13);
    from(13, 5, 16);
    put_decimal(image, kCountAt, kCountWidth, declaration_count_);
    put_decimal(image, kDeclarationSizeAt, kSizeWidth, declaration_table.size());
    put_decimal(image, kGoodsSizeAt, kSizeWidth, goods_table.size());
    put_decimal(image, kGoodsOffsetAt, kSizeWidth, goods_at);
    std::copy(declaration_table.begin(), declaration_table.end(), image.begin() + kCopyImageHeader);
    std::copy(goods_table.begin(), goods_table.end(),
              image.begin() + static_cast<std::ptrdiff_t>(goods_at));
    return image;
}

}  // namespace gtd::output
