/*
 * Shows the rate base as a scrolling list of codes and opens the editing, group fill, search and
 * report functions on it. The list view counts entries from 0 and the base counts records from 1;
 * RateList converts between them. Drawing a row makes its record the base's current one, so
 * functions that need a certain record read it again first. Those that put up a screen of their
 * own bring back the key labels afterwards and have the list redrawn, wholly or just the edited
 * row.
 */
#include "programs/ratset/ratset.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "formats/goods_code.hpp"
#include "formats/rate_base.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/tool_keys.hpp"
#include "programs/ratset/range_fill.hpp"
#include "programs/ratset/rate_group_screens.hpp"
#include "programs/ratset/rate_report.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

using common::Step;
namespace field = formats::rate::field;

constexpr auto kTitle = " П О Ш Л И Н Ы  -  Р Е Ж И М Ы  -  Н О Р М А Т И В Ы "_cp;
constexpr auto kCodeTitle = " Редактируются параметры кода "_cp;
constexpr auto kNotFound = " Указанный Вами код не обнаружен "_cp;
constexpr auto kNotStored = " Ошибка записи на диск: код не изменен "_cp;
constexpr auto kHelpTopic = "ratset      "_cp;
constexpr common::KeyLabelRow kListLabels = {
    "Помощь"_cp, "Печать"_cp, "ГрпРеж"_cp, "ГрпИмп"_cp, "ГрпАкц"_cp,
    "ГрпЭкс"_cp, "Поиск "_cp, "Сборы "_cp, "Режимы"_cp, "Выход "_cp,
};
constexpr common::KeyLabel kCodeLabels[] = {{1, "Помощь"_cp}, {9, "Сохран"_cp}, {10, "Выход "_cp}};

constexpr std::array<std::string_view, 5> kHeader = {
    "         │    П   о   ш   л   и   н   а    │А к ц и з н ы й│Единица",
    "         ├────────┬───────┬────────┬───────┤  с  б  о  р   │измерен",
    "  К О Д  │льготная│полная │льготная│полная ├───────┬───────┼───┬───",
    "         │   %    │  %    │  ЭКЮ   │ ЭКЮ   │   %   │  ЭКЮ  │осн│доп",
    "─────────┼────────┼───────┼────────┼───────┼───────┼───────┼───┼───",
};
// A row's fields: field 1 takes the code's 9 digits.
struct RowField {
    // Offsets are counted in the encoded row, where a separator is one byte: the code fills 0-8,
    // the bar stands at 9 and field 4 starts at 10.
    int field;
    std::size_t at, width;
};
constexpr RowField kRowFields[] = {
    {field::code, 0, 9}, {4, 10, 7}, {5, 19, 7}, {6, 27, 7}, {7, 36, 7},
    {8, 44, 7},          {9, 52, 7}, {2, 60, 3}, {3, 64, 3},
};
// The inner width of kWindow: columns 7 to 73 between the borders at 6 and 74. The header takes
// rows 5-9 and the list rows 10-19, just above the lower border at 20.
constexpr std::size_t kRowWidth = 67;

constexpr Rect kWindow{6, 4, 74, 20};
constexpr int kHeaderRow = 5, kFirstRow = 10, kRows = 10;
constexpr std::uint16_t kColourGroup = 4, kListColourIndex = 0x09, kEditColourIndex = 0x0A,
                        kCurrentColourIndex = 0x29;
constexpr std::size_t kSearchLength = 9;

// The row template: the header's last line with its crossings as column separators.
std::vector<std::uint8_t> row_template() {
    auto bytes = cp866::encode(kHeader.back());
    const auto rule = cp866::encode("─"), crossing = cp866::encode("┼"), bar = cp866::encode("│");
    for (auto& b : bytes) b = b == rule[0] ? ' ' : b == crossing[0] ? bar[0] : b;
    return bytes;
}

struct RateList {
    Host& host;
    formats::RateBase base;
    std::uint16_t count = 0;
    common::ListView view{0, kRows, common::Paging::cursor_to_top};  // entry e: record e + 1
    std::uint8_t list_colour = 0, edit_colour = 0, current_colour = 0;

