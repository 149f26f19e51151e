/*
 * Tests the operator's small tools: calculator, month grid and calendar, typewriter and DOS shell.
 * The interactive ones run against a FakeHost: keys and clicks are queued or an on_edit_field
 * callback is installed first, then the tool runs until its script closes it, and the test
 * inspects what the host recorded. Text travels as CP866 bytes, so cp encodes the UTF-8 literals
 * going in and shown decodes what comes out. The DOS shell test starts a real process and changes
 * the SHELL variable of the test program while it runs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "shell/host_tools.hpp"
#include "shell/services_scripts.hpp"
#include "support/fake_host.hpp"

namespace gtd::shell {
namespace {

using test::Bytes;
using test::FakeHost;

using test::cp;

std::string shown(const Bytes& text) {
    return cp866::decode(text);
}

// ---------------------------------------------------------------- calculator

TEST(Calculate, ValuesAndFaultsOfExpressions) {
    // text holds the shown value when ok is true and the fault message otherwise, since calculate
    // returns both in the same field.
    struct Case {
        const char* expression;
        bool ok;
        const char* text;
    };
    // Results carry at most eight decimals, so 2/3 ends in 7 and -0.000000001 becomes 0 without a
    // sign. They must also fit 18 characters: 1234567890123456.789 has 16 whole digits and a
    // point, which leaves room for one decimal, rounded to 8. Seventeen nines still pass, while 1
    // followed by seventeen zeros overflows. A comma works as a decimal point, and blanks may
    // surround a number but not split it.
    const Case cases[] = {
        {"1+2", true, "3"},
        {"2*(3+4)", true, "14"},
        {"2+3*4-6/2", true, "11"},
        {"10/4", true, "2.5"},
        {"1,5*2", true, "3"},
        {" 12 . 5 ", false, "Ошибка в выражении"},
        {"  7   ", true, "7"},
        {".5+5.", true, "5.5"},
        {"-3+1", true, "-2"},
        {"--2", true, "2"},
        {"-(2*3)", true, "-6"},
        {"0.1+0.2", true, "0.3"},
        {"1/3*3", true, "1"},
        {"2/3", true, "0.66666667"},
        {"-0.000000001", true, "0"},
        {"1234567.125*3", true, "3703701.375"},
        {"99999999999999999", true, "99999999999999999"},
        {"1234567890123456.789", true, "1234567890123456.8"},  // decimals give way to 18
        {"100000000000000000", false, "Переполнение"},
        {"99999999999999999*10", false, "Переполнение"},
        {"5/0", false, "Деление на ноль"},
        {"5/(2-2)", false, "Деление на ноль"},
        {"0/0", false, "Деление на ноль"},
        {"", false, "Ошибка в выражении"},
        {"(1+2", false, "Ошибка в выражении"},
        {"1+2)", false, "Ошибка в выражении"},
        {"1+", false, "Ошибка в выражении"},
        {"1.2.3", false, "Ошибка в выражении"},
        {"2x", false, "Ошибка в выражении"},
        {"()", false, "Ошибка в выражении"},
        {"*3", false, "Ошибка в выражении"},
    };
    for (const auto& c : cases) {
        auto result = calculate(cp(c.expression));
        EXPECT_EQ(result.ok, c.ok) << c.expression;
        EXPECT_EQ(shown(result.text), c.text) << c.expression;
        // Fault messages share the result field, so they are held to the same width; the longest
        // one here fills all 18 bytes.
        EXPECT_LE(result.text.size(), kCalculatorResultWidth) << c.expression;
    }
}

TEST(Calculate, DeepNestingIsAFaultNotACrash) {
    // 63 and 64 sit on either side of the nesting limit, and 100000 would exhaust the stack if the
    // parser recursed without one. For the chain of minus signs, it is enough that some text comes
    // back, value or fault.
    for (std::size_t depth : {63u, 64u, 100000u}) {
        std::string expression(depth, '(');
        expression += "1";
        expression += std::string(depth, ')');
        EXPECT_EQ(calculate(cp(expression)).ok, depth <= 63) << depth;
        EXPECT_FALSE(calculate(cp(std::string(depth, '-') + "1")).text.empty());
    }
}

// The operator types into the field; the next edit call sees the screen as it is then.
class CalculatorTest : public ::testing::Test {
  protected:
    // Only queues a step; the tool sees it when run answers the matching edit call. end is the key
    // that leaves the field.
    void type(std::string_view expression, key::Code end = key::Enter) {
        steps.push_back({cp(expression), end});
    }
    // Plays the steps from the first one on, so a test that runs twice must clear them in between.
    // The callback refers to the local step counter and is valid only during this call; each run
    // installs a new one.
    void run() {
        std::size_t step = 0;
        host.on_edit_field = [&](const FieldEdit& field) -> std::optional<FieldEditEnd> {
            screens.push_back(screen_text());
            // Once the steps run out, Esc answers each further edit, so the calculator can close.
            if (step == steps.size()) return FieldEditEnd{key::Esc};
            const auto& [text, end] = steps[step++];
            // Blanks the whole field first, so a shorter expression leaves no tail of the previous
            // one; a longer text is cut to the field's size.
            std::fill(field.text.begin(), field.text.end(), std::uint8_t{' '});
            std::copy_n(text.begin(), std::min(text.size(), field.text.size()), field.text.begin());
            return FieldEditEnd{end};
        };
        // The marker differs from both digits and blanks, so a test can tell bytes the calculator
        // wrote from bytes it left alone.
        host.exchange_buffer.fill('#');
        run_calculator(host);
    }
    std::string screen_text() {
        std::string all;
        for (int row = 0; row < screen::kRows; ++row) all += shown(host.row_text(row)) + "\n";
        return all;
    }
    std::string result() {
        return std::string(host.exchange_buffer.begin(),
                           host.exchange_buffer.begin() + kCalculatorResultWidth);
    }

    FakeHost host;
    std::vector<std::pair<Bytes, key::Code>> steps;
    std::vector<std::string> screens;
};

TEST_F(CalculatorTest, EnterOnTheResultHandsItOver) {
    type("2*(3+4)");
    // Read after the result is shown, not by the edit field: Enter there accepts the value, while
    // another key returns to editing.
    host.queue_key(key::Enter);
    run();
    EXPECT_NE(screens.back().find("Enter после результата - в поле"), std::string::npos)
        << screens.back();
    EXPECT_EQ(result(), "14                ");
    EXPECT_EQ(host.exchange_buffer[kCalculatorResultWidth], '#') << "only 18 bytes";
    EXPECT_EQ(host.window_depth(), 0);
}

TEST_F(CalculatorTest, LeftWithoutEnterOnTheResultItHandsNothingOver) {
    type("2*(3+4)");
    host.queue_key(key::Right);  // after the result: goes on editing
    type("2*(3+4)", key::Tab);   // other keys go on editing
    run();                       // and Esc
    // One screen per edit call: the opening, the return after Right with the result showing, and
    // the return after Tab, which Esc ends.
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_NE(screens[1].find("= 14"), std::string::npos) << screens[1];
    EXPECT_TRUE(host.field_edits[1].resume);
    EXPECT_EQ(result(), std::string(18, ' '));
}

TEST_F(CalculatorTest, NoValueOrAFaultLeavesABlankResult) {
    run();
    EXPECT_EQ(result(), std::string(18, ' ')) << "closed at once";

    host.field_edits.clear();
    screens.clear();
    steps.clear();
    type("7");
    host.queue_key(key::Right);
    type("7/0");
    run();
    EXPECT_NE(screens.back().find("= Деление на ноль"), std::string::npos) << screens.back();
    // The 7 computed earlier must not survive: it was never accepted with Enter, and the last
    // expression is a fault.
    EXPECT_EQ(result(), std::string(18, ' '));
}

// ---------------------------------------------------------------- calendar

TEST(MonthGrid, DaysFallOnTheirWeekdays) {
    // Rows are weeks, columns run from Monday, and 0 marks an empty cell. 1 March 1996 is a
    // Friday, so it lands in column 4; the 31st then closes row 4, and row 5 stays empty.
    MonthGrid march_1996 = month_grid(1996, 3);
    EXPECT_EQ(march_1996[0], (std::array<std::uint8_t, 7>{0, 0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(march_1996[4], (std::array<std::uint8_t, 7>{25, 26, 27, 28, 29, 30, 31}));
    EXPECT_EQ(march_1996[5], (std::array<std::uint8_t, 7>{}));
    MonthGrid september_2024 = month_grid(2024, 9);  // starts on a Sunday: six weeks
    EXPECT_EQ(september_2024[0][6], 1);
    // The 1st sits in cell 6, so the 30th is in cell 6 + 29 = 35, which is row 5, column 0.
    EXPECT_EQ(september_2024[5][0], 30);

    // Covers the century rule, with 2000 a leap year and 1900 not, and a month out of range, which
    // has 0 days.
    struct Length {
        int year, month, days;
    };
    for (auto [year, month, days] :
         {Length{2024, 2, 29}, Length{2000, 2, 29}, Length{1900, 2, 28}, Length{1999, 2, 28},
          Length{1999, 12, 31}, Length{1996, 4, 30}, Length{1996, 13, 0}})
        EXPECT_EQ(days_in_month(year, month), days) << year << "-" << month;
}

TEST(MonthGrid, AgreesWithTheStandardCalendarFor800Years) {
    using namespace std::chrono;
    // 800 years are two full 400-year Gregorian cycles, so each combination of leap year and
    // starting weekday occurs.
    for (int y = 1600; y < 2400; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            auto grid = month_grid(y, static_cast<int>(m));
            year_month_day first{year{y}, month{m}, day{1}};
            unsigned cell = weekday{sys_days{first}}.iso_encoding() - 1;  // Monday = 0
            auto last = unsigned{year_month_day_last{year{y}, month_day_last{month{m}}}.day()};
            ASSERT_EQ(grid[cell / 7][cell % 7], 1) << y << "-" << m;
            // Moves from the first day's cell to the last day's. For March 1996 that is 4 + 30 =
            // 34, so row 4, column 6.
            cell += last - 1;
            ASSERT_EQ(grid[cell / 7][cell % 7], last) << y << "-" << m;
        }
}

// A host that keeps the screen as it is whenever the tool waits for a key.
class WatchedHost : public FakeHost {
  public:
    // The copy is taken before the key is fetched, so screens[n] is what the operator sees when
    // key n, counted from 0, is read.
    std::uint16_t read_key(bool wait) override {
        screens.push_back(video());
        return FakeHost::read_key(wait);
    }
    // Column where text starts on a row of a kept screen, or -1.
    int find(std::size_t screen, int row, std::string_view utf8) const {
        Bytes line;
        for (int column = 0; column < screen::kColumns; ++column)
            line.push_back(screens[screen].at(column, row).ch);
        // Searching in CP866, one byte per cell, makes the match position a screen column; in
        // UTF-8, Cyrillic letters take two bytes and would shift it.
        auto text = cp(utf8);
        auto it = std::search(line.begin(), line.end(), text.begin(), text.end());
        return it == line.end() ? -1 : static_cast<int>(it - line.begin());
    }
    std::vector<screen::VideoBuffer> screens;
};

TEST(Calendar, ShowsTodaysMonthAndPagesThroughMonths) {
    WatchedHost host;  // the machine's date: 15 March 1996, a Friday
    // Two distinct colours let the test tell ordinary days from weekend days. Today's expected
    // 0xE1 is 0x1E with foreground and background swapped.
    host.colours[{4, 0}] = 0x1E;
    host.colours[{4, 1}] = 0x1C;
    // F5 must not redraw the title, so six keys give five page turns and, with the opening month,
    // six titles. The last PgUp crosses the year, from January 1996 to December 1995.
    host.queue_keys({key::PgDn, key::F5, key::PgUp, key::PgUp, key::PgUp, key::PgUp});
    host.queue_click(40, 12, mouse_button::left);   // ignored
    host.queue_click(40, 12, mouse_button::right);  // closes, as Esc does
    run_calendar(host);

    std::vector<std::string> titles;
    for (const auto& t : host.titles) titles.push_back(shown(t));
    EXPECT_EQ(titles,
              (std::vector<std::string>{" Март 1996 ", " Апрель 1996 ", " Март 1996 ",
                                        " Февраль 1996 ", " Январь 1996 ", " Декабрь 1995 "}));
    EXPECT_EQ(host.window_depth(), 0);

    // Finds the grid by its text, so the test doesn't depend on where the window stands. The third
    // week is three rows below the weekday names, which puts the first week directly under them.
    int week = -1;
    for (int row = 0; row < screen::kRows && week < 0; ++row)
        if (host.find(0, row, "11 12 13 14 15 16 17") >= 0) week = row;
    ASSERT_GE(week, 0) << "the third week of March 1996";
    EXPECT_GE(host.find(0, week - 3, "Пн Вт Ср Чт Пт Сб Вс"), 0);
    int monday = host.find(0, week, "11");
    auto attr = [&](std::size_t screen, int weekday) {
        // A day takes three columns, two digits and a gap; the added 1 picks the second digit.
        return host.screens[screen].at(monday + 3 * weekday + 1, week).attr;
    };
    EXPECT_EQ(attr(0, 3), 0x1E) << "Thursday";
    EXPECT_EQ(attr(0, 4), 0xE1) << "today";
    EXPECT_EQ(attr(0, 5), 0x1C) << "Saturday";
    EXPECT_EQ(attr(1, 4), 0x1E) << "April has no today";
    // Screen 3 and not 2: the ignored F5 adds a screen that still shows April.
    EXPECT_EQ(attr(3, 4), 0xE1) << "back in March";
}

// ---------------------------------------------------------------- typewriter

TEST(Typewriter, TypedLinesGoToThePrinterPortWithCrLf) {
    FakeHost host;
    host.queue_edit({cp("Счёт N 5   "), key::Enter});
    host.queue_edit({cp(""), key::Enter});
    host.queue_edit({cp("never printed"), key::Esc});
    run_typewriter(host);
    // Trailing blanks of the field are cut, the empty line still prints as a bare CR LF, and the
    // line left with Esc is dropped.
    Bytes expected = cp("Счёт N 5\r\n\r\n");
    EXPECT_EQ(host.printer.printed, expected);
    EXPECT_EQ(host.window_depth(), 0);
}

TEST(Typewriter, ALineThePrinterDidNotTakeStaysForAnotherTry) {
    FakeHost host;
    host.dos().port.set_offline(true);
    std::vector<std::string> fields;
    int calls = 0;
    // Records the field before touching it. The first call types the line into an offline printer,
    // the second brings the printer back and retries with Enter, and the third leaves with Esc.
    host.on_edit_field = [&](const FieldEdit& field) -> std::optional<FieldEditEnd> {
        fields.push_back(shown(Bytes(field.text.begin(), field.text.end())));
        if (++calls == 1) std::copy_n("line", 4, field.text.begin());
        if (calls == 2) host.dos().port.set_offline(false);
        return FieldEditEnd{calls <= 2 ? key::Enter : key::Esc};
    };
    run_typewriter(host);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(shown(host.messages[0]), " Принтер не готов ");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1].substr(0, 5), "line ") << "kept after the refusal";
    EXPECT_EQ(fields[2].find_first_not_of(' '), std::string::npos) << "cleared once printed";
    EXPECT_EQ(host.printer.printed, cp("line\r\n"));
}

// ---------------------------------------------------------------- DOS shell

TEST(DosShell, RunsTheOperatorsShellInTheRoot) {
    test::TempRoot root;
    // The script leaves two traces: the folder it ran in, and exit code 4, which run_dos_shell
    // must pass on.
    auto shell = test::write_script(root.path() / "tmp", "myshell", "pwd > ran; exit 4");
    const char* before = std::getenv("SHELL");
    // Copied because setenv may invalidate the pointer getenv returned. Restoring below also tells
    // an unset SHELL from an empty one, so later tests see the environment as it was.
    std::string saved = before ? before : "";
    ::setenv("SHELL", shell.c_str(), 1);
    EXPECT_EQ(run_dos_shell(root.path()), 4);
    EXPECT_EQ(test::file_text(root.path() / "ran"), root.path().string() + "\n");
    if (before)
        ::setenv("SHELL", saved.c_str(), 1);
    else
        ::unsetenv("SHELL");
}

}  // namespace
}  // namespace gtd::shell
