#pragma once
// The declaration being worked on, as every part of the editor reads and changes it: the header
// record, the goods items (one in a work copy, the others in their DOS memory blocks), the file
// it came from and what the payment table says of its type. No view state: screens, cursor and
// field marks belong to whoever shows it.
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/declaration_file.hpp"
#include "formats/declaration_record.hpp"
#include "formats/goods_item_blocks.hpp"
#include "platform/dos/arena.hpp"

namespace gtd::formats {

// What the payment table says of the declaration type (its index entry, bytes 12-15).
struct TypeFlags {
    std::uint8_t duty = 0, excise = 0, vat = 0, type_class = 0;
};

struct DeclarationModel {
    explicit DeclarationModel(dos::Arena& arena) : items(arena) {}

    HeaderRecord header{};
    GoodsItemRecord work_item{};  // the current goods item, being edited
    GoodsItemBlocks items;
    std::uint16_t current_item = 0;  // from 1; 0 while there is no declaration
    std::uint16_t file_number = 0;   // the declaration's file doc\NNNNN.imd; 0: none yet
    bool new_document = false;       // a new declaration, a copy or a type change
    TypeFlags type;                  // known once the form has opened

    // The work copy back into its block.
    void store_work_item() { items.store(current_item, work_item); }
    // Item k becomes the work copy (the current one is stored first).
    void make_current(std::uint16_t k);
    // Every goods item as stored, the work copy included.
    std::vector<GoodsItemRecord> all_items();
    // Every goods item changed alike: the work copy in place, the others in their blocks, in
    // item order.
    void change_every_goods_item(const std::function<void(GoodsItemRecord&)>& change);
    // The declaration put in place of whatever was being edited; false when memory runs out.
    bool take_declaration(const Declaration& d, std::uint16_t current);
    // The goods item blocks released: nothing is being edited afterwards.
    void release_declaration();
};

}  // namespace gtd::formats
