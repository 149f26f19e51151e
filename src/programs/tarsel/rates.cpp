/*
 * Fills the rate slots of a chosen code and, where a duty or excise has more than one variant,
 * lets the operator pick one in a window. take_rates hands fill_rate_slots a callback;
 * choose_variant builds the whole window as one text, then moves a mark over the three variant
 * rows by changing screen attributes. The answer is a variant number from 1 to 3, while the list
 * cursor and the saved colours count from 0.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "customs/rate_slots.hpp"
#include "formats/goods_code.hpp"
#include "kit/key_labels.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "programs/tarsel/session.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

// The window in the code selection list's colour, the chosen row in its own: the two differ in
// every palette shipped, and a pointer in the margin marks the row where an operator set them
// equal.
constexpr std::uint16_t kColourGroup = 4, kWindowColourIndex = 0x10, kMarkColourIndex = 0x27;
constexpr int kMarkWidth = 63;
constexpr std::uint8_t kPointer = 0x10;  // "►"
constexpr int kTextColumn = 2;           // after the frame and the margin blank
constexpr auto kDutyTitle = " ВЫБОР ВАРИАНТА ПОШЛИН "_cp;
constexpr auto kExciseTitle = " ВЫБОР ВАРИАНТА АКЦИЗОВ "_cp;
constexpr auto kChosenCode = "Выбранный Вами код ("_cp;
constexpr auto kDutyVariants = ") имеет варианты пошлин:"_cp;
constexpr auto kExciseVariants = ") имеет варианты акцизного сбора:"_cp;
constexpr auto kRule = "────────────────┬───────────────┬──────────────────────────────"_cp;
constexpr auto kDutyHeading1 = "   Пошлина (%)  │ Пошлина (ЭКЮ) │   Ссылка на закон или"_cp;
constexpr auto kDutyHeading2 = "льготная│полная │льготн.│полная │     нормативный акт"_cp;
constexpr auto kDutyCrossing = "────────┼───────┼───────┼───────┼──────────────────────────────"_cp;
constexpr auto kExciseHeading1 = "  Акцизный сбор │ Акцизный сбор │   Ссылка на закон или"_cp;
constexpr auto kExciseHeading2 = "   в процентах  │     в ЭКЮ     │     нормативный акт"_cp;
constexpr auto kExciseCrossing =
    "────────────────┼───────────────┼──────────────────────────────"_cp;
constexpr common::KeyLabel kLabels[] = {{1, "Помощь"_cp}};
constexpr auto kChoiceTopic = "choimp      "_cp;
// Rows from the window's top frame to the first variant row.
constexpr int kRowsBeforeVariants = 8;

void append(std::vector<std::uint8_t>& text, ByteSpan bytes) {
    text.insert(text.end(), bytes.begin(), bytes.end());
}
void line_end(std::vector<std::uint8_t>& text) {
    text.push_back('\r');
    text.push_back('\n');
}

// The row of a variant: each value in its column, then the reference.
std::vector<std::uint8_t> variant_row(const RateVariant& v) {
    std::vector<std::uint8_t> row;
    // Both layouts put the reference at the same offset: 8 + 7 + 7 + 7 and four separators make
    // 33, and so do 16 + 15 and two separators. Anything but four values is laid out as the
    // two-column excise row.
    const std::vector<std::size_t> widths = v.values.size() == 4
                                                ? std::vector<std::size_t>{8, 7, 7, 7}
                                                : std::vector<std::size_t>{16, 15};
    for (std::size_t i = 0; i < v.values.size(); ++i) {
        append(row, v.values[i]);
        // The subtraction is unsigned, so a value must not be longer than its column. A
        // 3-character value in the 8-wide column gets 5 blanks.
        row.insert(row.end(), widths[i] - v.values[i].size(), ' ');
        append(row, "│"_cp);
    }
    append(row, v.reference);
    return row;
}

// The variant window: 1-3, the chosen row.
int choose_variant(TarselSession& s, const RateVariants& variants, bool duty,
                   std::span<const std::uint8_t> code) {
    Host& host = s.host;
    // With nothing in the second and third variants there is no choice to make, so the first is
    // taken without a window.
    if (variants[1].blank() && variants[2].blank()) return 1;
    std::vector<std::uint8_t> text;
    line_end(text);
    append(text, kChosenCode);
    append(text, code.first(kCodeDigits));
    append(text, duty ? bytes_of(kDutyVariants) : bytes_of(kExciseVariants));
    line_end(text);
    line_end(text);
    for (ByteSpan line :
         {bytes_of(kRule), duty ? bytes_of(kDutyHeading1) : bytes_of(kExciseHeading1),
          duty ? bytes_of(kDutyHeading2) : bytes_of(kExciseHeading2),
          duty ? bytes_of(kDutyCrossing) : bytes_of(kExciseCrossing)}) {
        append(text, line);
        line_end(text);
    }
    for (const RateVariant& v : variants) {
        append(text, variant_row(v));
        line_end(text);
    }
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    const std::uint8_t colour = host.colour(kColourGroup, kMarkColourIndex);
    const Host::Position at =
        host.text_window_at(text, host.colour(kColourGroup, kWindowColourIndex));
    host.title_window(duty ? bytes_of(kDutyTitle) : bytes_of(kExciseTitle));
    // The 8 rows are the top frame, a blank line, the code line, another blank and four heading
    // lines. A line added above the variants has to be counted in kRowsBeforeVariants too, or the
    // mark and the clicks hit the wrong rows.
    const int first_row = at.row + kRowsBeforeVariants;
    const int first_column = at.column + kTextColumn;
    // The rows' own colour, to give back when the mark moves on.
    std::array<std::array<std::uint8_t, kMarkWidth>, 3> normal{};
    // Must run after the window is drawn and before the first mark, otherwise the highlight itself
    // would be saved as the normal colour.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < kMarkWidth && first_column + c < screen::kColumns; ++c)
            normal[r][c] = host.video().at(first_column + c, first_row + r).attr;
    // The row counts from 1 here. The letters stay as they are; the attributes change, and the
    // blank to the left of the row takes the pointer.
    auto mark = [&](int row, bool on) {
        const int y = first_row + row - 1;
        for (int c = 0; c < kMarkWidth && first_column + c < screen::kColumns; ++c)
            host.video().at(first_column + c, y).attr = on ? colour : normal[row - 1][c];
        host.video().at(first_column - 1, y).ch = on ? kPointer : ' ';
    };
    struct Choosing {
        Host& host;
        std::function<void(int, bool)> mark;
        common::ListView variants{3, 3, common::Paging::stop_at_ends};  // entry e: variant e + 1
    } choosing{host, mark};
    using common::Step;
    static constexpr common::KeyAction<Choosing> kKeys[] = {
        {key::F1,
         [](Choosing& c) {
             c.mark(c.variants.cursor() + 1, false);  // the help shows the rows unmarked
             c.host.help(kChoiceTopic);
             // Makes the list paint again after the help, which brings back the mark taken off
             // above.
             c.variants.invalidate();
             return Step::go_on;
         }},
        {key::Esc,
         [](Choosing& c) {
             // Ending here still returns the row under the cursor. On the way from choose_leaf the
             // pushed key can reach the description window, which takes Esc as a refusal.
             c.host.push_key(key::Esc);  // for the next step to see
             return Step::end;
         }},
        {key::Enter, common::end_loop},
    };
    const common::ListPainter painter =
        common::painter_of_rows([&mark](int e, int, bool current) { mark(e + 1, current); });
    common::run_list(choosing.variants, common::kArrows, painter, kKeys, choosing, [&] {
        return common::read_key_or_click(host, [&](const MouseState& m) -> key::Code {
            // A click counts by its row alone. With first_row at 12, row 13 sets the cursor to 1
            // and acts as Enter, giving variant 2; rows outside 12 to 14 give no key.
            if (m.row < first_row || m.row >= first_row + 3) return 0;
            choosing.variants.set_cursor(m.row - first_row);
            return key::Enter;
        });
    });
    const int chosen = choosing.variants.cursor() + 1;
    host.close_window();
    host.restore_key_labels();
    return chosen;
}

}  // namespace

void take_rates(TarselSession& s, std::span<const std::uint8_t> code) {
    fill_rate_slots(s.rates, s.block, code, [&](const RateVariants& variants, bool duty) {
        return choose_variant(s, variants, duty, code);
    });
}

}  // namespace gtd::tariff
