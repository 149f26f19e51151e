/*
 * Turns a key or mouse click into a step of the declaration list. handle_key looks the key up in
 * one table and calls its action, which works on the shared ListSession and answers with
 * ListEnd::none to go on or with the reason to end. Entries count from 1: s.first is the one in
 * the top row, s.current the one the operator stands on. Clicks arrive as a key code of their own,
 * and a click on the key bar comes back through handle_key as the key it stands for.
 */
#include "docs/dolist_keys.hpp"

#include <algorithm>
#include <array>

#include "docs/dolist_report.hpp"
#include "docs/dolist_rows.hpp"
#include "common/launchers.hpp"
#include "common/program_files.hpp"

namespace gtd::docs {

namespace {

constexpr auto kHelpTopic = "dolistl     "_cp;
constexpr auto kNomenclaturePath = "dat\\code.esd"_cp;

ListEnd go_on_unless_failed(bool done) {
    return done ? ListEnd::none : ListEnd::fatal;
}

// With 10 rows and s.first at 3 this is 12; in a short list it can lie beyond the last entry.
int last_table_entry(const ListSession& s) {
    return s.first + s.window.table_rows() - 1;
}

ListEnd redraw_from(ListSession& s, int first) {
    s.first = static_cast<std::uint16_t>(first);
    return go_on_unless_failed(redraw_table(s));
}

ListEnd move_down(ListSession& s) {
    if (s.current >= s.count()) return ListEnd::none;
    // Has to run before s.current changes, since it works on the entry being left.
    leave_current(s);
    // On the bottom row the table scrolls and only the new entry is drawn: with 10 rows, first 1
    // and current 10 become 2 and 11.
    if (s.current == last_table_entry(s)) {
        scroll_table_up(s);
        ++s.first;
        ++s.current;
        if (!draw_row(s, s.current)) return ListEnd::fatal;
    } else {
        ++s.current;
    }
    return go_on_unless_failed(show_current(s));
}

ListEnd move_up(ListSession& s) {
    if (s.current <= 1) return ListEnd::none;
    leave_current(s);
    if (s.current == s.first) {
        scroll_table_down(s);
        --s.first;
        --s.current;
        if (!draw_row(s, s.current)) return ListEnd::fatal;
    } else {
        --s.current;
    }
    return go_on_unless_failed(show_current(s));
}

ListEnd page_down(ListSession& s) {
    if (s.first + kTableRows > s.count()) return ListEnd::none;
    // The last page is kept full. With 10 rows and 25 entries s.first goes from 1 to 11 to 16, and
    // there the test above stops it.
    return redraw_from(s, std::min(s.first + kTableRows, s.count() - (kTableRows - 1)));
}

ListEnd page_up(ListSession& s) {
    if (s.first <= 1) return ListEnd::none;
    // With 10 rows, 16 goes to 6 and 6 goes to 1, never below.
    return redraw_from(s, s.first > kTableRows ? s.first - kTableRows : 1);
}

ListEnd last_page(ListSession& s) {
    // Below 1 when the list is shorter than a page, so the count is tested before this is used.
    const int last_first = s.count() - (kTableRows - 1);
    if (s.count() <= kTableRows || s.first == last_first) return ListEnd::none;
    return redraw_from(s, last_first);
}

ListEnd first_page(ListSession& s) {
    if (s.first <= 1) return ListEnd::none;
    return redraw_from(s, 1);
}

// Marks or unmarks the current declaration and moves on; a mark the full list cannot take
// leaves everything as it was.
ListEnd toggle_mark(ListSession& s) {
    if (!s.request.several || !s.selection.toggle(s.number(s.current))) return ListEnd::none;
    // The move is queued as a key press, so the row is shown with its new mark first and move_down
    // runs when that key is handled.
    s.host.push_key(key::Down);
    return go_on_unless_failed(show_current(s));
}

ListEnd choose(ListSession&) {
    return ListEnd::chosen;
}

ListEnd cancel(ListSession&) {
    return ListEnd::cancelled;
}

ListEnd help(ListSession& s) {
    s.host.help(kHelpTopic);
    return ListEnd::none;
}

// Another program or a host tool ran: the list stays as it was, but the declaration files may
// have changed meanwhile, so they are read again when shown next.
ListEnd after_tool(ListSession& s) {
    s.fields.forget();
    return ListEnd::none;
}

ListEnd typewriter(ListSession& s) {
    s.host.typewriter();
    return after_tool(s);
}

ListEnd calendar(ListSession& s) {
    common::launch_calendar(s.host);
    return after_tool(s);
}

ListEnd calculator(ListSession& s) {
    s.host.calculator();
    return after_tool(s);
}

ListEnd nomenclature(ListSession& s) {
    common::launch_nomenclature_browser(s.host, kNomenclaturePath);
    return after_tool(s);
}

ListEnd notepad(ListSession& s) {
    s.host.run_program(common::program_file::notepad);
    return after_tool(s);
}

ListEnd law_texts(ListSession& s) {
    s.host.run_program(common::program_file::law_texts);
    return after_tool(s);
}

ListEnd dos_shell(ListSession& s) {
    s.host.dos_shell();
    return after_tool(s);
}

ListEnd report(ListSession& s) {
    // A printer that is not ready also counts as done, so the list simply goes on.
    return go_on_unless_failed(print_report(s));
}

struct KeyAction {
    key::Code key;
    ListEnd (*act)(ListSession&);
};
// The size must equal the number of rows: a spare entry would hold key 0 and a null action, and
// handle_key would call it for code 0.
constexpr std::array<KeyAction, 20> kKeyActions = {{
    {key::Down, move_down},
    {key::Up, move_up},
    {key::PgDn, page_down},
    {key::PgUp, page_up},
    {key::CtrlPgDn, last_page},
    {key::CtrlPgUp, first_page},
    {key::Space, toggle_mark},
    {key::Enter, choose},
    {key::Esc, cancel},
    {key::F10, cancel},
    {key::F1, help},
    {key::F2, typewriter},
    {key::F3, calendar},
    {key::F4, calculator},
    {key::F5, nomenclature},
    {key::F6, notepad},
    {key::F7, law_texts},
    {key::F8, dos_shell},
    {key::F9, report},
    {kMouseClick, handle_click},
}};

}  // namespace

ListEnd handle_key(ListSession& s, key::Code k) {
    auto action = std::find_if(kKeyActions.begin(), kKeyActions.end(),
                               [k](const KeyAction& a) { return a.key == k; });
    return action == kKeyActions.end() ? ListEnd::none : action->act(s);
}

ListEnd handle_click(ListSession& s) {
    const MouseState click = s.host.mouse();
    if (click.buttons == 0) return ListEnd::none;
    // The right button, or two buttons together, cancels.
    if (click.buttons != mouse_button::left) return ListEnd::cancelled;
    if (click.row == screen::kRows - 1) {
        const key::Code k = s.host.key_bar_click();
        // A click code from the key bar is dropped, as handle_key would send it straight back
        // here.
        return k == 0 || k == kMouseClick ? ListEnd::none : handle_key(s, k);
    }
    const Rect frame = s.window.frame;
    // The ends of the right border page the list: top corner up, bottom corner down.
    if (click.column == frame.right) {
        if (click.row == frame.top) return page_up(s);
        if (click.row == frame.bottom) return page_down(s);
        return ListEnd::none;
    }
    if (click.column < frame.left + 1 || click.column > frame.right) return ListEnd::none;
    if (click.row < s.window.table_top() || click.row > s.window.table_bottom())
        return ListEnd::none;
    // With the table's top at row 5 and s.first at 11, a click on row 7 means entry 13.
    const int entry = s.first + (click.row - s.window.table_top());
    // A click on the entry already current chooses it; a click on another one only moves there.
    if (entry == s.current) return ListEnd::chosen;
    if (entry > s.count()) return ListEnd::none;
    leave_current(s);
    s.current = static_cast<std::uint16_t>(entry);
    return go_on_unless_failed(show_current(s));
}

}  // namespace gtd::docs