    // The record number at the cursor: entry 0 is record 1.
    int current() const { return view.cursor() + 1; }
    // n is a record number, shown a row of the window from 0. A record that cannot be read leaves
    // a row with separators only, so the old contents do not stay on the screen.
    void draw_row(int n, int shown, std::uint8_t colour) {
        auto text = row_template();
        if (base.read_record(static_cast<std::uint16_t>(n)) != formats::kNotFoundRecord)
            for (const RowField& f : kRowFields)
                base.get_field(f.field, std::span(text).subspan(f.at, f.width));
        put_text(host.video(), kWindow.left + 1, kFirstRow + shown, text, colour,
                 static_cast<int>(kRowWidth));
    }
    void blank_rows() {
        const auto blank = std::vector<std::uint8_t>(kRowWidth, ' ');
        for (int i = 0; i < kRows; ++i)
            put_text(host.video(), kWindow.left + 1, kFirstRow + i, blank, list_colour,
                     static_cast<int>(kRowWidth));
    }
    // The callbacks hold this, so the RateList has to stay in place for as long as the painter is
    // used. Both take an entry and pass on entry + 1, the record number; they differ in colour
    // alone.
    common::ListPainter painter() {
        common::ListPainter p;
        p.clear = [this] { blank_rows(); };
        p.row = [this](int entry, int shown) {
            draw_row(entry + 1, shown, list_colour);
            return true;
        };
        p.cursor = [this](int entry, int shown) {
            draw_row(entry + 1, shown, current_colour);
            return true;
        };
        return p;
    }
    void draw() {
        host.open_window(kWindow);
        host.frame_window(kWindow, list_colour);
        host.title_window(kTitle);
        for (std::size_t i = 0; i < kHeader.size(); ++i)
            put_text(host.video(), kWindow.left + 1, kHeaderRow + static_cast<int>(i),
                     cp866::encode(kHeader[i]), list_colour, static_cast<int>(kRowWidth));
    }
    // Called again after the screens that set labels of their own.
    void labels() {
        host.clear_key_labels();
        common::set_key_labels(host, kListLabels);
    }

    void edit_code(const RateCardScreen& card);
    void edit_group(RateGroup group);
    void search();
    void report() {
        print_report(host, base, edit_colour, current_colour);
        labels();
        view.invalidate();
    }
    key::Code click(const MouseState& m);
};

// Works in two passes over the record: its values are first copied to the screen for editing,
// then, if the operator confirms, the record is read again under the lock and takes the screen's
// values. An empty list or an unreadable record ends it before anything is shown.
void RateList::edit_code(const RateCardScreen& card) {
    const int current = this->current();
    if (count == 0 ||
        base.read_record(static_cast<std::uint16_t>(current)) == formats::kNotFoundRecord)
        return;
    EditScreen screen{card.lines(),
                      {card.fields.begin(), card.fields.end()},
                      {kCodeTitle.begin(), kCodeTitle.end()},
                      kCodeLabels,
                      card.help_topic};
    std::array<std::uint8_t, formats::kCodeDigits> code{};
    base.get_field(field::code, code);
    const auto shown = formats::display_code(code);
    screen.title.insert(screen.title.end(), shown.begin(), shown.end());
    screen.title.push_back(' ');
    // Fills the screen's fields in place; without this they would not show the stored values, and
    // saving would write back whatever the card's lines hold.
    for (const RateCardField& f : screen.fields) base.get_field(f.field, screen.text_of(f));
    if (edit_screen(host, screen, {edit_colour, current_colour})) {
        // The record is written only when every value of the screen was stored.
        auto held = host.dos().files.lock(formats::RateBasePaths{}.records);
        // The second read brings in changes made to other fields while the screen was open. The
        // fields of this screen are overwritten with its text, changed by the operator or not.
        bool stored = held.ok() && base.read_record(static_cast<std::uint16_t>(current)) ==
                                       static_cast<std::uint16_t>(current);
        for (const RateCardField& f : screen.fields)
            stored = stored && base.set_field(f.field, screen.text_of(f)) == formats::kStored;
        // Setting the code with an empty text is what writes the record, so it comes last and is
        // reached only if the values before it were accepted.
        stored = stored && base.set_field(field::code, {}) == formats::kStored;
        if (!stored) host.message(kNotStored);
    }
    labels();
    // Reads the record once more, which also discards values held in memory after a failed save.
    // With record 25 current and entry 20 in the top row, it is drawn in row 25 - 1 - 20 = 4.
    draw_row(current, current - 1 - view.top(), current_colour);
}

// Only fields the operator filled in are passed on; the others keep their values in the records. A
// complete fill gives no message.
void RateList::edit_group(RateGroup group) {
    EditScreen screen = group_screen(group);
    if (edit_screen(host, screen, {edit_colour, current_colour})) {
        const auto values = filled_values(screen);
        const FillResult done =
            fill_range(host, base, screen.text_of(screen.fields[kRangeStart]),
                       screen.text_of(screen.fields[kRangeEnd]), values, edit_colour);
        if (done.end == WalkEnd::not_found) host.message(kNotFound);
        if (done.end == WalkEnd::stopped || done.end == WalkEnd::read_failed)
            host.message(fill_failure_text(done));
    }
    labels();
    // A fill can change many of the rows shown, so the whole list is redrawn, not just the
    // cursor's row.
    view.invalidate();
}

