/*
 * Checks two clocks behind one interface: a virtual one that moves when it is advanced, and a real
 * one that follows the host. The tick count, the time of day and the date must agree, with ticks
 * starting again from zero at midnight. Dates carry a weekday counted from Sunday as 0, which the
 * clock works out itself.
 */
#include "platform/dos/clock.hpp"

#include <gtest/gtest.h>

namespace gtd::dos {
namespace {

TEST(VirtualClock, StandsStillUntilAdvanced) {
    const auto clock = make_virtual_clock(Date{1996, 3, 14}, Time{10, 20, 30, 40});
    const Date d = clock->date();
    EXPECT_EQ(d.year, 1996);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 14);
    EXPECT_EQ(d.weekday, 4);  // a Thursday
    const Time t = clock->time();
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 20);
    EXPECT_EQ(t.second, 30);
    EXPECT_EQ(t.hundredths, 40);
    const std::uint32_t ticks = clock->ticks();
    EXPECT_EQ(clock->ticks(), ticks);
    EXPECT_EQ(ticks, 677834u);  // 37230.4 seconds at 1193180 / 65536 a second
}

TEST(VirtualClock, AdvanceMovesTicksAndTime) {
    const auto clock = make_virtual_clock(Date{2024, 1, 1}, Time{0, 0, 0, 0});
    EXPECT_EQ(clock->ticks(), 0u);
    clock->advance(1.0);
    EXPECT_EQ(clock->ticks(), 18u);
    clock->advance(9.0);
    // Ten seconds are 182.07 ticks. Ticks must come from the total time: adding the whole ticks of
    // the two steps, 18 and 163, would give 181.
    EXPECT_EQ(clock->ticks(), 182u);
    clock->advance(0.25);
    EXPECT_EQ(clock->time().hundredths, 25);
    EXPECT_EQ(clock->time().second, 10);
    clock->advance(-5.0);  // time does not run back
    EXPECT_EQ(clock->time().second, 10);
    // 10.25 seconds have passed so far, the refused step back not among them, so this lands
    // exactly on one o'clock.
    clock->advance(3600.0 - 10.25);
    EXPECT_EQ(clock->time().hour, 1);
    EXPECT_EQ(clock->time().minute, 0);
    EXPECT_EQ(clock->ticks(), 65543u);  // the BIOS count of an hour
    clock->advance(23 * 3600.0 - 0.01);
    // A day has 0x1800B0 ticks. A hundredth of a second before midnight is a fraction of a tick
    // short of that, so the count is one less.
    EXPECT_EQ(clock->ticks(), 0x1800B0u - 1);  // the last tick of the day
    EXPECT_EQ(clock->date().day, 1);
}

TEST(VirtualClock, MidnightMovesTheDate) {
    struct Case {
        Date from;
        double seconds;
        Date to;
        std::uint8_t second_after;
    };
    const Case cases[] = {
        {{1996, 12, 31}, 2.0, {1997, 1, 1, 3}, 1},
        {{1996, 2, 28}, 2.0, {1996, 2, 29, 4}, 1},  // leap year
        {{1997, 2, 28}, 2.0, {1997, 3, 1, 6}, 1},
        {{1999, 12, 31}, 86400.0 * 2, {2000, 1, 2, 0}, 59},
    };
    for (const auto& c : cases) {
        const auto clock = make_virtual_clock(c.from, Time{23, 59, 59, 0});
        clock->advance(c.seconds);
        const Date d = clock->date();
        EXPECT_EQ(d.year, c.to.year);
        EXPECT_EQ(d.month, c.to.month);
        EXPECT_EQ(d.day, c.to.day);
        EXPECT_EQ(d.weekday, c.to.weekday) << c.to.year << "-" << int(c.to.month);
        EXPECT_EQ(clock->time().second, c.second_after);
        // One second past midnight the count is 18 again, so it does not run on from the previous
        // day.
        if (c.second_after == 1) {
            EXPECT_EQ(clock->ticks(), 18u);
        }
    }
}

TEST(VirtualClock, SetDateValidates) {
    const auto clock = make_virtual_clock(Date{1996, 1, 1}, Time{12, 0, 0, 0});
    // Covers a leap day in a common year, month and day out of range at both ends, and the years
    // just outside 1980 to 2099.
    const Date invalid[] = {{1997, 2, 29}, {1996, 13, 1}, {1996, 4, 31}, {1979, 12, 31},
                            {2100, 1, 1},  {1996, 0, 10}, {1996, 1, 0}};
    for (const Date d : invalid) {
        EXPECT_FALSE(clock->set_date(d)) << d.year << "-" << int(d.month) << "-" << int(d.day);
        EXPECT_EQ(clock->date().year, 1996);
    }
    // 2000 is divisible by 400 and so has a 29 February, despite being a century year.
    EXPECT_TRUE(clock->set_date(Date{2000, 2, 29}));
    EXPECT_EQ(clock->date().weekday, 2);  // a Tuesday
    EXPECT_EQ(clock->time().hour, 12);    // the time of day stays
}

TEST(RealClock, AgreesWithItself) {
    const auto clock = make_real_clock();
    const Date d = clock->date();
    EXPECT_GE(d.year, 2020);
    const Time t = clock->time();
    EXPECT_LT(t.hour, 24);
    const std::uint32_t ticks = clock->ticks();
    const std::uint32_t expected =
        static_cast<std::uint32_t>((t.hour * 3600 + t.minute * 60 + t.second) * 18.2065);
    // 40 ticks are about 2.2 seconds. They cover the dropped hundredths and the time between the
    // two readings.
    EXPECT_NEAR(static_cast<double>(ticks), static_cast<double>(expected), 40.0);
    // A date set by a program is what the clock reports from then on; the host stays as is.
    ASSERT_TRUE(clock->set_date(Date{1997, 5, 20}));
    EXPECT_EQ(clock->date().year, 1997);
    EXPECT_EQ(clock->date().day, 20);
    EXPECT_FALSE(clock->set_date(Date{1997, 2, 30}));
}

}  // namespace
}  // namespace gtd::dos
