#include "programs/dolist/keys.hpp"

#include <algorithm>
#include <array>

#include "kit/key_loop.hpp"
#include "kit/launchers.hpp"
#include "kit/list_view.hpp"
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

// One run of the list: its session, its rows (entry e is the session's entry e + 1) and how
// it ended.
struct ListRun {
    ListSession& s;
    common::ListView view;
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

constexpr common::ListMove kMoves[] = {
    {key::Down, &common::ListView::down},          {key::Up, &common::ListView::up},
    {key::PgDn, &common::ListView::page_down},     {key::PgUp, &common::ListView::page_up},
    {key::CtrlPgDn, &common::ListView::last_page}, {key::CtrlPgUp, &common::ListView::first_page},
};

constexpr common::KeyAction<ListRun> kKeyActions[] = {
    {key::Space, run<toggle_mark>}, {key::Enter, run<choose>},  {key::Esc, run<cancel>},
    {key::F10, run<cancel>},        {key::F1, run<help>},       {key::F2, run<typewriter>},
    {key::F3, run<calendar>},       {key::F4, run<calculator>}, {key::F5, run<nomenclature>},
    {key::F6, run<notepad>},        {key::F7, run<law_texts>},  {key::F8, run<dos_shell>},
    {key::F9, run<report>},
};

// A click in the window: the arrows of the right frame page, a click on the current row
// chooses it, one on another row makes that one current.
key::Code clicked_key(ListRun& r, const MouseState& click) {
    ListSession& s = r.s;
    const Rect frame = s.window.frame;
    if (click.column == frame.right) return common::border_key(frame, click);
    if (click.column < frame.left + 1 || click.column > frame.right) return 0;
    if (click.row < s.window.table_top() || click.row > s.window.table_bottom()) return 0;
    const int entry = r.view.entry_at(click.row - s.window.table_top());
    if (entry < 0) return 0;
    if (entry == r.view.cursor()) return key::Enter;
    r.view.set_cursor(entry);
    return 0;
}

// The session's top entry and cursor as the row being drawn shows them: the table's routines
// place an entry by them.
void place(ListSession& s, int entry, int shown) {
    s.first = static_cast<std::uint16_t>(entry + 1 - shown);
}
void place_cursor(ListSession& s, int entry, int shown) {
    place(s, entry, shown);
    s.current = static_cast<std::uint16_t>(entry + 1);
}

common::ListPainter table_painter(ListSession& s) {
    common::ListPainter p;
    p.row = [&s](int entry, int shown) {
        place(s, entry, shown);
        return draw_row(s, static_cast<std::uint16_t>(entry + 1));
    };
    p.cursor = [&s](int entry, int shown) {
        place_cursor(s, entry, shown);
        return show_current(s);
    };
    p.leave = [&s](int entry, int shown) {
        place_cursor(s, entry, shown);
        leave_current(s);
    };
    p.scroll = [&s](int by) { by > 0 ? scroll_table_up(s) : scroll_table_down(s); };
    p.clear = [&s] { clear_table(s); };
    return p;
}

}  // namespace

ListEnd run_list(ListSession& s) {
    ListRun r{s, common::ListView(s.count(), s.window.table_rows(), common::Paging::stop_at_ends)};
    const bool drawn = common::run_list(r.view, kMoves, table_painter(s), kKeyActions, r, [&r] {
        return common::read_key_or_click(r.s.host,
                                         [&r](const MouseState& m) { return clicked_key(r, m); });
    });
    return drawn ? r.end : ListEnd::fatal;
}

}  // namespace gtd::docs
