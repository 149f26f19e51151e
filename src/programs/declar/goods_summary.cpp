/*
 * Shows the goods items as a table in a window over the form, where value, packages and the two
 * weights can be edited cell by cell and the description in the lower part. A loop paints the
 * whole window, lets the host edit one cell, stores the result and then acts on the key or click
 * that ended the edit. The list view's cursor counts from 0 and the declaration's current item
 * from 1; the two are kept on the same item after each move. Edits go into the declaration's work
 * copy, which is recalculated and stored before another item can become current. On the way out
 * the form returns to the item it showed before, or goes to the one chosen in the table.
 */
#include "programs/declar/goods_summary.hpp"

#include <algorithm>
#include <array>

#include "customs/decimal_text.hpp"
#include "customs/payment_arithmetic.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "kit/key_labels.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"
#include "kit/tool_keys.hpp"
#include "platform/text/cp866.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/goods_item_navigation.hpp"
#include "programs/declar/rate_card.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;
using GoodsField = formats::Field<formats::kGoodsItemSize>;

constexpr auto kTitle = " С В О Д К А  П О  Т О В А Р А М "_cp;
constexpr auto kHeading = "Товар│  К  о  д   │Стоимость (USD)│ Мест │Вес нетто │Вес брутто"_cp;
constexpr auto kHeadingRule = "─────┼────────────┼───────────────┼──────┼──────────┼──────────"_cp;
constexpr auto kTotalsRule = "─────┴────────────┼───────────────┼──────┼──────────┼──────────"_cp;
constexpr auto kTotalsLabel = "  И  Т  О  Г  О   │"_cp;
constexpr auto kClosingRule = "──────────────────┴───────────────┴──────┴──────────┴──────────"_cp;
// The three letters in brackets of the value column's heading are the contract currency's.
constexpr std::size_t kHeadingCurrencyAt = 30;
// Fails the build if the heading is reworded and the currency letters would land on the wrong
// characters.
static_assert(kHeading[kHeadingCurrencyAt] == 'U');
// 63 is the width inside the frame, kRight - kLeft - 1. The totals label fills the first 19
// columns, up to and including the rule before the value column at kInside + 19.
static_assert(kHeading.size() == 63 && kHeadingRule.size() == 63 && kTotalsRule.size() == 63 &&
              kClosingRule.size() == 63 && kTotalsLabel.size() == 19);
constexpr std::uint8_t kColumnRule = 0xB3;  // "│"

constexpr std::string_view kHelpTopic = "svodka";
constexpr std::uint16_t kColourGroup = 4, kColourIndex = 0x1E;
constexpr std::uint8_t kDescriptionAttribute = 0xF0;
constexpr int kGoodsScreen = 2;

// The window's geometry: its first column inside the frame, the table's rows at most, the
// rows below them (two rules, the totals and the seven description lines) and the frame.
constexpr int kLeft = 8, kRight = 72, kInside = kLeft + 1, kRowsAboveKeyLine = 24;
// The 14 rows are the heading and its rule, the two rules and the totals between them, seven
// description lines and two rows of frame.
constexpr int kMostRows = 5, kRowsAroundTable = 14;
constexpr int kDescriptionLines = 7, kDescriptionWidth = 40;
// Centres the 40 columns in the 63 inside the frame: 9 + 23 / 2 = 20, so the text stands in
// columns 20 to 59.
constexpr int kDescriptionColumn = kInside + (kRight - kLeft - 1 - kDescriptionWidth) / 2;
constexpr int kWeightDecimals = 3;
constexpr std::uint32_t kGramsPerKilogram = 1000;

