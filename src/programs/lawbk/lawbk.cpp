#include "programs/lawbk/lawbk.hpp"

#include <algorithm>

#include "formats/scramble.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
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

// An act that no longer opens lowers the count to the acts before it; the page is then drawn
// again where the acts that are left allow.
void draw_page(LawBook& s) {
    for (;;) {
        lawbk::clear_text_area(s);
        bool complete = true;
        for (int act = s.first; act < s.first + kPageActs && act <= s.count; ++act) {
            std::array<std::uint8_t, formats::kLawTitleSize> title;
            title.fill(' ');
            if (!read_title(s.host.dos().files, act, title)) {
                s.count = act - 1;
                complete = false;
                break;
            }
            const int top = lawbk::kTextRow + (act - s.first) * kBlockRows;
            for (int line = 0; line < kBlockRows; ++line)
                lawbk::show_line(s, top + line,
                                 formats::law_line(title, static_cast<std::size_t>(line)));
        }
        if (complete || s.first <= std::max(s.count, 1)) break;
        s.first = std::max(1, s.count - (kPageActs - 1));
    }
    s.current = std::clamp(s.current, s.first, std::max(s.first, s.count));
    paint_block(s, s.current, lawbk::kCurrentColour);
}

void move_mark(LawBook& s, int act) {
    paint_block(s, s.current, s.colour);
    s.current = act;
    paint_block(s, s.current, lawbk::kCurrentColour);
}

void open_reader(LawBook& s) {
    if (s.count == 0) return;
    lawbk::read_act(s);
    draw_page(s);
}

constexpr common::KeyAction<LawBook> kListKeys[] = {
    {key::Down,
     [](LawBook& s) {
         if (s.current >= s.count) return Step::go_on;
         if (s.current - s.first < kPageActs - 1) {
             move_mark(s, s.current + 1);
             return Step::go_on;
         }
         ++s.first;
         ++s.current;
         draw_page(s);
         return Step::go_on;
     }},
    {key::Up,
     [](LawBook& s) {
         if (s.current <= 1) return Step::go_on;
         if (s.current > s.first) {
             move_mark(s, s.current - 1);
             return Step::go_on;
         }
         --s.first;
         --s.current;
         draw_page(s);
         return Step::go_on;
     }},
    {key::PgDn,
     [](LawBook& s) {
         if (s.first + kPageActs > s.count) return Step::go_on;
         s.first = s.current = std::min(s.first + kPageActs, s.count - (kPageActs - 1));
         draw_page(s);
         return Step::go_on;
     }},
    {key::PgUp,
     [](LawBook& s) {
         if (s.first <= 1) return Step::go_on;
         s.first = s.current = s.first <= kPageActs ? 1 : s.first - kPageActs;
         draw_page(s);
         return Step::go_on;
     }},
    {key::Enter,
     [](LawBook& s) {
         open_reader(s);
         return Step::go_on;
     }},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

// A click in the window: the key it stands for, or 0 once it has been dealt with here.
key::Code click(LawBook& s, const MouseState& m) {
    if (m.column == lawbk::kWindow.right) {
        if (m.row == lawbk::kWindow.top) return key::PgUp;
        if (m.row == lawbk::kWindow.bottom) return key::PgDn;
        return 0;
    }
    if (m.row < lawbk::kTextRow || m.row >= lawbk::kTextRow + lawbk::kTextRows) return 0;
    if (m.column < lawbk::kTextColumn || m.column > lawbk::kTextRight) return 0;
    const int act = s.first + (m.row - lawbk::kTextRow) / kBlockRows;
    if (act > s.count) return 0;
    move_mark(s, act);
    open_reader(s);
    return 0;
}

void run_list(LawBook& s) {
    common::run_key_loop(
        kListKeys, s,
        [&s] {
            return common::read_key_or_click(s.host,
                                             [&s](const MouseState& m) { return click(s, m); });
        },
        lawbk::run_common_key);
}

}  // namespace

int lawbk_main(Host& host) {
    if (auto checked = common::check_host(host, *common::host_version_request(kLawbkName));
        checked != common::kExitNormal)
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
    draw_page(session);
    run_list(session);

    host.restore_key_labels();
    host.close_window();
    return common::kExitNormal;
}

}  // namespace gtd::tools