void RateList::search() {
    std::array<std::uint8_t, kSearchLength + 1> typed{};
    if (host.input_box(typed, kSearchLength) != 1) return;
    // Looks for the closing zero in the first 9 bytes only; when they are all typed, the length is
    // 9 and the last byte of the buffer is not counted.
    const auto length =
        static_cast<std::size_t>(std::find(typed.begin(), typed.end() - 1, 0) - typed.begin());
    const std::uint16_t found = base.find_first(std::span(typed).first(length));
    if (found == formats::kNotFoundRecord) {
        host.message(kNotFound);
        return;
    }
    // Turns the record number into an entry: record 41 becomes entry 40 and moves to the top row.
    // A code not found leaves the list where it was.
    view.show_in_top_row(found - 1);
    view.invalidate();
}

// Turns a mouse click into a key for the loop, 0 meaning none. The right border comes first, as it
// answers in rows above the list too. A click on the cursor's entry acts as Enter and opens the
// code; on another entry it just moves the cursor there, so a second click opens it. In row 13 the
// entry in list row 13 - 10 = 3 is meant.
key::Code RateList::click(const MouseState& m) {
    if (m.column == kWindow.right) return common::border_key(kWindow, m);
    if (m.row < kFirstRow || m.column <= kWindow.left) return 0;
    const int entry = view.entry_at(m.row - kFirstRow);
    if (entry < 0) return 0;
    if (entry == view.cursor()) return key::Enter;
    view.set_cursor(entry);
    return 0;
}

constexpr common::ListMove kMoves[] = {
    {key::Down, &common::ListView::down},          {key::Up, &common::ListView::up},
    {key::PgDn, &common::ListView::page_down},     {key::PgUp, &common::ListView::page_up},
    {key::CtrlPgDn, &common::ListView::last_page}, {key::CtrlPgUp, &common::ListView::first_page},
};

// Functions that take an argument are wrapped in a lambda returning Step::go_on, while
// common::call serves those without one. Enter and F8 open the same card.
constexpr common::KeyAction<RateList> kKeys[] = {
    {key::Enter, [](RateList& l) { return l.edit_code(charges_screen()), Step::go_on; }},
    {key::F8, [](RateList& l) { return l.edit_code(charges_screen()), Step::go_on; }},
    {key::F9, [](RateList& l) { return l.edit_code(regimes_screen()), Step::go_on; }},
    {key::F3, [](RateList& l) { return l.edit_group(RateGroup::regimes), Step::go_on; }},
    {key::F4, [](RateList& l) { return l.edit_group(RateGroup::import), Step::go_on; }},
    {key::F5, [](RateList& l) { return l.edit_group(RateGroup::excise), Step::go_on; }},
    {key::F6, [](RateList& l) { return l.edit_group(RateGroup::export_), Step::go_on; }},
    {key::F2, common::call<&RateList::report>},
    {key::F7, common::call<&RateList::search>},
    {key::F1, common::show_help<kHelpTopic>},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

}  // namespace

int ratset_main(Host& host) {
    if (auto checked = common::check_host(host, kRatsetName); checked != common::kExitNormal)
        return checked;
    RateList list{host, formats::RateBase(host.dos().files)};
    list.count = list.base.count();
    // The view is replaced here because the number of entries is known only once the base exists.
    // It has to be in place before the list runs; the edits change records but add none, so the
    // count holds until the end.
    list.view = common::ListView(list.count, kRows, common::Paging::cursor_to_top);
    list.list_colour = host.colour(kColourGroup, kListColourIndex);
    list.edit_colour = host.colour(kColourGroup, kEditColourIndex);
    list.current_colour = host.colour(kColourGroup, kCurrentColourIndex);
    // Saved before labels() overwrites them, and restored after the window is closed, so the
    // caller gets its own labels back.
    host.save_key_labels();
    list.labels();
    list.draw();
    common::run_list<RateList>(list.view, kMoves, list.painter(), kKeys, list, [&list] {
        return common::read_key_or_click(list.host,
                                         [&list](const MouseState& m) { return list.click(m); });
    });
    host.close_window();
    host.restore_key_labels();
    return common::kExitNormal;
}

}  // namespace gtd::tariff
