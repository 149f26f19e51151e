/*
 * Runs the host's small tools: a calculator, a month calendar, a typewriter that prints line by
 * line, and a command shell. The three window tools share one shape: open a window, loop on keys
 * or on an edited field, answer F1 with help, and close the window after Esc. The calculator
 * passes its text through a recursive reader, formats the value and leaves either the accepted
 * result or blanks in the host's exchange area. The arithmetic and the calendar grid are worked
 * out apart from the drawing, so they can be used without a window.
 */
#include "shell/host_tools.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/mouse_policy.hpp"
#include "kit/print_stream.hpp"
#include "platform/text/digits.hpp"
#include "shell/outside_program.hpp"

namespace gtd::shell {

namespace {

// Byte by byte: GCC 12 at -O2 misreads vector::insert of small runs as out of bounds.
void append(std::vector<std::uint8_t>& to, ByteSpan bytes) {
    for (std::uint8_t b : bytes) to.push_back(b);
}

// Colours of the tools' windows: host colour group 4, as the suite's own small windows.
constexpr std::uint16_t kToolColourGroup = 4;

// The help topics of the host's tool windows (F1).
using HelpTopic = std::array<std::uint8_t, 12>;
// Pads a name to the key's 12 bytes, so "calc" is followed by eight blanks; a longer name is cut.
constexpr HelpTopic topic(std::string_view name) {
    HelpTopic key{};
    key.fill(' ');
    for (std::size_t i = 0; i < name.size() && i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(name[i]);
    return key;
}
constexpr HelpTopic kCalculatorHelp = topic("calc"), kCalendarHelp = topic("calendar"),
                    kTypewriterHelp = topic("typewrt");
constexpr std::uint16_t kWindowColour = 0, kWeekendColour = 1;

void put_text(Host& host, int column, int row, ByteSpan text, std::uint8_t attr) {
    host.video().put(column, row, text, attr);
}

// Blanks a run of cells and writes text at its start.
void put_padded(Host& host, int column, int row, int width, ByteSpan text, std::uint8_t attr) {
    // The padding wipes what a longer earlier text left in the row, such as a fault message above
    // which a short result now belongs; a text wider than the run is cut.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width), ' ');
    std::copy_n(text.begin(), std::min(text.size(), line.size()), line.begin());
    put_text(host, column, row, line, attr);
}

// The window is left open; the tool that called this has to close it.
void open_tool_window(Host& host, Rect r, ByteSpan title, std::uint8_t colour) {
    host.open_window(r);
    host.frame_window(r, colour);
    host.title_window(title);
}

// The column where a text of that width starts centred inside the window's frame.
int centred(Rect r, std::size_t width) {
    // With 24 columns inside the frame from column 27 on and a text of 20, four are free and the
    // text starts at 29; an odd free column goes to the right.
    return r.left + 1 + (r.width() - 2 - static_cast<int>(width)) / 2;
}

// Esc, or the right button under the mouse policy.
bool ends_tool(Host& host, const FieldEditEnd& end) {
    return common::key_of_edit(host, end) == key::Esc;
}

// ---------------------------------------------------------------- calculator

constexpr auto kCalculatorTitle = " Калькулятор "_cp;
constexpr auto kCalculatorHint = "Enter - вычислить   Esc - выход"_cp;
constexpr auto kCalculatorTakeHint = "Enter после результата - в поле"_cp;
constexpr auto kEquals = "= "_cp;
constexpr Rect kCalculatorWindow{20, 9, 59, 14};
// Two columns are given up on each side, one for the frame and one for a blank.
constexpr int kExpressionWidth = kCalculatorWindow.width() - 4;

enum class Fault : std::uint8_t { none, syntax, division_by_zero, overflow };

constexpr auto kSyntaxText = "Ошибка в выражении"_cp;
constexpr auto kDivisionByZeroText = "Деление на ноль"_cp;
constexpr auto kOverflowText = "Переполнение"_cp;
// This is the longest of the three fault texts; a longer one added later needs the check instead.
static_assert(kSyntaxText.size() <= kCalculatorResultWidth);

ByteSpan fault_text(Fault fault) {
    switch (fault) {
        case Fault::division_by_zero:
            return kDivisionByZeroText;
        case Fault::overflow:
            return kOverflowText;
        // Fault::none would land here too, so callers ask only after a real fault.
        default:
            return kSyntaxText;
    }
}

constexpr long double kLargestValue = 1e17L;  // 17 digits and a sign fill the result
constexpr int kMostDecimals = 8;
// Each sign and each bracket is one more nested call of factor, so this bounds the stack a long
// run of them can use.
constexpr int kDeepestNesting = 64;

// Recursive descent over sum := product {(+|-) product}, product := factor {(*|/) factor},
// factor := (+|-) factor | ( sum ) | number. The first fault ends the reading.
class ExpressionReader {
  public:
    explicit ExpressionReader(ByteSpan text) : text_(text) {}

    long double whole() {
        auto value = sum();
        // Catches what sum leaves unread, such as the second number in "2 3" or a stray closing
        // bracket.
        if (!at_end()) fail(Fault::syntax);
        return value;
    }
    Fault fault() const { return fault_; }

  private:
    long double sum() {
        auto value = product();
        // Looping rather than recursing groups from the left: 8-3-2 is (8-3)-2 = 3.
        while (fault_ == Fault::none) {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                break;
        }
        return value;
    }

    long double product() {
        auto value = factor();
        // As in sum, operators group from the left: 12/3*2 is 8, not 2.
        while (fault_ == Fault::none) {
            if (take('*')) {
                value *= factor();
            } else if (take('/')) {
                auto divisor = factor();
                if (fault_ == Fault::none && divisor == 0) fail(Fault::division_by_zero);
                // Once a fault is set the value no longer matters, so the division is skipped,
                // which also keeps a zero divisor out of it.
                if (fault_ == Fault::none) value /= divisor;
            } else {
                break;
            }
        }
        return value;
    }

    long double factor() {
        // This return leaves the depth raised, which no longer matters because the fault stops the
        // loops in product and sum.
        if (++depth_ > kDeepestNesting) return fail(Fault::syntax);
        long double value = 0;
        // A sign belongs to the factor after it, so "2*-3" gives -6 and "--4" gives 4.
        if (take('-')) {
            value = -factor();
        } else if (take('+')) {
            value = factor();
        } else if (take('(')) {
            value = sum();
            if (!take(')')) fail(Fault::syntax);
        } else {
            value = number();
        }
        --depth_;
        return value;
    }

    long double number() {
        skip_blanks();
        // Digits gather as a whole number and are scaled once at the end: "2.25" becomes 225 times
        // 0.01.
        long double value = 0, scale = 1;
        bool digits = false, point = false;
        for (; pos_ < text_.size(); ++pos_) {
            auto c = text_[pos_];
            if (text::is_digit(c)) {
                digits = true;
                if (point) scale /= 10;
                value = value * 10 + (c - '0');
            } else if ((c == '.' || c == ',') && !point) {
                point = true;
            } else {
                break;
            }
        }
        // At least one digit is required: ".5" and "5." pass, while a lone point or an empty
        // expression is a syntax fault.
        if (!digits) return fail(Fault::syntax);
        return value * scale;
    }

    // Zero bytes count as blanks, so the unused end of a zero-filled buffer does not disturb the
    // reading.
    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == 0)) ++pos_;
    }
    bool at_end() {
        skip_blanks();
        return pos_ == text_.size();
    }
    // Moves on only when the character matches; a miss skips blanks alone, so callers can try one
    // operator after another.
    bool take(std::uint8_t c) {
        skip_blanks();
        if (pos_ == text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    long double fail(Fault fault) {
        // The first fault is kept, since later ones only follow from it; the 0 lets a caller
        // return the failure in one step.
        if (fault_ == Fault::none) fault_ = fault;
        return 0;
    }

    ByteSpan text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    Fault fault_ = Fault::none;
};

// The value with as many of kMostDecimals decimals as fit the result, trailing zeros dropped.
std::vector<std::uint8_t> value_text(long double value) {
    std::string text;
    // Each try prints the value afresh, so it is rounded and not cut: 2/3 gives 0.66666667 at
    // eight decimals, and long whole parts get fewer.
    for (int decimals = kMostDecimals; decimals >= 0; --decimals) {
        // Calculate lets only values below 1e17 through, so a sign, the digits, the point and
        // eight decimals stay far below 64 characters.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
        text = buffer;
        // Zeros are dropped only behind a decimal point; without this test 100 printed with no
        // decimals would shrink to 1.
        if (decimals > 0) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
        // A tiny negative value such as -0.000000001 prints as -0.00000000 and is trimmed to "-0".
        if (text == "-0") text = "0";
        if (text.size() <= kCalculatorResultWidth) break;
    }
    return {text.begin(), text.end()};
}

// ---------------------------------------------------------------- calendar

constexpr std::array<std::array<std::uint8_t, 8>, 12> kMonthNames = {
    "Январь  "_cp, "Февраль "_cp, "Март    "_cp, "Апрель  "_cp, "Май     "_cp, "Июнь    "_cp,
    "Июль    "_cp, "Август  "_cp, "Сентябрь"_cp, "Октябрь "_cp, "Ноябрь  "_cp, "Декабрь "_cp};
constexpr auto kWeekdayHeading = "Пн Вт Ср Чт Пт Сб Вс"_cp;
constexpr auto kCalendarHint = "PgUp/PgDn  Esc - выход"_cp;
constexpr Rect kCalendarWindow{26, 7, 51, 16};
// Two digits and a gap, the same step as the names in the weekday heading, so the days stand under
// them.
constexpr int kDayColumnWidth = 3;
constexpr int kFirstWeekend = 5;  // Saturday, counted from Monday

// Text and background colours change places: 0x1F becomes 0xF1, the cast dropping the bits shifted
// out at the top.
std::uint8_t swapped_nibbles(std::uint8_t attr) {
    return static_cast<std::uint8_t>(attr << 4 | attr >> 4);
}

struct Month {
    int year, month;
    Month next() const { return month == 12 ? Month{year + 1, 1} : Month{year, month + 1}; }
    Month previous() const { return month == 1 ? Month{year - 1, 12} : Month{year, month - 1}; }
    // The steps above do not stop at the ends of the calendar, so a new month has to be asked this
    // before it is drawn.
    bool shown() const {
        return year >= formats::kFirstCalendarYear && year <= formats::kLastCalendarYear;
    }
};

void draw_month(Host& host, Month m, const dos::Date& today) {
    auto window = host.colour(kToolColourGroup, kWindowColour);
    auto weekend = host.colour(kToolColourGroup, kWeekendColour);
    const auto& name = kMonthNames[static_cast<std::size_t>(m.month - 1)];
    std::vector<std::uint8_t> title{' '};
    // The names are padded to eight characters; the copy stops at the first blank, or takes the
    // whole name when there is none.
    append(title, {name.begin(), std::find(name.begin(), name.end(), ' ')});
    auto year = std::to_string(m.year);
    title.push_back(' ');
    append(title, {reinterpret_cast<const std::uint8_t*>(year.data()), year.size()});
    title.push_back(' ');

    const Rect& r = kCalendarWindow;
    host.frame_window(r, window);
    host.title_window(title);
    int left = centred(r, kWeekdayHeading.size());
    put_text(host, left, r.top + 1, kWeekdayHeading, window);
    auto grid = month_grid(m.year, m.month);
    for (int week = 0; week < 6; ++week)
        for (int weekday = 0; weekday < 7; ++weekday) {
            auto day = grid[static_cast<std::size_t>(week)][static_cast<std::size_t>(weekday)];
            // Cells without a day are not written and keep what frame_window left there.
            if (day == 0) continue;
            std::array<std::uint8_t, 2> number{
                static_cast<std::uint8_t>(day < 10 ? ' ' : '0' + day / 10),
                static_cast<std::uint8_t>('0' + day % 10)};
            auto attr = weekday >= kFirstWeekend ? weekend : window;
            // The swap comes after the weekend choice, so today on a Saturday shows the weekend
            // colour reversed.
            if (m.year == today.year && m.month == today.month && day == today.day)
                attr = swapped_nibbles(attr);
            put_text(host, left + weekday * kDayColumnWidth, r.top + 2 + week, number, attr);
        }
    put_text(host, centred(r, kCalendarHint.size()), r.bottom - 1, kCalendarHint, window);
    host.refresh();
}

// ---------------------------------------------------------------- typewriter

constexpr auto kTypewriterTitle = " Пишущая машинка "_cp;
constexpr auto kTypewriterHint = "Enter - напечатать строку   Esc - выход"_cp;
constexpr auto kPrinterNotReady = " Принтер не готов "_cp;
constexpr Rect kTypewriterWindow{4, 10, 75, 14};
constexpr int kTypewriterLineWidth = kTypewriterWindow.width() - 4;

// The line without its trailing blanks, then CR LF; false when the printer is not ready.
bool print_line(Host& host, ByteSpan line) {
    auto printer = common::PrintStream::to_port(host);
    if (!printer.ready()) return false;
    // Searched from the back, so base() is the place just after the last non-blank; an all-blank
    // line comes out empty and only the line end is printed.
    auto end = std::find_if(line.rbegin(), line.rend(), [](std::uint8_t b) { return b != ' '; });
    printer.put(line.first(static_cast<std::size_t>(end.base() - line.begin()))).line_end();
    return printer.submit();
}

// ---------------------------------------------------------------- DOS shell

constexpr const char* kFallbackShell = "/bin/sh";

}  // namespace

Calculation calculate(ByteSpan expression) {
    ExpressionReader reader(expression);
    auto value = reader.whole();
    auto fault = reader.fault();
    // Written as a negated comparison so that a value that is not a number, for which comparisons
    // are false, also counts as overflow. Only the final value is checked; steps on the way may
    // exceed the limit.
    if (fault == Fault::none && !(std::fabs(value) < kLargestValue)) fault = Fault::overflow;
    if (fault != Fault::none) {
        auto text = fault_text(fault);
        return {false, {text.begin(), text.end()}};
    }
    return {true, value_text(value)};
}

// What the key after a result does.
enum class AfterResult : std::uint8_t { go_on, take, leave };

// After a result: Enter hands it over and closes, Esc closes without it; a digit starts a new
// expression, an operator continues from the result (the key is typed after it); other keys
// go on editing the expression.
AfterResult next_expression(Host& host, MutableBytes expression, ByteSpan result) {
    key::Code k = host.read_key();
    if (k == kMouseClick) k = common::key_of_click(host);
    if (k == key::Esc) return AfterResult::leave;
    if (k == key::Enter) return AfterResult::take;
    const std::uint8_t typed = key::character(k);
    const bool starts = (text::is_digit(typed)) || typed == '.' || typed == '(';
    const bool continues = typed == '+' || typed == '-' || typed == '*' || typed == '/';
    if (!starts && !continues) {
        // The key is put back for the field editor that runs next, so that Left, for instance,
        // moves the cursor in the old expression.
        if (k != 0) host.push_key(k);
        return AfterResult::go_on;
    }
    std::fill(expression.begin(), expression.end(), std::uint8_t{' '});
    std::size_t length = 0;
    if (continues) {
        // One place is held back for the operator: result "12" and a typed plus give "12+".
        length = std::min(result.size(), expression.size() - 1);
        std::copy_n(result.begin(), length, expression.begin());
    }
    expression[length] = typed;
    host.push_key(key::End);  // the cursor after what stands in the field
    return AfterResult::go_on;
}

void run_calculator(Host& host) {
    const Rect& r = kCalculatorWindow;
    auto colour = host.colour(kToolColourGroup, kWindowColour);
    open_tool_window(host, r, kCalculatorTitle, colour);
    put_text(host, r.left + 2, r.bottom - 2, kCalculatorTakeHint, colour);
    put_text(host, r.left + 2, r.bottom - 1, kCalculatorHint, colour);

    std::array<std::uint8_t, kExpressionWidth> expression;
    expression.fill(' ');
    std::array<std::uint8_t, kCalculatorResultWidth> result;
    result.fill(' ');
    bool taken = false;
    int column = r.left + 2, row = r.top + 1;
    // Only the first edit starts at the left end; later ones go on at the old cursor, so a faulty
    // expression can be corrected where it was left.
    for (bool resume = false;; resume = true) {
        auto end = host.edit_field(FieldEdit{.column = static_cast<std::uint8_t>(column),
                                             .row = static_cast<std::uint8_t>(row),
                                             .text = expression,
                                             .width = kExpressionWidth,
                                             .resume = resume});
        if (ends_tool(host, end)) break;
        if (end.key == key::F1) host.help(kCalculatorHelp);
        // Other keys that end the edit, such as Tab or Up, just lead back into the field.
        if (end.key != key::Enter) continue;
        auto calculation = calculate(expression);
        // Blanked before each calculation, so a fault cannot leave the previous result to be
        // handed over; the fault's text goes to the screen only.
        result.fill(' ');
        if (calculation.ok)
            std::copy(calculation.text.begin(), calculation.text.end(), result.begin());
        std::vector<std::uint8_t> shown(kEquals.begin(), kEquals.end());
        append(shown, calculation.text);
        put_padded(host, column, row + 1, kExpressionWidth, shown, colour);
        host.refresh();
        if (!calculation.ok) continue;
        const AfterResult after = next_expression(host, expression, calculation.text);
        taken = after == AfterResult::take;
        if (after != AfterResult::go_on) break;
    }
    host.close_window();
    // Leaving with Esc hands over blanks even when a result is on the screen.
    if (!taken) result.fill(' ');
    auto exchange = host.exchange();
    std::copy_n(result.begin(), std::min(result.size(), exchange.size()), exchange.begin());
}

MonthGrid month_grid(int year, int month) {
    // Cells that get no day stay 0, which draw_month takes as empty.
    MonthGrid grid{};
    // Turns a count from Sunday as 0 into one from Monday: Sunday 0 becomes 6, Monday 1 becomes 0.
    // A month of 31 days starting on Sunday ends in cell 36, within the six weeks of seven.
    int cell = (formats::weekday(year, month, 1) + 6) % 7;  // Monday first
    for (int day = 1, last = days_in_month(year, month); day <= last; ++day, ++cell)
        grid[static_cast<std::size_t>(cell / 7)][static_cast<std::size_t>(cell % 7)] =
            static_cast<std::uint8_t>(day);
    return grid;
}

void run_calendar(Host& host) {
    // Read once, so a calendar left open past midnight goes on marking the day it was opened.
    auto today = host.dos().clock().date();
    Month shown{today.year, today.month};
    host.open_window(kCalendarWindow);
    draw_month(host, shown, today);
    for (;;) {
        const key::Code k = common::read_key_or_click(host);
        if (k == key::Esc) break;
        if (k == key::F1) host.help(kCalendarHelp);
        Month other = k == key::PgUp ? shown.previous() : k == key::PgDn ? shown.next() : shown;
        // A step changes the month number even from December to January, so an equal number means
        // that no paging key was pressed.
        if (other.month == shown.month || !other.shown()) continue;
        shown = other;
        draw_month(host, shown, today);
    }
    host.close_window();
}

void run_typewriter(Host& host) {
    const Rect& r = kTypewriterWindow;
    auto colour = host.colour(kToolColourGroup, kWindowColour);
    open_tool_window(host, r, kTypewriterTitle, colour);
    put_text(host, r.left + 2, r.bottom - 1, kTypewriterHint, colour);
    std::array<std::uint8_t, kTypewriterLineWidth> line;
    line.fill(' ');
    for (bool resume = false;;) {
        auto end = host.edit_field(FieldEdit{.column = static_cast<std::uint8_t>(r.left + 2),
                                             .row = static_cast<std::uint8_t>(r.top + 1),
                                             .text = line,
                                             .width = kTypewriterLineWidth,
                                             .resume = resume});
        // Set before the branches below, so after help or a printer failure the cursor returns to
        // its place.
        resume = true;
        if (ends_tool(host, end)) break;
        if (end.key == key::F1) host.help(kTypewriterHelp);
        if (end.key != key::Enter) continue;
        // A line the printer did not take stays in the field for another Enter.
        if (!print_line(host, line)) {
            host.message(kPrinterNotReady);
            continue;
        }
        line.fill(' ');
        // The next line is a new text, so its edit starts at the left end and not where the
        // printed line stopped.
        resume = false;
    }
    host.close_window();
}

int run_dos_shell(const std::filesystem::path& root) {
    const char* user_shell = std::getenv("SHELL");
    // SHELL is used only when it is an absolute path; unset, empty or relative, it gives way to
    // the fallback.
    std::string shell = user_shell && user_shell[0] == '/' ? user_shell : kFallbackShell;
    int code = run_process(root, {shell});
    // A negative code leads to one more try with the fallback, unless that was the shell just
    // tried.
    if (code < 0 && shell != kFallbackShell) code = run_process(root, {kFallbackShell});
    return code;
}

}  // namespace gtd::shell
