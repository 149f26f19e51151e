#include "programs/declar/goods_item_navigation.hpp"

#include <initializer_list>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "programs/declar/form_editor_hooks.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

constexpr int kGoodsScreen = 2, kLastScreen = 3;

// The goods item left: stored in its block, its box 44 lines remembered.
void store_goods_item(FormEditor& editor) {
    editor.session.declaration.store_work_item();
    hook::remember_box44_lines(editor);
}

// The next item takes the box 44 lines and box 40 of the one before when it has none.
void next_goods_item(FormEditor& editor) {
    auto& session = editor.session;
    const formats::GoodsItemRecord before = session.declaration.work_item;
    editor.take_goods_item(static_cast<std::uint16_t>(session.declaration.current_item + 1));
    for (auto box : {kGoodsItem.box44_documents, kGoodsItem.box40_previous_document})
        if (formats::field_is_blank(session.declaration.work_item, box))
            formats::put_field(session.declaration.work_item, box,
                               formats::field_bytes(before, box));
}

void previous_goods_item(FormEditor& editor) {
    editor.take_goods_item(static_cast<std::uint16_t>(editor.session.declaration.current_item - 1));
}

// PgDn and PgUp are one walk in two directions: from the screen on one side into the goods
// items, through them one by one, and out past the last one to the screen on the other side.
struct PageTurn {
    int into_items, past_items;  // the screens before and after the goods items
    bool (*at_edge)(const EditorSession&);
    void (*step)(FormEditor&);
};
constexpr PageTurn kForward{1, kLastScreen,
                            [](const EditorSession& s) {
                                return s.declaration.current_item >= s.declaration.items.count();
                            },
                            next_goods_item};
constexpr PageTurn kBack{kLastScreen, 1,
                         [](const EditorSession& s) { return s.declaration.current_item <= 1; },
                         previous_goods_item};

common::Step turn_page(FormEditor& editor, const PageTurn& turn) {
    if (editor.screen == turn.into_items) {
        editor.leave_field();
        editor.enter_screen(kGoodsScreen);
    } else if (editor.screen == kGoodsScreen) {
        editor.leave_field();
        store_goods_item(editor);
        if (turn.at_edge(editor.session)) {
            editor.enter_screen(turn.past_items);
        } else {
            turn.step(editor);
            editor.enter_screen(kGoodsScreen);
        }
    } else {
        editor.resume_edit = true;
    }
    return common::Step::go_on;
}

}  // namespace

void mark_box37(FormEditor& editor) {
    const auto fields = formats::screen_fields(kGoodsScreen);
    auto& marks = editor.marks[kGoodsScreen - 1];
    const auto box = kHeader.box37_procedure;
    const std::uint16_t mark = editor.session.declaration.current_item == 1
                                   ? formats::field_mark::editable
                                   : formats::field_mark::computed;
    for (std::size_t i = 0; i < fields.size() && i < marks.size(); ++i)
        if (fields[i].record == formats::RecordKind::header && fields[i].offset >= box.offset &&
            fields[i].offset < box.end())
            marks[i].mark = mark;
}

common::Step page_down(FormEditor& editor) {
    return turn_page(editor, kForward);
}

common::Step page_up(FormEditor& editor) {
    return turn_page(editor, kBack);
}

common::Step to_first_screen(FormEditor& editor) {
    editor.leave_field();
    editor.take_goods_item(1);
    editor.enter_screen(1);
    return common::Step::go_on;
}

common::Step to_last_screen(FormEditor& editor) {
    editor.leave_field();
    editor.take_goods_item(editor.session.declaration.items.count());
    editor.enter_screen(kLastScreen);
    return common::Step::go_on;
}

}  // namespace gtd::editor