// A column of the table: where it stands and what it shows of each item.
struct TableColumn {
    // The text may start inside its cell: the value's text begins at column 30, while its cell
    // runs from 28 to 42. Clicks are matched against the cell, and the vertical rule stands at
    // first - 1.
    GoodsField field;
    int column;       // screen column of the text
    int first, last;  // the cell, from one rule to the next
};
constexpr TableColumn kItemNumber{kGoodsItem.box32_item_number, kInside + 1, kInside, kInside + 4};
constexpr TableColumn kCode{kGoodsItem.box33_code, kInside + 6, kInside + 6, kInside + 17};
// The four the operator edits, in the order Enter and Tab go through them.
constexpr TableColumn kEditable[] = {
    {kGoodsItem.box42_invoice_value, kInside + 21, kInside + 19, kInside + 33},
    {kGoodsItem.box31_packages, kInside + 35, kInside + 35, kInside + 40},
    {kGoodsItem.box38_net_weight, kInside + 42, kInside + 42, kInside + 51},
    {kGoodsItem.box35_gross_weight, kInside + 53, kInside + 53, kInside + 62},
};
constexpr int kEditableCount = static_cast<int>(std::size(kEditable));

using common::KeyLabel;
constexpr KeyLabel kTableLabels[] = {
    {1, "Помощь"_cp}, {3, "Товар "_cp}, {5, "Платеж"_cp}, {6, "Вычисл"_cp},
    {7, "Календ"_cp}, {8, "MS-DOS"_cp}, {9, "Прыжок"_cp}, {10, "Выход "_cp},
};
constexpr KeyLabel kDescriptionLabels[] = {
    {1, "Помощь"_cp}, {2, "Сохран"_cp}, {4, "Поля  "_cp}, {5, "Платеж"_cp}, {10, "Выход "_cp},
};

void show_labels(Host& host, std::span<const KeyLabel> labels) {
    // Cleared first because the two label sets use different keys; without it F9 of the table
    // would stay on show while the description is edited.
    host.clear_key_labels();
    common::set_key_labels(host, labels);
}

void show_help(Host& host) {
    // The topic is handed over as 12 characters, filled up with blanks.
    std::array<std::uint8_t, 12> topic;
    topic.fill(' ');
    std::copy(kHelpTopic.begin(), kHelpTopic.end(), topic.begin());
    host.help(topic);
}

// A total in grams as kilograms with three decimals, right-aligned in its width.
void kilograms(ByteSpan grams, MutableBytes out) {
    std::size_t at = 0;
    while (at < grams.size() && grams[at] == ' ') ++at;
    // The leading blanks are passed over so that the number is read from its first digit; 1234567
    // grams come out as "1234.567".
    const std::uint32_t g = common::read_decimal(grams.subspan(at));
    std::array<std::uint8_t, 16> text{};
    std::size_t n = common::write_decimal(g / kGramsPerKilogram, text);
    text[n++] = '.';
    // Always three digits, so 5 grams give "0.005" and 12050 give "12.050".
    common::write_decimal_digits(g % kGramsPerKilogram, MutableBytes(text).subspan(n, 3),
                                 kWeightDecimals);
    n += kWeightDecimals;
    std::fill(out.begin(), out.end(), std::uint8_t{' '});
    // Bounds the copy by the width of out; the characters nearest the right end are the ones kept.
    const std::size_t shown = std::min(n, out.size());
    std::copy_n(text.begin() + (n - shown), shown, out.end() - static_cast<std::ptrdiff_t>(shown));
}

// What a key or click leads to: stay goes round the loop again, close returns to the form as it
// was, show_item leaves for the goods screen with the table's current item.
enum class Outcome { stay, close, show_item };

// One object serves one showing of the window. The window's size, the number of rows and the
// list's length are taken from the item count on construction and not updated, so items must not
// be added or removed while it runs.
class Summary {
  public:
    explicit Summary(FormEditor& editor)
        : editor_(editor),
          session_(editor.session),
          host_(editor.host),
          window_(goods_summary_window(editor.session.declaration.items.count())),
          rows_(std::min<int>(kMostRows, editor.session.declaration.items.count())),
          item_before_(editor.session.declaration.current_item),
          view_(editor.session.declaration.items.count(), rows_, common::Paging::cursor_only) {}

