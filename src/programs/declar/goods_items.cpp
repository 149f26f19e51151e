/*
 * Keeps the list of goods items, their numbers and boxes 3 and 5 of the header in step when items
 * are added, dropped or deleted, and moves the editor to an item typed by number. The current item
 * is edited in a work copy, so an operation that takes its block away must also load another item
 * into that copy. Changes to the list come first, then the boxes that show the count, then the
 * recalculation, which therefore sees the finished list.
 */
#include "programs/declar/goods_items.hpp"

#include <algorithm>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/typed_answer.hpp"
#include "platform/text/digits.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/goods_item_navigation.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

constexpr int kFormScreen = 1, kGoodsScreen = 2;

// The value of the digits a number field starts with (after blanks); nullopt without any.
std::optional<unsigned> leading_number(ByteSpan text, std::size_t most_digits) {
    // Blanks are skipped and reading stops at the first other character or after most_digits
    // digits: " 12 " gives 12, and "123" with a limit of 2 gives 12. The limit also keeps the
    // value from overflowing.
    std::size_t at = 0;
    while (at < text.size() && text[at] == formats::kBlank) ++at;
    unsigned value = 0;
    std::size_t digits = 0;
    for (; at < text.size() && digits < most_digits && text::is_digit(text[at]); ++at)
        value = value * 10 + static_cast<unsigned>(text[at] - '0'), ++digits;
    // No digit is told apart from a typed 0; the callers check for both.
    if (digits == 0) return std::nullopt;
    return value;
}

// Writes the digits from the left without leading blanks: 7 as "7", 42 as "42", 105 as "105". The
// count must stay below 1000, as there is room for three digits.
void write_box5(FormEditor& editor, unsigned count) {
    std::array<std::uint8_t, 3> digits{};
    std::size_t n = 0;
    if (count >= 100) digits[n++] = static_cast<std::uint8_t>('0' + count / 100);
    if (count >= 10) digits[n++] = static_cast<std::uint8_t>('0' + count / 10 % 10);
    digits[n++] = static_cast<std::uint8_t>('0' + count % 10);
    formats::put_field(editor.session.declaration.header, kHeader.box5_items,
                       ByteSpan(digits).first(n));
}

void write_box3(FormEditor& editor) {
    formats::put_field(editor.session.declaration.header, kHeader.box3_sheets,
                       sheets_for(editor.session.declaration.items.count()));
}

// Box 3 follows the items only where the program fills it.
bool box3_computed(FormEditor& editor) {
    // Finds box 3 among the screen's fields by record and offset, since marks run parallel to the
    // fields. A screen without the box counts as not computed.
    const auto fields = formats::screen_fields(kFormScreen);
    const auto& marks = editor.marks[kFormScreen - 1];
    for (std::size_t i = 0; i < fields.size() && i < marks.size(); ++i)
        if (fields[i].record == formats::RecordKind::header &&
            fields[i].offset == kHeader.box3_sheets.offset)
            return marks[i].mark == formats::field_mark::computed;
    return false;
}

// Right-aligned in three characters, unlike box 5: 7 becomes "  7" and 42 becomes " 42".
void put_item_number(formats::GoodsItemRecord& item, std::uint16_t k) {
    const std::array<std::uint8_t, 3> number{
        static_cast<std::uint8_t>(k >= 100 ? '0' + k / 100 : ' '),
        static_cast<std::uint8_t>(k >= 10 ? '0' + k / 10 % 10 : ' '),
        static_cast<std::uint8_t>('0' + k % 10)};
    formats::put_field(item, kGoodsItem.box32_item_number, number);
}

void renumber_goods_items(EditorSession& session) {
    std::uint16_t k = 0;
    // change_every_goods_item walks the items in order.
    session.declaration.change_every_goods_item(
        [&k](formats::GoodsItemRecord& item) { put_item_number(item, ++k); });
}

// Blank items numbered on from the last one until there are n; all or none are added.
bool add_goods_items(EditorSession& session, std::uint16_t n) {
    // Remembered so that a failed append can be undone by cutting the list back to this length.
    const std::uint16_t before = session.declaration.items.count();
    formats::GoodsItemRecord blank;
    formats::blank_record(blank);
    while (session.declaration.items.count() < n) {
        if (!session.declaration.items.append()) {
            session.declaration.items.keep_first(before);
            return false;
        }
        // append() has already raised the count, so the count is the new item's own number. The
        // same blank record serves for each new item, its number overwritten every time.
        put_item_number(blank, session.declaration.items.count());
        session.declaration.items.store(session.declaration.items.count(), blank);
    }
    return true;
}

