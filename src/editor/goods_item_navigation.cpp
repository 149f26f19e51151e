/*
 * Moves the form between its first screen, the goods screen, which is repeated for each item, and
 * the last screen. Paging forward goes through all items before the last screen, and paging back
 * goes through them in reverse. Each move leaves the field first, then changes the item if needed,
 * and enters the new screen last.
 */
#include "editor/goods_item_navigation.hpp"

#include <initializer_list>

#include "editor/form_editor_hooks.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

constexpr int kGoodsScreen = 2, kLastScreen = 3;

// The goods item left: stored in its block, its box 44 lines remembered.
void store_goods_item(FormEditor& editor) {
    editor.session.store_work_item();
    hook::remember_box44_lines(editor);
}

// The next item takes the box 44 lines and box 40 of the one before when it has none.
void next_goods_item(FormEditor& editor) {
    auto& session = editor.session;
    // A full copy, because taking the next item replaces the work copy these boxes are read from.
    const formats::GoodsItemRecord before = session.work_item;
    editor.take_goods_item(static_cast<std::uint16_t>(session.current_item + 1));
    for (auto box : {kGoodsItem.box44_documents, kGoodsItem.box40_previous_document})
        if (formats::field_is_blank(session.work_item, box))
            formats::put_field(session.work_item, box, formats::field_bytes(before, box));
}

}  // namespace

// Box 37 lies in the header, shared by all items, so it can be edited only while item 1 is shown
// and is marked as computed on the others. A field belongs to the box when its offset is at or
// after the box's start and before its end.
void mark_box37(FormEditor& editor) {
    const auto fields = screen_fields(kGoodsScreen);
    // Screens count from 1, the marks array from 0.
    auto& marks = editor.marks[kGoodsScreen - 1];
    const auto box = kHeader.box37_procedure;
    const std::uint16_t mark =
        editor.session.current_item == 1 ? field_mark::editable : field_mark::computed;
    for (std::size_t i = 0; i < fields.size() && i < marks.size(); ++i)
        if (fields[i].record == RecordKind::header && fields[i].offset >= box.offset &&
            fields[i].offset < box.end())
            marks[i].mark = mark;
}

FormStep page_down(FormEditor& editor) {
    auto& session = editor.session;
    switch (editor.screen) {
        case 1:
            editor.leave_field();
            editor.enter_screen(kGoodsScreen);
            break;
        case kGoodsScreen:
            editor.leave_field();
            // Stored after the field is left, so that changes made on leaving reach the block too.
            store_goods_item(editor);
            // With three items, paging down from item 3 opens the last screen; from item 2 it
            // shows item 3.
            if (session.current_item >= session.items.count()) {
                editor.enter_screen(kLastScreen);
                break;
            }
            next_goods_item(editor);
            editor.enter_screen(kGoodsScreen);
            break;
        default:
            // There is no screen further on: the field is not left and its editing is resumed.
            editor.resume_edit = true;
            break;
    }
    return FormStep::go_on;
}

FormStep page_up(FormEditor& editor) {
    auto& session = editor.session;
    switch (editor.screen) {
        case kLastScreen:
            editor.leave_field();
            // The current item is not changed, so the goods screen shows the one that was current
            // on the last screen.
            editor.enter_screen(kGoodsScreen);
            break;
        case kGoodsScreen:
            editor.leave_field();
            store_goods_item(editor);
            if (session.current_item <= 1) {
                editor.enter_screen(1);
                break;
            }
            // Going back copies no boxes; only a step forward fills blank ones.
            editor.take_goods_item(static_cast<std::uint16_t>(session.current_item - 1));
            editor.enter_screen(kGoodsScreen);
            break;
        default:
            editor.resume_edit = true;
            break;
    }
    return FormStep::go_on;
}

FormStep to_first_screen(FormEditor& editor) {
    editor.leave_field();
    editor.take_goods_item(1);
    editor.enter_screen(1);
    return FormStep::go_on;
}

FormStep to_last_screen(FormEditor& editor) {
    editor.leave_field();
    editor.take_goods_item(editor.session.items.count());
    editor.enter_screen(kLastScreen);
    return FormStep::go_on;
}

}  // namespace gtd::editor
