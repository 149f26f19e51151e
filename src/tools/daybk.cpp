/*
 * Runs a month calendar in a window: the operator pages through the months and opens a day's plan
 * by key or click. After the host check the main routine clears a host value, sets the labels and
 * opens the window, then hands a Calendar to the key loop. Clicks are turned into keys or dealt
 * with on the spot, and keys are looked up in a table whose actions say whether the loop goes on.
 */
#include "tools/daybk.hpp"

#include <chrono>
#include <optional>
#include <thread>

#include "common/exit_code.hpp"
#include "common/host_check.hpp"
#include "tools/daybk_month.hpp"
#include "tools/daybk_plan.hpp"
#include "tools/daybk_texts.hpp"

namespace gtd::tools {

namespace {

using namespace daybk;

constexpr Rect kCalendarWindow{23, 8, 55, 17};
// The grid is drawn at its own fixed screen position, so it must begin just inside the frame, at
// column 24 and row 9. Moving the window without the grid stops the build here.
static_assert(kCalendarWindow.left + 1 == kGridColumn && kCalendarWindow.top + 1 == kGridRow);
static_assert(kCalendarWindow.width() - 2 == kGridWidth &&
              kCalendarWindow.height() - 2 == kGridLines);
constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kWindowColour = 0;
constexpr int kKeyBarRow = screen::kRows - 1;
// How long the calendar rests between looks at the keyboard and the clock.
constexpr auto kPollPause = std::chrono::milliseconds(10);

enum class Step { stay, end };

struct Calendar {
    Host& host;
    dos::Date today;
    Month shown;
    std::optional<MonthLayout> layout;
    std::optional<TodayBlink> blink;

    // Lays out and draws the shown month afresh. The old blink is dropped first, since its cell
    // belongs to the earlier drawing; a new one starts only when the month holds today.
    void show() {
        layout.emplace(shown);
        draw_month(host, *layout);
        blink.reset();
        if (shown == Month{today.year, today.month})
            if (auto cell = layout->cell_of(today.day)) blink.emplace(host, *cell);
        host.refresh();
    }
    // An empty month means there is none to turn to, and the present one stays as it is.
    Step page(std::optional<Month> to) {
        if (to) {
            shown = *to;
            show();
        }
        return Step::stay;
    }
    // The calendar is drawn again after the editor returns, whichever day was edited.
    Step plan(formats::PlanDate date) {
        edit_day_plan(host, date);
        show();
        return Step::stay;
    }
    // The next key, today's cell blinking meanwhile.
    key::Code wait_key() {
        for (;;) {
            // The keyboard is polled without waiting, because a blocking read would stop the
            // blinking of today's cell.
            if (auto k = host.read_key(false)) return k;
            if (blink) blink->follow();
            std::this_thread::sleep_for(kPollPause);
        }
    }
    // A click as the key it stands for; 0 when it was dealt with here or hit nothing.
    key::Code take_click() {
        const MouseState m = host.mouse();
        // The right button is tested first, so with both buttons down the click counts as Esc.
        if (m.buttons & mouse_button::right) return key::Esc;
        if ((m.buttons & mouse_button::left) == 0) return 0;
        if (m.row == kKeyBarRow) return host.key_bar_click();
        if (const int day = layout->day_at(m.column, m.row))
            plan(formats::PlanDate{shown.year, shown.month, day});
        return 0;
    }
};

struct CalendarKey {
    key::Code key;
    Step (*run)(Calendar&);
};
constexpr CalendarKey kCalendarKeys[] = {
    {key::F1,
     [](Calendar& c) {
         c.host.help(kHelpTopic);
         return Step::stay;
     }},
    {key::F2, [](Calendar& c) { return c.page(c.shown.next()); }},
    {key::F3, [](Calendar& c) { return c.page(c.shown.previous()); }},
    {key::F4,
     [](Calendar& c) {
         return c.plan(formats::PlanDate{c.today.year, c.today.month, c.today.day});
     }},
    {key::F8,
     [](Calendar& c) {
         c.host.dos_shell();
         return Step::stay;
     }},
    {key::F9,
     [](Calendar& c) {
         c.host.windows();
         return Step::stay;
     }},
    {key::F10, [](Calendar&) { return Step::end; }},
    {key::Esc, [](Calendar&) { return Step::end; }},
};

// The host's value stays cleared while the calendar runs and is put back however it ends.
class HostValueCleared {
  public:
    // Saves the value before clearing it; the destructor writes it back, on an early return or an
    // exception too.
    explicit HostValueCleared(std::uint32_t& value) : value_(value), saved_(value) { value = 0; }
    ~HostValueCleared() { value_ = saved_; }
    HostValueCleared(const HostValueCleared&) = delete;
    HostValueCleared& operator=(const HostValueCleared&) = delete;

  private:
    std::uint32_t& value_;
    std::uint32_t saved_;
};

void run_calendar(Calendar& c) {
    // The first show fills the layout, which take_click reads without a check, so it must come
    // before any key is taken.
    c.show();
    for (;;) {
        key::Code k = c.wait_key();
        if (k == kMouseClick) k = c.take_click();
        // A click already dealt with comes back as 0, which matches no entry, and the loop waits
        // for the next key.
        for (const CalendarKey& entry : kCalendarKeys)
            if (entry.key == k && entry.run(c) == Step::end) return;
    }
}

}  // namespace

int daybk_main(Host& host) {
    // A refused host returns its exit code before the host value, the labels or the screen have
    // been changed.
    if (auto checked = common::check_host(host, *common::host_version_request(kDaybkName));
        checked != common::kExitNormal)
        return checked;
    HostValueCleared cleared(host.host_value());

    for (int n = 0; n < static_cast<int>(kKeyLabels.size()); ++n)
        host.set_key_label(n + 1, kKeyLabels[static_cast<std::size_t>(n)]);
    host.open_window(kCalendarWindow);
    host.frame_window(kCalendarWindow, host.colour(kColourGroup, kWindowColour));
    const dos::Date today = host.dos().clock().date();
    Calendar calendar{host, today, Month{today.year, today.month}, {}, {}};
    run_calendar(calendar);
    host.close_window();
    return common::kExitNormal;
}

}  // namespace gtd::tools
