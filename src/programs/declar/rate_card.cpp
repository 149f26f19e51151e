#include "programs/declar/rate_card.hpp"

#include <algorithm>
#include <array>

#include "formats/declaration_record.hpp"

namespace gtd::editor {

namespace {
constexpr std::size_t kBlock = 20, kCodeAt = 3, kCodeDigits = 9;
}  // namespace

void show_rate_card(Host& host, const formats::GoodsItemRecord& item) {
    std::array<std::uint8_t, kBlock> block{};
    std::fill_n(block.begin() + kCodeAt, kCodeDigits, std::uint8_t{' '});
    std::size_t at = kCodeAt;
    for (auto b : formats::field_bytes(item, formats::kGoodsItem.box33_code))
        if (b != '.' && at < kCodeAt + kCodeDigits) block[at++] = b;
    host.exchange_put(block);
    host.rate_card();
}

}  // namespace gtd::editor
