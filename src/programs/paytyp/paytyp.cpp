#include "programs/paytyp/paytyp.hpp"

#include <array>

#include "formats/payment_table.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/launchers.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/program_files.hpp"
#include "kit/tool_keys.hpp"
#include "programs/paytyp/table.hpp"

namespace gtd::tools {

namespace {

using paytyp::Table;

constexpr auto kTitle = " ПЛАТЕЖИ ПО ТИПАМ ДЕКЛАРАЦИЙ "_cp;
constexpr auto kHelpTopic = "epla        "_cp;
constexpr auto kNoTable = " Нет таблицы платежей dat\\graf.dat: изменять нечего "_cp;
constexpr auto kNotSaved = " Ошибка записи таблицы платежей dat\\graf.dat "_cp;
constexpr common::KeyLabelRow kKeyLabels = {
    "Помощь"_cp, "Машина"_cp, "Календ"_cp, "Вычисл"_cp, "Norton"_cp,
    "Манжет"_cp, "MS-Win"_cp, "MS-DOS"_cp, "Сохран"_cp, "Выход "_cp,
};

constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kTableColourIndex = 0x09;
constexpr std::uint16_t kCurrentColourIndex = 0x29;

// The text window's lines start inside its frame: one row down, two columns in.
constexpr int kTextColumn = 2;
constexpr int kTextRow = 1;
// The current value is marked from the cell before it to the one after the blank behind it.
constexpr int kMarkBefore = 1;
constexpr int kMarkWidth = 5;
// A click selects the value it is on or up to two columns before; the area runs on to the
// window's right frame.
constexpr int kClickLead = 2;
constexpr int kValueSpacing = paytyp::kValueColumns[1] - paytyp::kValueColumns[0];

struct PaymentTypesEditor {
    Host& host;
    formats::PaymentIndex index;
    Table table;
    Host::Position window;
    std::uint8_t table_colour, current_colour;
    // The types' lines, shown whole in the text window; the cursor's line holds the current
    // value, which is marked.
    common::ListView view{table.types(), table.types(), common::Paging::cursor_only};
    int value = 0;
    // Where the previous key found the current value: editing goes on where it left off
    // when the key did not move it.
    int edited_line = -1, edited_value = -1;
    bool save = false;  // F9 ended the editing

    int text_left() const { return window.column + kTextColumn; }
    int row_of(int type_line) const {
        return window.row + kTextRow + paytyp::kHeaderLines + type_line;
    }
    int column_of(int v) const { return text_left() + paytyp::kValueColumns[v]; }

    int line() const { return view.cursor(); }
    void paint_mark(int type_line, std::uint8_t colour) {
        const int row = row_of(type_line);
        if (table.types() == 0 || row >= screen::kRows) return;
        for (int c = column_of(value) - kMarkBefore;
             c < column_of(value) - kMarkBefore + kMarkWidth; ++c)
            if (c < screen::kColumns) host.video().at(c, row).attr = colour;
    }
    void paint_current(std::uint8_t colour) { paint_mark(line(), colour); }
    void select(int new_line, int new_value) {
        paint_current(table_colour);
        view.set_cursor(new_line);
        value = new_value;
        view.invalidate();  // the old mark is gone already: the list only paints the new one
    }
    void switch_current() {
        table.switch_value(line(), value);
        host.video().put_chars(column_of(value), row_of(line()), table.value(line(), value));
    }
    void click(MouseState m);
};

void PaymentTypesEditor::click(MouseState m) {
    const int clicked_line = m.row - row_of(0);
    const int from = m.column - (column_of(0) - kClickLead);
    if (clicked_line < 0 || clicked_line >= table.types()) return;
    if (from < 0 || m.column > text_left() + paytyp::kLineWidth + 1) return;
    const int clicked_value = from / kValueSpacing;
    if (clicked_line == line() && clicked_value == value)
        switch_current();
    else
        select(clicked_line, clicked_value);
}

using common::Step;
using common::Tool;
constexpr common::KeyAction<PaymentTypesEditor> kKeys[] = {
    {key::Tab,
     [](PaymentTypesEditor& s) {
         s.select(s.line(), (s.value + 1) % paytyp::kValueCount);
         return Step::go_on;
     }},
    {key::ShiftTab,
     [](PaymentTypesEditor& s) {
         s.select(s.line(), (s.value + paytyp::kValueCount - 1) % paytyp::kValueCount);
         return Step::go_on;
     }},
    {key::F1, common::show_help<kHelpTopic>},
    {key::F5,
     [](PaymentTypesEditor& s) {
         common::run_outside_command(s.host);
         return Step::go_on;
     }},
    {key::F6,
     [](PaymentTypesEditor& s) {
         s.host.run_program(common::program_file::notepad);
         return Step::go_on;
     }},
    {key::F7, common::start_tool<Tool::windows>},
    {key::F8, common::start_tool<Tool::dos_shell>},
    {key::F9,
     [](PaymentTypesEditor& s) {
         s.save = true;
         return Step::end;
     }},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

// What the operator does next: the key that ended the editing of the current value, a click
// taken by the mouse policy (one in the table selects or switches a value). An empty table has
// nothing to edit, so its keys come straight from the keyboard.
key::Code next_key(PaymentTypesEditor& s) {
    const bool resume = s.line() == s.edited_line && s.value == s.edited_value;
    s.edited_line = s.line();
    s.edited_value = s.value;
    auto in_table = [&s](const MouseState& m) {
        s.click(m);
        return key::Code{0};
    };
    if (s.table.types() == 0) return common::read_key_or_click(s.host, in_table);
    s.paint_current(s.current_colour);
    const FieldEditEnd end =
        s.host.edit_field(FieldEdit{.column = static_cast<std::uint8_t>(s.column_of(s.value)),
                                    .row = static_cast<std::uint8_t>(s.row_of(s.line())),
                                    .text = s.table.value(s.line(), s.value),
                                    .width = paytyp::kValueWidth,
                                    .resume = resume});
    return common::key_of_edit(s.host, end, in_table);
}

}  // namespace

int paytyp_main(Host& host) {
    if (auto checked = common::check_host(host, kPaytypName); checked != common::kExitNormal)
        return checked;
    dos::Files& files = host.dos().files;
    auto index = formats::load_payment_index(files);
    if (!index.ok()) {
        host.message(kNoTable);
        return common::kExitNormal;
    }
    common::set_key_labels(host, kKeyLabels);

    Table table(index.value);
    const std::uint8_t table_colour = host.colour(kColourGroup, kTableColourIndex);
    Host::Position window = host.text_window_at(table.text(), table_colour);
    host.title_window(kTitle);
    PaymentTypesEditor session{
        host,   index.value,  std::move(table),
        window, table_colour, host.colour(kColourGroup, kCurrentColourIndex)};

    // The lines stand in the text window already: an arrow only moves the mark, which the
    // edit of each value paints again.
    const common::ListPainter painter = common::painter_of_mark([&session](int line, bool on) {
        session.paint_mark(line, on ? session.current_colour : session.table_colour);
    });
    common::run_list(
        session.view, common::kArrows, painter, kKeys, session,
        [&session] { return next_key(session); },
        common::run_tools<common::kStandardTools, PaymentTypesEditor>);
    if (session.save) {
        session.table.store_flags(session.index);
        if (formats::save_payment_index(files, session.index) != dos::error::none)
            host.message(kNotSaved);
    }
    host.close_window();
    return common::kExitNormal;
}

}  // namespace gtd::tools
