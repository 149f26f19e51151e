/*
 * Computes the list window's rectangle from the number of entries and draws everything in it that
 * does not depend on a declaration. list_window is pure arithmetic and touches no screen;
 * open_list_window then opens that rectangle, frames it and lays the fixed texts over the frame.
 * The table rows and panel values are left for other routines, which find their places through the
 * same ListWindow. The key labels are set separately.
 */
#include "programs/dolist/window.hpp"

#include "kit/key_labels.hpp"

namespace gtd::docs {

namespace {

constexpr Rect kFullWindow{2, 0, 77, 20};
// Columns 2 to 77 are 76 wide; without the two frame columns 74 remain, exactly one table row.
static_assert(kFullWindow.width() - 2 == kRowWidth);

// The bars stand at positions 5, 14 and 44, where the rule below gets its crosses from
// kRowColumns. A change of a column width there needs the same change in this text, as the size
// check alone does not notice a shifted bar.
constexpr auto kColumnHeader =
    "Номер│  Дата  │    Отправитель/экспортер    │    Получатель/импортер"_cp;
static_assert(kColumnHeader.size() <= kRowWidth);
constexpr std::uint8_t kHeaderBar = "│"_cp[0];
constexpr std::uint8_t kRule = "─"_cp[0];
constexpr std::uint8_t kRuleCross = "┼"_cp[0];
constexpr std::uint8_t kPanelRuleLeft = "╟"_cp[0];
constexpr std::uint8_t kPanelRuleRight = "╢"_cp[0];
constexpr std::uint8_t kDividerTop = "┬"_cp[0];
constexpr std::uint8_t kDivider = "│"_cp[0];
constexpr std::uint8_t kDividerBottom = "╧"_cp[0];

constexpr auto kTypeLabel = "Тип декл"_cp;
constexpr auto kGoodsLabel = "Товаров:"_cp;
constexpr auto kInvoiceLabel = "Фактура:"_cp;
constexpr auto kRateLabel = "К у р с"_cp;
constexpr std::array<ByteSpan, kPanelRows> kPanelLabels = {
    bytes_of(kTypeLabel), bytes_of(kGoodsLabel), bytes_of(kInvoiceLabel), bytes_of(kRateLabel)};

constexpr auto kHelp = "Помощь"_cp, kTypewriter = "Машина"_cp, kCalendar = "Календ"_cp,
               kCalculator = "Вычисл"_cp, kGoods = "Товары"_cp, kNotepad = "Манжет"_cp,
               kLaws = "Законы"_cp, kDos = "MS-DOS"_cp, kReport = "Отчет "_cp, kLeave = "Выход "_cp;
// A label's position in the row decides its key, from F1 for the first to F10 for the last.
constexpr common::KeyLabelRow kKeyLabels = {kHelp,    kTypewriter, kCalendar, kCalculator, kGoods,
                                            kNotepad, kLaws,       kDos,      kReport,     kLeave};

void put_cell(screen::VideoBuffer& video, int column, int row, std::uint8_t ch,
              std::uint8_t colour) {
    video.at(column, row) = screen::Cell{ch, colour};
}

void draw_fixed_texts(screen::VideoBuffer& video, const ListWindow& w) {
    const int from = w.column(1);
    const int header_row = w.frame.top + 1, rule_row = w.frame.top + 2;
    for (std::size_t i = 0; i < kColumnHeader.size(); ++i) {
        const std::uint8_t ch = kColumnHeader[i];
        put_cell(video, from + static_cast<int>(i), header_row, ch,
                 ch == kHeaderBar ? list_colour::window : list_colour::header_words);
    }
    int column = from;
    for (const auto& c : kRowColumns) {
        // The cross takes the cell that the bar takes in the table rows, so the lines join.
        if (column != from) put_cell(video, column++, rule_row, kRuleCross, list_colour::window);
        for (int i = 0; i < c.width; ++i)
            put_cell(video, column++, rule_row, kRule, list_colour::window);
    }

    // The order matters from here: the ends of the rule replace frame cells, and the divider's top
    // replaces a cell of the rule just drawn.
    const int rule = w.panel_rule();
    put_cell(video, w.frame.left, rule, kPanelRuleLeft, list_colour::window);
    for (int c = from; c < w.frame.right; ++c) put_cell(video, c, rule, kRule, list_colour::window);
    put_cell(video, w.frame.right, rule, kPanelRuleRight, list_colour::window);
    const int divider = w.column(kPanelDivider);
    put_cell(video, divider, rule, kDividerTop, list_colour::window);
    for (int k = 1; k <= kPanelRows; ++k) {
        put_cell(video, divider, w.panel_row(k), kDivider, list_colour::window);
        video.put(from, w.panel_row(k), kPanelLabels[k - 1], list_colour::labels);
    }
    // Replaces a cell of the bottom frame, so the frame has to be drawn already.
    put_cell(video, divider, w.frame.bottom, kDividerBottom, list_colour::window);
}

}  // namespace

// Each entry short of 12 takes one row off the bottom, then the window is centred. For 5 entries
// the bottom goes from 20 to 13, a height of 14, and the table has exactly 5 rows; on a 25-row
// screen it moves down by 5, to rows 5 to 18. From 12 entries on, the full height of 21 is used.
ListWindow list_window(std::uint16_t count) {
    Rect r = kFullWindow;
    if (count < kTableRows) r.bottom = static_cast<std::uint8_t>(r.bottom - (kTableRows - count));
    const int down = (screen::kRows - r.height()) / 2;
    r.top = static_cast<std::uint8_t>(r.top + down);
    r.bottom = static_cast<std::uint8_t>(r.bottom + down);
    return ListWindow{r};
}

// The frame comes before the fixed texts, which overwrite some of its cells with junctions.
void open_list_window(Host& host, const ListWindow& window, std::uint16_t count, ByteSpan title) {
    host.open_window(window.frame);
    host.frame_window(window.frame, list_colour::window);
    if (count <= kTableRows) host.shadow_window();
    if (!title.empty()) host.title_window(title);
    draw_fixed_texts(host.video(), window);
}

// The labels are saved before they are cleared, so that a later restore can bring the former ones
// back.
void set_list_key_labels(Host& host) {
    host.reset_key_bar();
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kKeyLabels);
}

}  // namespace gtd::docs
