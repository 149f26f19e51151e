// _daybk on a scripted host: the month shown, paging, the blinking day, the plans of days
// opened by key and by click, and the host value cleared while it runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/day_plan.hpp"
#include "programs/daybk/daybk.hpp"
#include "support/fake_host.hpp"

namespace gtd::tools {
namespace {

using test::Bytes;

// A poll that finds no key while half a second passes.
constexpr key::Code kPause = 0xFFFE;
constexpr std::uint8_t kWorkday = 0x1E, kWeekend = 0x1C, kPlanColour = 0x3F;

// Today is Thursday 15 January 2026: the 1st is a Thursday, so the 15th is in week 2, at
// column 43 of the Thursday row 13.
constexpr int kTodayColumn = 43, kTodayRow = 13;

class CalendarHost : public test::FakeHost {
  public:
    CalendarHost() {
        clock().set_date(dos::Date{2026, 1, 15});
        colours[{4, 0}] = kWorkday;
        colours[{4, 1}] = kWeekend;
        colours[{4, 0x0D}] = kPlanColour;
    }
    std::uint16_t read_key(bool wait) override {
        const std::uint16_t k = FakeHost::read_key(wait);
        if (k != kPause) return k;
        attributes_at_pause.push_back(today_attributes());
        screens_at_pause.push_back(video());
        clock().advance(0.5);
        return 0;
    }
    std::pair<std::uint8_t, std::uint8_t> today_attributes() const {
        return {attribute(kTodayColumn, kTodayRow), attribute(kTodayColumn + 1, kTodayRow)};
    }
    std::vector<std::pair<std::uint8_t, std::uint8_t>> attributes_at_pause;
    std::vector<screen::VideoBuffer> screens_at_pause;
    // Line 0-7 of the calendar's grid as shown at a pause.
    std::string grid_line(std::size_t pause, int line) const {
        std::string text;
        for (int column = 24; column < 24 + 31; ++column)
            text += static_cast<char>(screens_at_pause.at(pause).at(column, 9 + line).ch);
        return text;
    }
};

std::string cp(std::string_view utf8) {
    return cp866::encode_string(utf8);
}

Bytes page_text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes stored_plan(CalendarHost& host, std::string_view file) {
    Bytes bytes = host.temp_root().read(file);
    formats::descramble_day_plan(bytes);
    return bytes;
}

TEST(Daybk, ShowsTodaysMonthInItsWindow) {
    CalendarHost host;
    host.queue_keys({kPause, key::Esc});
    EXPECT_EQ(daybk_main(host), 0);

    ASSERT_FALSE(host.opened_windows.empty());
    EXPECT_EQ(host.opened_windows[0], (Rect{23, 8, 55, 17}));
    EXPECT_EQ(host.frame_colours[0], kWorkday);
    EXPECT_EQ(host.window_depth(), 0);
    EXPECT_EQ(host.grid_line(0, 0), cp("           Январь-2026         "));
    EXPECT_EQ(host.grid_line(0, 4), cp("Четверг       1  8 15 22 29    "));
    EXPECT_EQ(host.grid_line(0, 7), cp("Воскресенье   4 11 18 25       "));
    const screen::VideoBuffer& shown = host.screens_at_pause.at(0);
    EXPECT_EQ(shown.at(24, 10).attr, kWorkday);  // Monday
    EXPECT_EQ(shown.at(38, 15).attr, kWeekend);  // Saturday 3rd
    EXPECT_EQ(shown.at(24, 16).attr, kWeekend);  // Sunday
    EXPECT_EQ(host.attributes_at_pause.at(0), std::pair(kWorkday, kWorkday));

    const char* labels[] = {"Помощь", "Вперёд", "Назад ", "Планы ", "      ",
                            "      ", "      ", "MS-DOS", "MS-WIN", "Выход "};
    for (std::size_t n = 0; n < 10; ++n)
        EXPECT_EQ(std::string(host.key_labels[n].begin(), host.key_labels[n].end()), cp(labels[n]))
            << n + 1;
}

TEST(Daybk, PagesOverTheTurnOfTheYearToLeapFebruary) {
    CalendarHost host;
    host.clock().set_date(dos::Date{1999, 12, 20});
    for (key::Code k :
         {key::F2, kPause, key::F2, kPause, key::F3, key::F3, key::F3, kPause, key::Esc})
        host.queue_key(k);
    EXPECT_EQ(daybk_main(host), 0);
    ASSERT_EQ(host.screens_at_pause.size(), 3u);
    EXPECT_EQ(host.grid_line(0, 0), cp("           Январь-2000         "));
    EXPECT_EQ(host.grid_line(1, 0), cp("          Февраль-2000         "));
    EXPECT_EQ(host.grid_line(1, 2), cp("Вторник       1  8 15 22 29    "));
    EXPECT_EQ(host.grid_line(2, 0), cp("           Ноябрь-1999         "));
}

TEST(Daybk, TodayBlinksOnlyInItsMonth) {
    CalendarHost host;
    for (key::Code k :
         {kPause, kPause, kPause, key::F2, kPause, kPause, key::F3, kPause, kPause, key::Esc})
        host.queue_key(k);
    EXPECT_EQ(daybk_main(host), 0);
    using A = std::pair<std::uint8_t, std::uint8_t>;
    const A normal{kWorkday, kWorkday}, swapped{0xE1, 0xE1};
    // In February the cell holds the 12th, in its plain colour at both looks; back in
    // January the blinking starts again.
    const std::vector<A> expected = {normal, swapped, normal, normal, normal, normal, swapped};
    EXPECT_EQ(host.attributes_at_pause, expected);
}

TEST(Daybk, TodaysPlanIsEditedAndStored) {
    CalendarHost host;
    host.value = 0x12345678;
    std::uint32_t value_while_editing = 1;
    int edits = 0;
    host.on_edit_field = [&](const FieldEdit& field) -> std::optional<FieldEditEnd> {
        value_while_editing = host.value;
        if (edits++ == 0) {
            std::copy_n("Call the broker", 15, field.text.begin());
            return FieldEditEnd{key::Enter};  // any key but Esc goes on editing
        }
        return FieldEditEnd{key::Esc};
    };
    host.queue_keys({key::F4, key::Esc});
    EXPECT_EQ(daybk_main(host), 0);

    EXPECT_EQ(value_while_editing, 0u);
    EXPECT_EQ(host.value, 0x12345678u);
    ASSERT_EQ(host.field_edits.size(), 2u);
    const FieldEdit& edit = host.field_edits[0];
    EXPECT_EQ(edit.column, 16);
    EXPECT_EQ(edit.row, 8);
    EXPECT_EQ(edit.width, 50);
    EXPECT_EQ(edit.lines, 11);
    EXPECT_EQ(edit.text.size(), formats::kDayPlanSize);
    EXPECT_FALSE(edit.resume);
    EXPECT_TRUE(host.field_edits[1].resume);
    EXPECT_EQ(host.opened_windows.at(1), (Rect{15, 7, 66, 19}));
    EXPECT_EQ(host.frame_colours.at(1), kPlanColour);
    EXPECT_EQ(host.titles.at(0), page_text(" 15.01.2026 "));

    Bytes expected(formats::kDayPlanSize, ' ');
    std::copy_n("Call the broker", 15, expected.begin());
    EXPECT_EQ(stored_plan(host, "dat\\20260115.day"), expected);
    EXPECT_EQ(host.window_depth(), 0);
}

TEST(Daybk, PlanEmptiedToBlanksRemovesTheDaysFile) {
    CalendarHost host;
    formats::DayPlanPage old;
    old.fill(' ');
    std::copy_n("old plan", 8, old.begin());
    ASSERT_EQ(formats::store_day_plan(host.dos().files, {2026, 1, 15}, old), dos::error::none);

    Bytes shown;
    host.on_edit_field = [&](const FieldEdit& field) -> std::optional<FieldEditEnd> {
        shown.assign(field.text.begin(), field.text.begin() + 8);
        std::fill(field.text.begin(), field.text.end(), std::uint8_t{' '});
        return FieldEditEnd{key::Esc};
    };
    host.queue_keys({key::F4, key::Esc});
    EXPECT_EQ(daybk_main(host), 0);
    EXPECT_EQ(shown, page_text("old plan"));
    EXPECT_FALSE(host.temp_root().exists("dat\\20260115.day"));
}

// Looked at and left unchanged, a plan is not written again: the file stays the same one.
TEST(Daybk, AnUnchangedPlanIsNotRewritten) {
    CalendarHost host;
    formats::DayPlanPage old;
    old.fill(' ');
    std::copy_n("old plan", 8, old.begin());
    ASSERT_EQ(formats::store_day_plan(host.dos().files, {2026, 1, 15}, old), dos::error::none);
    const auto file = host.temp_root().at("dat\\20260115.day");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    host.on_edit_field = [](const FieldEdit&) -> std::optional<FieldEditEnd> {
        return FieldEditEnd{key::Esc};
    };
    host.queue_keys({key::F4, key::Esc});
    EXPECT_EQ(daybk_main(host), 0);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(Daybk, ClickedDayOfAnotherMonthKeepsItsOwnDate) {
    CalendarHost host;
    host.on_edit_field = [&](const FieldEdit& field) -> std::optional<FieldEditEnd> {
        std::copy_n("customs", 7, field.text.begin());
        return std::nullopt;  // the next scripted input ends the edit
    };
    host.queue_key(key::F2);                        // February 2026: Thursday the 12th at (43, 13)
    host.queue_click(45, 13);                       // the gap after it: nothing
    host.queue_click(40, 10);                       // the blank before Monday the 2nd: nothing
    host.queue_click(44, 13);                       // the units digit of the 12th
    host.queue_click(30, 12, mouse_button::right);  // in the plan: leaves it like Esc
    host.queue_key(kPause);
    host.queue_click(0, 0, mouse_button::right);  // the right button ends the calendar
    EXPECT_EQ(daybk_main(host), 0);

    ASSERT_EQ(host.titles.size(), 1u);
    EXPECT_EQ(host.titles[0], page_text(" 12.02.2026 "));
    EXPECT_EQ(stored_plan(host, "dat\\20260212.day")[0], 'c');
    EXPECT_FALSE(host.temp_root().exists("dat\\20260115.day"));
    // Back from the plan the month is shown again.
    EXPECT_EQ(host.grid_line(0, 0), cp("          Февраль-2026         "));
}

TEST(Daybk, ToolKeysAndTheKeyBar) {
    CalendarHost host;
    host.queue_keys({key::F1, key::F8, key::F9});
    host.queue_click(8, 24);  // "Вперёд"
    host.queue_key(kPause);
    host.queue_click(72, 24);  // "Выход "
    EXPECT_EQ(daybk_main(host), 0);
    ASSERT_EQ(host.help_topics.size(), 1u);
    EXPECT_EQ(std::string(host.help_topics[0].begin(), host.help_topics[0].end()), "daybk       ");
    EXPECT_EQ(host.tools, (std::vector<std::string>{"dos_shell", "windows"}));
    EXPECT_EQ(host.grid_line(0, 0), cp("          Февраль-2026         "));
}

TEST(Daybk, NoHostEndsAtOnce) {
    CalendarHost host;
    host.version = 0;
    host.value = 7;
    EXPECT_EQ(daybk_main(host), 1);
    EXPECT_TRUE(host.opened_windows.empty());
    EXPECT_EQ(host.value, 7u);
}

}  // namespace
}  // namespace gtd::tools