// The items behind the first n dropped; the current one stays when it is kept, else the last
// one left becomes current.
void drop_goods_items(EditorSession& session, std::uint16_t n) {
    session.declaration.items.keep_first(n);
    // When the current item is kept, the work copy is left alone with whatever has been typed into
    // it.
    if (session.declaration.current_item > n) {
        session.declaration.current_item = n;
        session.declaration.work_item = session.declaration.items.take(n);
    }
}

// The window of the jump, and the width of the typed number.
constexpr Rect kJumpWindow{5, 18, 25, 20};
constexpr std::uint8_t kJumpColour = 0x1F;
constexpr std::size_t kTypedWidth = 5, kItemNumberDigits = 2;

// The typed text of the jump window; nullopt when the operator closed it.
std::optional<std::array<std::uint8_t, kTypedWidth>> ask_item_number(Host& host) {
    return common::ask_typed_answer<kTypedWidth>(host, kJumpWindow, kJumpColour, kItemNumberPrompt);
}

}  // namespace

std::array<std::uint8_t, 2> sheets_for(std::uint16_t items) {
    // The first sheet takes one item and each further sheet up to three: 1 item gives 1 sheet, 2
    // to 4 give 2, 5 gives 3, and 99 give 1 + 100 / 3 = 34.
    const unsigned sheets = 1u + (items + 1u) / 3u;
    return {static_cast<std::uint8_t>(sheets / 10 ? '0' + sheets / 10 % 10 : ' '),
            static_cast<std::uint8_t>('0' + sheets % 10)};
}

void change_goods_item_count(FormEditor& editor) {
    auto& session = editor.session;
    const auto wanted =
        leading_number(formats::field_bytes(session.declaration.header, kHeader.box5_items),
                       kHeader.box5_items.width);
    // An empty box, 0 or too large a number changes no item, so there is nothing to recalculate
    // either.
    if (!wanted || *wanted == 0 || *wanted > formats::kMaxGoodsItems) {
        write_box5(editor, session.declaration.items.count());
        return;
    }
    const auto n = static_cast<std::uint16_t>(*wanted);
    // With n equal to the count neither branch does anything, but box 3 and the totals below are
    // still brought up to date.
    if (n < session.declaration.items.count()) {
        drop_goods_items(session, n);
    } else if (n > session.declaration.items.count() && !add_goods_items(session, n)) {
        // The declaration stays as it was, and box 5 says so.
        write_box5(editor, session.declaration.items.count());
        editor.host.message(kNoMemoryForItem);
    }
    if (box3_computed(editor)) write_box3(editor);
    hook::recalculate_all(editor);
}

void jump_to_goods_item(FormEditor& editor) {
    auto& session = editor.session;
    if (session.declaration.items.count() < 2) return;
    const auto typed = ask_item_number(editor.host);
    if (!typed) return;
    const auto k = leading_number(*typed, kItemNumberDigits);
    // Anything but the number of an existing item ends the jump quietly, before the field is left.
    if (!k || *k == 0 || *k > session.declaration.items.count()) return;
    editor.leave_field();
    editor.take_goods_item(static_cast<std::uint16_t>(*k));
    editor.enter_screen(kGoodsScreen);
    hook::recalculate_item(editor);
    // The screen was drawn before the recalculation, so the fields are shown again with its
    // results.
    editor.show_fields();
}

void delete_goods_item(FormEditor& editor) {
    auto& session = editor.session;
    // At least two items are required, so one is left to become current after the removal.
    if (editor.screen != kGoodsScreen || session.declaration.items.count() < 2) return;
    if (editor.host.ask_yes_no(kDeleteItemQuestion) != answer::yes) return;
    // The work copy is the item deleted: it is not stored back.
    session.declaration.items.remove(session.declaration.current_item);
    // The item behind moves up into the place: deleting 3 of 5 shows the former 4 as the current
    // 3, deleting 5 of 5 shows 4.
    session.declaration.current_item =
        std::min(session.declaration.current_item, session.declaration.items.count());
    session.declaration.work_item =
        session.declaration.items.take(session.declaration.current_item);
    renumber_goods_items(session);
    const auto box5 =
        leading_number(formats::field_bytes(session.declaration.header, kHeader.box5_items),
                       kHeader.box5_items.width);
    // Box 5 counts down from its own number rather than from the list; the list's count is used
    // when the box is empty or 0.
    write_box5(editor, box5 && *box5 > 0 ? *box5 - 1 : session.declaration.items.count());
    write_box3(editor);
    hook::recalculate_all(editor);
    editor.enter_screen(kGoodsScreen);
}

}  // namespace gtd::editor
