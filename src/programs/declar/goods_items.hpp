#pragma once
// The number of goods items and their order: box 5 changing how many there are, the jump to
// an item by its number and the deletion of the current one. Every item keeps its position
// as its item number, and box 3 (the number of sheets) follows the number of items.
#include <cstdint>
#include <optional>

#include "platform/text/cp866.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

inline constexpr auto kDeleteItemQuestion = "Вы действительно хотите удалить этот товар?"_cp;
inline constexpr auto kItemNumberPrompt = "Номер товара "_cp;
inline constexpr auto kNoMemoryForItem = " Недостаточно памяти для нового товара "_cp;

// The sheets of a declaration of n goods items, as box 3 shows them: " 2", "34".
std::array<std::uint8_t, 2> sheets_for(std::uint16_t items);

// Box 5 left: the items made as many as it says (1-99), else box 5 shows the count again.
// When memory runs out for a new item the declaration keeps the items it had.
void change_goods_item_count(FormEditor& editor);

// Ctrl-F4: the operator types an item number in a small window; that item is shown.
void jump_to_goods_item(FormEditor& editor);

// Ctrl-F7 on the goods screen: the current item deleted once the operator confirms.
void delete_goods_item(FormEditor& editor);

}  // namespace gtd::editor
