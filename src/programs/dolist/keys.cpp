#include "programs/dolist/keys.hpp"

#include <algorithm>
#include <array>

#include "kit/key_loop.hpp"
#include "kit/launchers.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/program_files.hpp"
#include "kit/tool_keys.hpp"
#include "programs/dolist/report.hpp"
#include "programs/dolist/rows.hpp"

namespace gtd::docs {

namespace {

constexpr auto kHelpTopic = "dolistl     "_cp;
constexpr auto kNomenclaturePath = "dat\\code.esd"_cp;

ListEnd go_on_unless_failed(bool done) {
    return done ? ListEnd::none : ListEnd::fatal;
}

int last_table_entry(const ListSession& s) {
    return s.first + s.window.table_rows() - 1;
}

ListEnd redraw_from(ListSession& s, int first) {
    s.first = static_cast<std::uint16_t>(first);
    return go_on_unless_failed(redraw_table(s));
}

ListEnd move_down(ListSession& s) {
    if (s.current >= s.count()) return ListEnd::none;
    leave_current(s);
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
    return redraw_from(s, std::min(s.first + kTableRows, s.count() - (kTableRows - 1)));
}

ListEnd page_up(ListSession& s) {
    if (s.first <= 1) return ListEnd::none;
    return redraw_from(s, s.first > kTableRows ? s.first - kTableRows : 1);
}

ListEnd last_page(ListSession& s) {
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
    common::run_tool(s.host, common::Tool::typewriter);
    return after_tool(s);
}

ListEnd calendar(ListSession& s) {
    common::launch_calendar(s.host);
    return after_tool(s);
}

ListEnd calculator(ListSession& s) {
    common::run_tool(s.host, common::Tool::calculator);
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
    common::run_tool(s.host, common::Tool::dos_shell);
    return after_tool(s);
}

ListEnd report(ListSession& s) {
    return go_on_unless_failed(print_report(s));
}

// One run of the list: its session and how it ended.
struct ListRun {
    ListSession& s;
    ListEnd end = ListEnd::none;
};

using common::Step;

Step went_on_unless_ended(const ListRun& r) {
    return r.end == ListEnd::none ? Step::go_on : Step::end;
}

template <ListEnd (*Action)(ListSession&)>
Step run(ListRun& r) {
    r.end = Action(r.s);
    return went_on_unless_ended(r);
}

constexpr common::KeyAction<ListRun> kKeyActions[] = {
    {key::Down, run<move_down>},
    {key::Up, run<move_up>},
    {key::PgDn, run<page_down>},
    {key::PgUp, run<page_up>},
    {key::CtrlPgDn, run<last_page>},
    {key::CtrlPgUp, run<first_page>},
    {key::Space, run<toggle_mark>},
    {key::Enter, run<choose>},
    {key::Esc, run<cancel>},
    {key::F10, run<cancel>},
    {key::F1, run<help>},
    {key::F2, run<typewriter>},
    {key::F3, run<calendar>},
    {key::F4, run<calculator>},
    {key::F5, run<nomenclature>},
    {key::F6, run<notepad>},
    {key::F7, run<law_texts>},
    {key::F8, run<dos_shell>},
    {key::F9, run<report>},
};

// A click in the window: the arrows of the right frame page, a click on the current row
// chooses it, one on another row makes that one current.
key::Code clicked_key(ListRun& r, const MouseState& click) {
    ListSession& s = r.s;
    const Rect frame = s.window.frame;
    if (click.column == frame.right) {
        if (click.row == frame.top) return key::PgUp;
        if (click.row == frame.bottom) return key::PgDn;
        return 0;
    }
    if (click.column < frame.left + 1 || click.column > frame.right) return 0;
    if (click.row < s.window.table_top() || click.row > s.window.table_bottom()) return 0;
    const int entry = s.first + (click.row - s.window.table_top());
    if (entry == s.current) return key::Enter;
    if (entry > s.count()) return 0;
    leave_current(s);
    s.current = static_cast<std::uint16_t>(entry);
    r.end = go_on_unless_failed(show_current(s));
    return 0;
}

}  // namespace

ListEnd run_list(ListSession& s) {
    ListRun r{s};
    common::run_key_loop(
        kKeyActions, r,
        [&r] {
            return common::read_key_or_click(
                r.s.host, [&r](const MouseState& m) { return clicked_key(r, m); });
        },
        [](ListRun& r, key::Code) { return went_on_unless_ended(r); });
    return r.end;
}

}  // namespace gtd::docs
