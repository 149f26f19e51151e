#include "programs/colors/window.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/tool_keys.hpp"
#include "programs/colors/common.hpp"

namespace gtd::tools::colors {

namespace {

using common::Step;

constexpr std::string_view kColourTable = "dat\\eva.pal";
constexpr std::string_view kElementList = "dat\\eva.dat";

constexpr auto kTitle = " НАСТРОЙКА ЦВЕТА ОКОН "_cp;
constexpr auto kHelpTopic = "edicolor    "_cp;
constexpr auto kBackgroundIs = "Цвет фона: "_cp;
constexpr auto kForegroundIs = "Цвет символа: "_cp;
constexpr common::KeyLabelRow kKeyLabels = {
    "Помощь"_cp, "Фон   "_cp, "Символ"_cp, "Цвета "_cp, "Календ"_cp,
    "MS-Win"_cp, "Поиск "_cp, "MS-DOS"_cp, "Сохран"_cp, "Выход "_cp,
};
constexpr std::uint16_t kWindowColourIndex = 0x03;

constexpr Rect kWindow{21, 6, 57, 17};
constexpr int kShownRows = kWindow.height() - 2;
constexpr int kFirstRow = kWindow.top + 1;
// A row: a blank, the caption, a blank, then "BB/FF" in the element's own attribute; the
// current row is marked over the blank and the caption.
constexpr int kMarkColumn = kWindow.left + 1;
constexpr int kCaptionColumn = kMarkColumn + 1;
constexpr int kNumbersColumn = kCaptionColumn + static_cast<int>(kCaptionWidth) + 1;
constexpr int kMarkWidth = static_cast<int>(kCaptionWidth) + 1;
constexpr std::uint8_t kCurrentAttribute = 0xF0;
static_assert(kNumbersColumn + 5 < kWindow.right);

constexpr int kLast = static_cast<int>(kWindowElements) - 1;
constexpr std::uint8_t kNextBackground = 0x10;

struct WindowColourEditor {
    Host& host;
    std::array<std::uint8_t, kWindowElements> colours{};
    std::vector<std::uint8_t> elements =
        std::vector<std::uint8_t>(kWindowElements * kElementRecordSize, ' ');
    std::uint8_t window_colour = 0;
    common::ListView list{static_cast<int>(kWindowElements), kShownRows,
                          common::Paging::cursor_and_top};  // element indexes from 0

    void draw_row(int e, int shown, bool current) {
        screen::VideoBuffer& v = host.video();
        const int row = kFirstRow + shown;
        v.fill(kWindow.left + 1, row, kWindow.right - 1, row, screen::Cell{' ', window_colour});
        const auto record = std::span(elements).subspan(
            static_cast<std::size_t>(e) * kElementRecordSize, kCaptionWidth);
        v.put(kCaptionColumn, row, record, window_colour);
        const std::uint8_t attr = colours[static_cast<std::size_t>(e)];
        const auto background = two_digits(attr >> 4), foreground = two_digits(attr & 0x0F);
        const std::array<std::uint8_t, 5> numbers = {background[0], background[1], '/',
                                                     foreground[0], foreground[1]};
        v.put(kNumbersColumn, row, numbers, attr);
        if (current)
            for (int c = kMarkColumn; c < kMarkColumn + kMarkWidth; ++c)
                v.at(c, row).attr = kCurrentAttribute;
    }
    std::uint8_t& attribute() { return colours[static_cast<std::size_t>(list.cursor())]; }
    // The current element's colours changed: its row shows them.
    void recoloured() { list.invalidate(); }
    void show_names() {
        const ColourName& background = kColourNames[attribute() >> 4];
        const ColourName& foreground = kColourNames[attribute() & 0x0F];
        std::vector<std::uint8_t> text(kBackgroundIs.begin(), kBackgroundIs.end());
        text.insert(text.end(), background.begin(), background.end());
        text.insert(text.end(), {'\r', '\n'});
        text.insert(text.end(), kForegroundIs.begin(), kForegroundIs.end());
        text.insert(text.end(), foreground.begin(), foreground.end());
        host.text_window(text, window_colour);
        host.read_key();
        host.close_window();
    }
    key::Code click(const MouseState& m) {
        if (const key::Code paging = common::border_key(kWindow, m)) return paging;
        if (m.column > kWindow.left && m.column < kWindow.right && m.row >= kFirstRow &&
            m.row < kFirstRow + kShownRows)
            list.set_cursor(list.top() + m.row - kFirstRow);
        return 0;
    }
};

constexpr common::KeyAction<WindowColourEditor> kActionKeys[] = {
    {key::F2,
     [](WindowColourEditor& s) {
         s.attribute() = static_cast<std::uint8_t>(s.attribute() + kNextBackground);
         s.recoloured();
         return Step::go_on;
     }},
    {key::F3,
     [](WindowColourEditor& s) {
         s.attribute() =
             static_cast<std::uint8_t>((s.attribute() & 0xF0) | ((s.attribute() + 1) & 0x0F));
         s.recoloured();
         return Step::go_on;
     }},
    {key::F4, common::call<&WindowColourEditor::show_names>},
    {key::F9,
     [](WindowColourEditor& s) {
         save_file(s.host, kColourTable, s.colours);
         return Step::go_on;
     }},
    {key::F1, common::show_help<kHelpTopic>},
    {key::F5, common::start_tool<common::Tool::calendar>},
    {key::F6, common::start_tool<common::Tool::windows>},
    {key::F8, common::start_tool<common::Tool::dos_shell>},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

}  // namespace

void run_window_colours(Host& host) {
    WindowColourEditor s{host};
    // Missing files are not reported: the list shows what the buffers hold.
    read_start(host, kColourTable, s.colours);
    read_start(host, kElementList, s.elements);
    s.window_colour = host.colour(kWindowGroup, kWindowColourIndex);
    common::set_key_labels(host, kKeyLabels);
    host.open_window(kWindow);
    host.frame_window(kWindow, s.window_colour);
    host.title_window(kTitle);
    common::run_list(s.list, common::kArrowsAndPages,
                     common::painter_of_rows(
                         [&s](int e, int shown, bool current) { s.draw_row(e, shown, current); }),
                     kActionKeys, s, [&s] {
                         // A click on the key bar is its key; other clicks are dealt with here.
                         return common::read_key_or_click(
                             s.host, [&s](const MouseState& m) { return s.click(m); });
                     });
    host.close_window();
    host.colour(kTakeColours, 0);
}

}  // namespace gtd::tools::colors
