#include "programs/lawbk/lawbk.hpp"

#include <algorithm>

#include "formats/scramble.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "platform/dos/file.hpp"
#include "programs/lawbk/session.hpp"

namespace gtd::tools {

namespace {

using common::Step;
using lawbk::LawBook;

// A page shows four acts, each as a block of its first five lines.
constexpr int kPageActs = 4;
constexpr int kBlockRows = static_cast<int>(formats::kLawTitleLines);
constexpr int kBlockWidth = lawbk::kTextRight - lawbk::kTextColumn + 1;  // 67 cells

bool act_opens(dos::Files& files, int act) {
    auto opened = dos::File::open(files, formats::law_file_path(act), dos::OpenMode::read);
    if (!opened.ok()) return false;
    return true;
}

int count_acts(dos::Files& files) {
    int count = 0;
    while (count < formats::kLastLawNumber && act_opens(files, count + 1)) ++count;
    return count;
}

// The first five lines of an act, descrambled; false when it does not open.
bool read_title(dos::Files& files, int act,
                std::array<std::uint8_t, formats::kLawTitleSize>& title) {
    auto opened = dos::File::open(files, formats::law_file_path(act), dos::OpenMode::read);
    if (!opened.ok()) return false;
    auto got = opened.value.read(title);
    formats::descramble(std::span(title).first(got.ok() ? got.value : 0));
    return true;
}

void paint_block(LawBook& s, int act, std::uint8_t colour) {
    if (act < s.first || act > s.count || act >= s.first + kPageActs) return;
    const int top = lawbk::kTextRow + (act - s.first) * kBlockRows;
    for (int row = top; row < top + kBlockRows; ++row)
        for (int column = lawbk::kTextColumn; column < lawbk::kTextColumn + kBlockWidth; ++column)
            s.host.video().at(column, row).attr = colour;
}

// The list of acts: entry e is act e + 1. The session's first and current acts follow what
// is drawn (the reader and the common keys read them).
struct LawList {
    LawBook& s;
    common::ListView view;
    common::ListPainter painter;
};

void place(LawBook& s, int entry, int shown) {
    s.first = entry + 1 - shown;
}

// An act's block; an act that no longer opens lowers the count to the acts before it, and
// the page is then drawn again where the acts that are left allow.
bool draw_block(LawBook& s, int entry, int shown) {
    place(s, entry, shown);
    std::array<std::uint8_t, formats::kLawTitleSize> title;
    title.fill(' ');
    if (!read_title(s.host.dos().files, entry + 1, title)) {
        s.count = entry;
        return false;
    }
    const int top = lawbk::kTextRow + shown * kBlockRows;
    for (int line = 0; line < kBlockRows; ++line)
        lawbk::show_line(s, top + line, formats::law_line(title, static_cast<std::size_t>(line)));
    return true;
}

common::ListPainter block_painter(LawBook& s) {
    common::ListPainter p;
    p.clear = [&s] { lawbk::clear_text_area(s); };
    p.row = [&s](int entry, int shown) { return draw_block(s, entry, shown); };
    p.cursor = [&s](int entry, int shown) {
        place(s, entry, shown);
        s.current = entry + 1;
        paint_block(s, s.current, lawbk::kCurrentColour);
        return true;
    };
    p.leave = [&s](int entry, int shown) {
        place(s, entry, shown);
        paint_block(s, entry + 1, s.colour);
    };
    p.recount = [&s] { return s.count; };
    return p;
}

void open_reader(LawList& l) {
    if (l.s.count == 0) return;
    lawbk::read_act(l.s);
    l.view.invalidate();
}

constexpr common::KeyAction<LawList> kListKeys[] = {
    {key::Enter,
     [](LawList& l) {
         open_reader(l);
         return Step::go_on;
     }},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

// A click in the window: the key it stands for, or 0 once it has been dealt with here.
key::Code click(LawList& l, const MouseState& m) {
    if (m.column == lawbk::kWindow.right) return common::border_key(lawbk::kWindow, m);
    if (m.row < lawbk::kTextRow || m.row >= lawbk::kTextRow + lawbk::kTextRows) return 0;
    if (m.column < lawbk::kTextColumn || m.column > lawbk::kTextRight) return 0;
    const int entry = l.view.entry_at((m.row - lawbk::kTextRow) / kBlockRows);
    if (entry < 0) return 0;
    l.view.set_cursor(entry);
    l.view.redraw(l.painter);
    open_reader(l);
    return 0;
}

void run_list(LawBook& s) {
    LawList l{s, common::ListView(s.count, kPageActs, common::Paging::stop_at_ends),
              block_painter(s)};
    common::run_list(
        l.view, common::kArrowsAndPages, l.painter, kListKeys, l,
        [&l] {
            return common::read_key_or_click(l.s.host,
                                             [&l](const MouseState& m) { return click(l, m); });
        },
        [](LawList& l, key::Code k) { return lawbk::run_common_key(l.s, k); });
}

}  // namespace

int lawbk_main(Host& host) {
    if (auto checked = common::check_host(host, kLawbkName); checked != common::kExitNormal)
        return checked;
    host.reset_key_bar();
    host.save_key_labels();
    host.clear_key_labels();

    host.open_window(lawbk::kWindow);
    const std::uint8_t colour = host.colour(lawbk::kColourGroup, lawbk::kWindowColourIndex);
    host.frame_window(lawbk::kWindow, colour);
    host.shadow_window();
    common::set_key_labels(host, lawbk::kKeyLabels);

    LawBook session{host, colour, count_acts(host.dos().files)};
    host.title_window(lawbk::kTitle);
    run_list(session);

    host.restore_key_labels();
    host.close_window();
    return common::kExitNormal;
}

}  // namespace gtd::tools