    void run() {
        open();
        // The table from item 1, or scrolled just far enough to show the current item on its
        // last row: no row stands empty.
        view_.set_cursor(session_.declaration.current_item - 1);
        Outcome outcome = Outcome::stay;
        // Painting comes before each edit, so the changes of the last edit or move are on the
        // screen when the next cell opens.
        while (outcome == Outcome::stay) {
            paint();
            outcome = edit_cell();
        }
        host_.close_window();
        host_.restore_key_labels();
        // The form is shown again whole: the window's key labels stood on its key line.
        if (outcome == Outcome::show_item) {
            // Here the item reached in the table stays current and is recalculated before the
            // goods screen is drawn.
            editor_.take_goods_item(session_.declaration.current_item);
            hook::recalculate_item(editor_);
            editor_.enter_screen(kGoodsScreen);
        } else {
            // Moving in the table has changed the current item, so the one remembered on
            // construction is taken up again.
            editor_.take_goods_item(item_before_);
            editor_.show_screen();
        }
    }

  private:
    // Row 0 of the table lies below the frame, the heading and its rule, hence the 3.
    int table_row(int i) const { return window_.top + 3 + i; }
    // top() counts from 0: with top() at 2 the first row shows item 3.
    int first() const { return view_.top() + 1; }  // the item on the first table row
    int totals_row() const { return table_row(rows_) + 1; }
    int description_row() const { return totals_row() + 2; }

    void open() {
        // Puts what was edited on the form into the item's block before the cursor can move on to
        // another item.
        session_.declaration.store_work_item();
        host_.open_window(window_);
        // Saved before show_labels replaces them, for run() to restore when the window is closed.
        host_.save_key_labels();
        host_.frame_window(window_, host_.colour(kColourGroup, kColourIndex));
        host_.title_window(kTitle);
        show_labels(host_, kTableLabels);
    }

    void text_at(int column, int row, ByteSpan text) {
        common::copy_to_screen(host_.video(), column, row, text);
    }

    void paint() {
        // A copy, since the contract currency's letters are written over "USD" on each painting.
        auto heading = kHeading;
        const auto letters =
            formats::field_bytes(session_.declaration.header, kHeader.box22_currency_letters);
        std::copy(letters.begin(), letters.end(), heading.begin() + kHeadingCurrencyAt);
        text_at(kInside, window_.top + 1, heading);
        text_at(kInside, window_.top + 2, kHeadingRule);
        for (int i = 0; i < rows_; ++i) paint_row(i);
        text_at(kInside, totals_row() - 1, kTotalsRule);
        paint_totals();
        text_at(kInside, totals_row() + 1, kClosingRule);
        paint_description(host_.colour(kColourGroup, kColourIndex));
    }

    formats::GoodsItemRecord item(std::uint16_t k) {
        // The current item comes from the work copy, which is where the cell and description
        // editors write.
        return k == session_.declaration.current_item ? session_.declaration.work_item
                                                      : session_.declaration.items.take(k);
    }

    void paint_row(int i) {
        const int row = table_row(i);
        // Blanks the full inside width, so nothing of the item shown here before remains. This
        // wipes the vertical rules too, which is why they are drawn again below.
        std::array<std::uint8_t, kRight - kLeft - 1> blank;
        blank.fill(' ');
        text_at(kInside, row, blank);
        const auto k = static_cast<std::uint16_t>(first() + i);
        // first() + i stays within the list because there are never more rows than items.
        const auto record = item(k);
        text_at(kItemNumber.column, row, formats::field_bytes(record, kItemNumber.field));
        text_at(kCode.column, row, formats::field_bytes(record, kCode.field));
        for (const auto& c : kEditable) {
            text_at(c.column, row, formats::field_bytes(record, c.field));
            // Sets the character alone and leaves the cell's colour as it is.
            host_.video().at(c.first - 1, row).ch = kColumnRule;
        }
        host_.video().at(kCode.first - 1, row).ch = kColumnRule;
    }

