#include "tools/paytyp.hpp"

#include <array>
#include <optional>

#include "formats/payment_table.hpp"
#include "common/exit_code.hpp"
#include "common/host_check.hpp"
#include "common/launchers.hpp"
#include "common/program_files.hpp"
#include "tools/paytyp_table.hpp"

namespace gtd::tools {

namespace {

using paytyp::Table;

constexpr auto kTitle = " ПЛАТЕЖИ ПО ТИПАМ ДЕКЛАРАЦИЙ "_cp;
constexpr auto kHelpTopic = "epla        "_cp;
constexpr auto kNoTable = " Нет таблицы платежей dat\\graf.dat: изменять нечего "_cp;
constexpr auto kNotSaved = " Ошибка записи таблицы платежей dat\\graf.dat "_cp;
constexpr std::array<std::array<std::uint8_t, 6>, 10> kKeyLabels = {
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
constexpr int kKeyBarRow = screen::kRows - 1;

struct Session {
    Host& host;
    formats::PaymentIndex index;
    Table table;
    Host::Position window;
    std::uint8_t table_colour, current_colour;
    int line = 0, value = 0;

    int text_left() const { return window.column + kTextColumn; }
    int row_of(int type_line) const {
        return window.row + kTextRow + paytyp::kHeaderLines + type_line;
    }
    int column_of(int v) const { return text_left() + paytyp::kValueColumns[v]; }

    void paint_current(std::uint8_t colour) {
        const int row = row_of(line);
        if (table.types() == 0 || row >= screen::kRows) return;
        for (int c = column_of(value) - kMarkBefore;
             c < column_of(value) - kMarkBefore + kMarkWidth; ++c)
            if (c < screen::kColumns) host.video().at(c, row).attr = colour;
    }
    void select(int new_line, int new_value) {
        paint_current(table_colour);
        line = new_line;
        value = new_value;
    }
    void switch_current() {
        table.switch_value(line, value);
        host.video().put_chars(column_of(value), row_of(line), table.value(line, value));
    }
    void click(MouseState m);
};

void Session::click(MouseState m) {
    const int clicked_line = m.row - row_of(0);
    const int from = m.column - (column_of(0) - kClickLead);
    if (clicked_line < 0 || clicked_line >= table.types()) return;
    if (from < 0 || m.column > text_left() + paytyp::kLineWidth + 1) return;
    const int clicked_value = from / kValueSpacing;
    if (clicked_line == line && clicked_value == value)
        switch_current();
    else
        select(clicked_line, clicked_value);
}

// Keys that move the current value.
struct MoveKey {
    key::Code key;
    void (*run)(Session&);
};
constexpr MoveKey kMoveKeys[] = {
    {key::Down,
     [](Session& s) {
         if (s.line + 1 < s.table.types()) s.select(s.line + 1, s.value);
     }},
    {key::Up,
     [](Session& s) {
         if (s.line > 0) s.select(s.line - 1, s.value);
     }},
    {key::Tab, [](Session& s) { s.select(s.line, (s.value + 1) % paytyp::kValueCount); }},
    {key::ShiftTab,
     [](Session& s) {
         s.select(s.line, (s.value + paytyp::kValueCount - 1) % paytyp::kValueCount);
     }},
};

// The host's tools and the programs started from the table.
struct ToolKey {
    key::Code key;
    void (*run)(Host&);
};
constexpr ToolKey kToolKeys[] = {
    {key::F1, [](Host& h) { h.help(kHelpTopic); }},
    {key::F2, [](Host& h) { h.typewriter(); }},
    {key::F3, [](Host& h) { h.calendar(); }},
    {key::F4, [](Host& h) { h.calculator(); }},
    {key::F5, [](Host& h) { common::run_outside_command(h); }},
    {key::F6, [](Host& h) { h.run_program(common::program_file::notepad); }},
    {key::F7, [](Host& h) { h.windows(); }},
    {key::F8, [](Host& h) { h.dos_shell(); }},
};

enum class Ending { save, leave };

// What the operator does next: the key that ended the editing of the current value, a click
// on the key bar as its key, or 0 after a click in the table (already dealt with). An empty
// table has nothing to edit, so its keys come straight from the keyboard.
key::Code next_key(Session& s, bool resume) {
    FieldEditEnd end;
    if (s.table.types() == 0) {
        end.key = s.host.read_key();
        end.mouse = end.key == kMouseClick;
    } else {
        s.paint_current(s.current_colour);
        end = s.host.edit_field(FieldEdit{static_cast<std::uint8_t>(s.column_of(s.value)),
                                          static_cast<std::uint8_t>(s.row_of(s.line)),
                                          s.table.value(s.line, s.value), paytyp::kValueWidth, 1,
                                          false, resume});
    }
    if (!end.mouse) return end.key;
    MouseState m = s.host.mouse();
    if (m.row == kKeyBarRow) return s.host.key_bar_click();
    s.click(m);
    return 0;
}

Ending run_table(Session& s) {
    for (bool resume = false;;) {
        const int line = s.line, value = s.value;
        const key::Code k = next_key(s, resume);
        if (k == key::F9) return Ending::save;
        if (k == key::Esc || k == key::F10) return Ending::leave;
        for (const MoveKey& move : kMoveKeys)
            if (move.key == k) move.run(s);
        for (const ToolKey& tool : kToolKeys)
            if (tool.key == k) tool.run(s.host);
        // Keys that do nothing here leave the cursor where it was in the value.
        resume = line == s.line && value == s.value;
    }
}

}  // namespace

int paytyp_main(Host& host) {
    if (auto checked = common::check_host(host, *common::host_version_request(kPaytypName));
        checked != common::kExitNormal)
        return checked;
    dos::Files& files = host.dos().files;
    std::optional<formats::PaymentIndex> index = formats::load_payment_index(files);
    if (!index) {
        host.message(kNoTable);
        return common::kExitNormal;
    }
    for (int n = 0; n < static_cast<int>(kKeyLabels.size()); ++n)
        host.set_key_label(n + 1, kKeyLabels[static_cast<std::size_t>(n)]);

    Table table(*index);
    const std::uint8_t table_colour = host.colour(kColourGroup, kTableColourIndex);
    Host::Position window = host.text_window_at(table.text(), table_colour);
    host.title_window(kTitle);
    Session session{host,   *index,       std::move(table),
                    window, table_colour, host.colour(kColourGroup, kCurrentColourIndex)};

    if (run_table(session) == Ending::save) {
        session.table.store_flags(session.index);
        if (formats::save_payment_index(files, session.index) != dos::error::none)
            host.message(kNotSaved);
    }
    host.close_window();
    return common::kExitNormal;
}

}  // namespace gtd::tools
