/*
 * Goods items move between their blocks and one work copy, which may be newer than the block it
 * came from. Whatever switches items or lists them therefore stores the work copy first, and
 * current_item tells which block it goes back to.
 */
#include "formats/declaration_model.hpp"

#include <algorithm>

namespace gtd::formats {

void DeclarationModel::make_current(std::uint16_t k) {
    // Must come before current_item changes, or the edits of the old item would land in block k.
    store_work_item();
    current_item = k;
    work_item = items.take(k);
}

std::vector<GoodsItemRecord> DeclarationModel::all_items() {
    store_work_item();
    std::vector<GoodsItemRecord> all;
    all.reserve(items.count());
    for (std::uint16_t k = 1; k <= items.count(); ++k) all.push_back(items.take(k));
    return all;
}

void DeclarationModel::change_every_goods_item(
    const std::function<void(GoodsItemRecord&)>& change) {
    for (std::uint16_t k = 1; k <= items.count(); ++k) {
        if (k == current_item) {
            // The block may be out of date here, and a change made there would be overwritten by
            // the next store of the work copy.
            change(work_item);
            continue;
        }
        auto item = items.take(k);
        change(item);
        items.store(k, item);
    }
}

bool DeclarationModel::take_declaration(const Declaration& d, std::uint16_t current) {
    release_declaration();
    if (d.items.empty()) return false;
    for (const auto& item : d.items) {
        if (!items.append()) {
            release_declaration();
            return false;
        }
        items.store(items.count(), item);
    }
    header = d.header;
    // The empty list was refused above, so the range is valid: with 3 items, a current of 0
    // becomes 1 and 9 becomes 3.
    current_item = std::clamp<std::uint16_t>(current, 1, items.count());
    work_item = items.take(current_item);
    return true;
}

void DeclarationModel::release_declaration() {
    items.release_all();
    current_item = 0;
}

}  // namespace gtd::formats