    void paint_totals() {
        const int row = totals_row();
        const auto& header = session_.declaration.header;
        text_at(kInside, row, kTotalsLabel);
        // The header holds the weight totals in grams, while the columns above show kilograms, so
        // these two are converted; value and packages are shown as they stand.
        std::array<std::uint8_t, 10> net{}, gross{};
        kilograms(formats::field_bytes(header, kHeader.net_weight_total), net);
        kilograms(formats::field_bytes(header, kHeader.gross_weight_total), gross);
        // Must keep the order of kEditable, as the loop below uses one index for both.
        const ByteSpan totals[] = {formats::field_bytes(header, kHeader.box22_contract_value),
                                   formats::field_bytes(header, kHeader.box6_packages), net, gross};
        for (int c = 0; c < kEditableCount; ++c) {
            text_at(kEditable[c].column, row, totals[c]);
            host_.video().at(kEditable[c].first - 1, row).ch = kColumnRule;
        }
    }

    // The attribute tells the two modes apart: the window's own colour in the table, another while
    // the description is edited. The next paint() brings the window's colour back.
    void paint_description(std::uint8_t attribute) {
        const auto text =
            formats::field_bytes(session_.declaration.work_item, kGoodsItem.box31_description);
        for (int line = 0; line < kDescriptionLines; ++line)
            for (int i = 0; i < kDescriptionWidth; ++i) {
                auto& cell = host_.video().at(kDescriptionColumn + i, description_row() + line);
                cell.ch = text[static_cast<std::size_t>(line * kDescriptionWidth + i)];
                cell.attr = attribute;
            }
    }

    // The current item's cell edited until a key ends it; the item stored after every edit.
    Outcome edit_cell() {
        const auto& c = kEditable[column_];
        FieldEdit edit;
        edit.column = static_cast<std::uint8_t>(c.column);
        // The current item is on show, so the difference is a table row: item 4 with item 2 on top
        // is row 2.
        edit.row =
            static_cast<std::uint8_t>(table_row(session_.declaration.current_item - first()));
        // The editor works directly on the bytes of the work copy, so there is no separate step to
        // take the text over.
        edit.text = formats::field_bytes(session_.declaration.work_item, c.field);
        edit.width = static_cast<std::uint8_t>(c.field.width);
        edit.resume = resume_;
        // Good for one edit only; whatever ends that edit must ask for resuming again.
        resume_ = false;
        const FieldEditEnd end = host_.edit_field(edit);
        // Comes before the key or click is acted on, since that may make another item current. It
        // runs for Esc and F10 as well, so leaving the window keeps the cell's text.
        leave_cell();
        if (end.mouse) return act_on_click();
        return act_on_key(end.key);
    }

    void leave_cell() {
        // Padded left-aligned, as typed: the arithmetic reads a weight from its first character.
        payments::pad_weight_decimals(
            formats::field_bytes(session_.declaration.work_item, kGoodsItem.box38_net_weight));
        payments::pad_weight_decimals(
            formats::field_bytes(session_.declaration.work_item, kGoodsItem.box35_gross_weight));
        // The recalculation follows the padding, as it reads the weights, and precedes the
        // storing, so that the values it puts into the item are stored too.
        hook::recalculate_all(editor_);
        session_.declaration.store_work_item();
    }

