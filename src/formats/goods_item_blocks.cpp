/*
 * Keeps one DOS memory block per goods item and a table of their segments, where item k is entry k
 * - 1. Blocks allocated here and blocks adopted from outside are owned alike: they are freed by
 * the same calls, at the latest by the destructor.
 */
#include "formats/goods_item_blocks.hpp"

#include <algorithm>

namespace gtd::formats {

bool GoodsItemBlocks::append() {
    if (segments_.size() >= kMaxGoodsItems) return false;
    // The table grows only after DOS has given the block, so a failure leaves it unchanged.
    // Nothing is written into the block here; store does that.
    auto block = arena_.allocate(kBlockParagraphs);
    if (!block.ok()) return false;
    segments_.push_back(block.value);
    return true;
}

bool GoodsItemBlocks::adopt(std::uint16_t segment) {
    // paragraphs() is 0 where no block starts.
    if (segments_.size() >= kMaxGoodsItems || arena_.paragraphs(segment) < kBlockParagraphs ||
        arena_.owner(segment) != arena_.current_psp())
        return false;
    // From here on the block belongs to this table, which will free it.
    segments_.push_back(segment);
    return true;
}

void GoodsItemBlocks::store(std::uint16_t k, const GoodsItemRecord& item) {
    if (k == 0 || k > count()) return;
    auto to = arena_.bytes(dos::FarPtr{segments_[k - 1u], 0}, formats::kGoodsItemSize);
    std::copy_n(item.begin(), to.size(), to.begin());
}

GoodsItemRecord GoodsItemBlocks::take(std::uint16_t k) {
    GoodsItemRecord item{};
    if (k == 0 || k > count()) return item;
    auto from = arena_.bytes(dos::FarPtr{segments_[k - 1u], 0}, formats::kGoodsItemSize);
    std::copy(from.begin(), from.end(), item.begin());
    return item;
}

void GoodsItemBlocks::remove(std::uint16_t k) {
    if (k == 0 || k > count()) return;
    (void)arena_.free(segments_[k - 1u]);  // a block of this list: it is there to free
    // Every item behind k now has a number one lower, so numbers held by callers shift.
    segments_.erase(segments_.begin() + (k - 1));
}

// Frees from the back, so items 1 to n keep their numbers; an n at or above the count changes
// nothing.
void GoodsItemBlocks::keep_first(std::uint16_t n) {
    while (count() > n) {
        (void)arena_.free(segments_.back());  // as in remove()
        segments_.pop_back();
    }
}

void GoodsItemBlocks::release_all() {
    for (auto segment : segments_) (void)arena_.free(segment);  // as in remove()
    segments_.clear();
}

}  // namespace gtd::formats