    // --- the keys of the table
    Outcome next_column() {
        // Stops at the last column instead of going on to the next item.
        column_ = std::min(column_ + 1, kEditableCount - 1);
        return Outcome::stay;
    }
    Outcome previous_column() {
        column_ = std::max(column_ - 1, 0);
        return Outcome::stay;
    }
    Outcome item_down() { return move(&common::ListView::down); }
    Outcome item_up() { return move(&common::ListView::up); }
    Outcome page_down() { return move(&common::ListView::page_down); }
    Outcome page_up() { return move(&common::ListView::page_up); }
    Outcome help() {
        return resuming([&] { show_help(host_); });
    }
    Outcome rate_card() {
        return resuming([&] { show_rate_card(host_, session_.declaration.work_item); });
    }
    Outcome calculator() {
        return resuming([&] { common::run_tool(host_, common::Tool::calculator); });
    }
    Outcome calendar() {
        return resuming([&] { common::run_tool(host_, common::Tool::calendar); });
    }
    Outcome dos_shell() {
        // Unlike the other tools this one does not resume: the cell is edited afresh afterwards.
        common::run_tool(host_, common::Tool::dos_shell);
        return Outcome::stay;
    }
    Outcome show_item() { return Outcome::show_item; }
    Outcome close() { return Outcome::close; }

    // Runs a tool over the window and then has the interrupted cell edit go on instead of starting
    // anew.
    template <typename Tool>
    Outcome resuming(Tool tool) {
        tool();
        resume_ = true;
        return Outcome::stay;
    }

    // The list's move, then its cursor's item the declaration's current one.
    Outcome move(void (common::ListView::*list_move)()) {
        (view_.*list_move)();
        // Without this the cursor would move while edits still went into the former item.
        take_cursor_item();
        return Outcome::stay;
    }

    // Binds a key to the method that handles it; several keys may share a method.
    struct TableKey {
        key::Code key;
        Outcome (Summary::*act)();
    };
    static const TableKey kTableKeys[];

    Outcome act_on_key(key::Code k);

    Outcome act_on_click() {
        const common::Click policy = common::read_click(host_);
        // A click outside the window may stand for a key, which is then handled as if pressed;
        // otherwise it changes nothing.
        if (!policy.in_window) return policy.key ? act_on_key(policy.key) : Outcome::stay;
        const MouseState& click = *policy.in_window;
        // Assumed until a cell is hit: a click on a rule, the heading or the description goes back
        // into the cell being edited.
        resume_ = true;
        const int i = click.row - table_row(0);
        if (i < 0 || i >= rows_) return Outcome::stay;
        // The number and code columns are not in this list, so a click there moves neither the
        // cursor nor the column.
        for (int c = 0; c < kEditableCount; ++c)
            if (click.column >= kEditable[c].first && click.column <= kEditable[c].last) {
                column_ = c;
                resume_ = false;
                // The row clicked is counted from the top of the view: with top() at 3, row 2 sets
                // the cursor to 5, which is item 6.
                view_.set_cursor(view_.top() + i);
                take_cursor_item();
            }
        return Outcome::stay;
    }

    void take_cursor_item() {
        const auto k = static_cast<std::uint16_t>(view_.cursor() + 1);
        // A move that ends on the same item, such as Up on the first one, leaves the work copy
        // untouched.
        if (k != session_.declaration.current_item) session_.declaration.make_current(k);
    }

    // F3: the lower part of the window edits the current item's description.
    Outcome edit_description() {
        show_labels(host_, kDescriptionLabels);
        Outcome outcome = Outcome::stay;
        // The first edit starts afresh; later ones resume, so storing or looking at the rate card
        // does not lose the place in the text.
        bool editing = true, resume = false;
        while (editing) {
            // Painted on each turn, in the editing colour.
            paint_description(kDescriptionAttribute);
            FieldEdit edit;
            edit.column = kDescriptionColumn;
            edit.row = static_cast<std::uint8_t>(description_row());
            edit.text =
                formats::field_bytes(session_.declaration.work_item, kGoodsItem.box31_description);
            edit.width = kDescriptionWidth;
            edit.lines = kDescriptionLines;
            edit.resume = resume;
            const FieldEditEnd end = host_.edit_field(edit);
            resume = true;
            // A mouse click that ended the edit is turned into a key here, so one switch serves
            // both.
            switch (common::key_of_edit(host_, end)) {
                case key::F2:
                    // F2 stores and stays in the text, while F4 below stores and goes back to the
                    // table.
                    session_.declaration.store_work_item();
                    break;
                case key::F4:
                    session_.declaration.store_work_item();
                    editing = false;
                    break;
                case key::F5:
                    show_rate_card(host_, session_.declaration.work_item);
                    break;
                case key::F1:
                    show_help(host_);
                    break;
                case key::F10:
                case key::Esc:
                    // F10 and Esc close the whole summary, not just the description, and do no
                    // storing of their own.
                    outcome = Outcome::close;
                    editing = false;
                    break;
                default:  // Enter and the rest go on inside the text
                    break;
            }
        }
        // Needed for F4, which returns to the table; when the summary closes, run() puts the
        // form's labels back after this.
        show_labels(host_, kTableLabels);
        return outcome;
    }

    FormEditor& editor_;
    EditorSession& session_;
    Host& host_;
    const Rect window_;
    // Must stay declared before view_, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    const int rows_;  // table rows shown at once
    const std::uint16_t item_before_;
    // The items, the current one under the cursor; every row is painted on every turn, as an
    // edit changes the totals and may change any item.
    common::ListView view_;
    int column_ = 0;  // the current cell's column among the editable ones
    // Set when the next edit of a cell is to go on where the last one stopped.
    bool resume_ = false;
};

// A new table key needs just a line here, plus its label in kTableLabels if it is to be shown.
// Each key stands once, as the first match is taken.
const Summary::TableKey Summary::kTableKeys[] = {
    {key::Enter, &Summary::next_column},
    {key::Tab, &Summary::next_column},
    {key::Right, &Summary::next_column},
    {key::ShiftTab, &Summary::previous_column},
    {key::Left, &Summary::previous_column},
    {key::Down, &Summary::item_down},
    {key::Up, &Summary::item_up},
    {key::PgDn, &Summary::page_down},
    {key::PgUp, &Summary::page_up},
    {key::F1, &Summary::help},
    {key::F3, &Summary::edit_description},
    {key::F5, &Summary::rate_card},
    {key::F6, &Summary::calculator},
    {key::F7, &Summary::calendar},
    {key::F8, &Summary::dos_shell},
    {key::F9, &Summary::show_item},
    {key::F10, &Summary::close},
    {key::Esc, &Summary::close},
};

Outcome Summary::act_on_key(key::Code k) {
    for (const auto& entry : kTableKeys)
        if (entry.key == k) return (this->*entry.act)();
    // The key itself is dropped; the edit goes on as if it had not been pressed.
    resume_ = true;  // any other key goes back into the cell
    return Outcome::stay;
}

}  // namespace

Rect goods_summary_window(std::uint16_t items) {
    // The window grows with the items up to five rows: 2 items give a height of 16, 5 or more give
    // 19.
    const int height = kRowsAroundTable + std::min<int>(kMostRows, items);
    // Centred in the 24 rows above the key line: height 19 gives top 2 and bottom 20, height 16
    // gives top 4 and bottom 19.
    const int top = (kRowsAboveKeyLine - height) / 2;
    return Rect{kLeft, static_cast<std::uint8_t>(top), kRight,
                static_cast<std::uint8_t>(top + height - 1)};
}

void show_goods_summary(FormEditor& editor) {
    if (editor.session.declaration.items.count() < 2) return;
    // The field's leave action may change the items (box 5) or their totals.
    editor.leave_field();
    // Asked again because leaving box 5 may just have cut the items down to one.
    if (editor.session.declaration.items.count() < 2) return;
    // Built only now, since the constructor takes its sizes from the item count that leaving the
    // field may have changed.
    Summary(editor).run();
}

}  // namespace gtd::editor
