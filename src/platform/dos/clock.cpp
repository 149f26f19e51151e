/*
 * Provides two clocks behind one interface: one follows the host's local time, the other stands
 * still until advanced. Both keep a moment as a calendar day plus microseconds since midnight, and
 * share the helpers that turn these into DOS dates, times and tick counts. Setting a date goes
 * through day_of in both, so they accept the same range; it changes the day and leaves the time of
 * day alone.
 */
#include "platform/dos/clock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

namespace gtd::dos {

namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 24 * 60 * 60 * kMicrosPerSecond;
// The BIOS timer runs at 1193180 / 65536 ticks a second and counts 1800B0h of them a day.
constexpr std::int64_t kTimerHertzTimes65536 = 1'193'180;
constexpr std::uint32_t kTicksPerDay = 0x1800B0;
// 2Bh takes years 1980 to 2099.
constexpr int kFirstYear = 1980, kLastYear = 2099;
// Longest single advance taken, so that the arithmetic stays in range (about 300 years).
constexpr double kMostSeconds = 1e10;

std::optional<chrono::sys_days> day_of(Date d) {
    const chrono::year_month_day ymd{chrono::year{d.year}, chrono::month{d.month},
                                     chrono::day{d.day}};
    // The calendar check turns away days such as 29 February 1997. The weekday in the argument is
    // not looked at; date_of works it out from the day.
    if (!ymd.ok() || d.year < kFirstYear || d.year > kLastYear) return std::nullopt;
    return chrono::sys_days{ymd};
}

Date date_of(chrono::sys_days day) {
    const chrono::year_month_day ymd{day};
    return Date{static_cast<std::uint16_t>(static_cast<int>(ymd.year())),
                static_cast<std::uint8_t>(static_cast<unsigned>(ymd.month())),
                static_cast<std::uint8_t>(static_cast<unsigned>(ymd.day())),
                static_cast<std::uint8_t>(chrono::weekday{day}.c_encoding())};
}

Time time_of(std::int64_t micros) {
    // Fractions of a hundredth are cut off. 45,296,780,000 microseconds are 4,529,678 hundredths,
    // which split into 12:34:56.78.
    const std::int64_t hundredths = micros / 10'000;
    return Time{static_cast<std::uint8_t>(hundredths / 360'000),
                static_cast<std::uint8_t>(hundredths / 6'000 % 60),
                static_cast<std::uint8_t>(hundredths / 100 % 60),
                static_cast<std::uint8_t>(hundredths % 100)};
}

std::uint32_t ticks_of(std::int64_t micros) {
    // Multiplying first keeps the precision, and a full day's product, about 1.03e17, still fits
    // in 64 bits. Noon gives 786520 ticks.
    const std::int64_t ticks = micros * kTimerHertzTimes65536 / (65536 * kMicrosPerSecond);
    // A day lasts about 1573040.04 timer ticks, so its last two milliseconds would give 1573040,
    // the full day's count; the limit keeps the result at 1573039.
    return static_cast<std::uint32_t>(std::min<std::int64_t>(ticks, kTicksPerDay - 1));
}

// Local date and time of day now.
struct Moment {
    chrono::sys_days day;
    std::int64_t micros = 0;
};

Moment local_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const chrono::year_month_day ymd{chrono::year{local.tm_year + 1900},
                                     chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     chrono::day{static_cast<unsigned>(local.tm_mday)}};
    const std::int64_t seconds =
        local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
    return Moment{chrono::sys_days{ymd}, seconds * kMicrosPerSecond + now.tv_nsec / 1000};
}

// The host's clock; a date set by a program moves only the date this clock reports.
class RealClock final : public Clock {
  public:
    Date date() const override { return date_of(local_now().day + chrono::days{offset_days_}); }
    bool set_date(Date d) override {
        const auto day = day_of(d);
        if (!day) return false;
        // The offset is taken from the host's date, not from the one reported so far, so repeated
        // calls do not add up. With the host at 10 May, setting 1 May stores -9, and after the
        // host's midnight the clock reports 2 May.
        offset_days_ = (*day - local_now().day).count();
        return true;
    }
    Time time() const override { return time_of(local_now().micros); }
    std::uint32_t ticks() const override { return ticks_of(local_now().micros); }

  private:
    int offset_days_ = 0;
};

class StandingClock final : public VirtualClock {
  public:
    StandingClock(chrono::sys_days day, std::int64_t micros) : day_(day), micros_(micros) {}
    Date date() const override { return date_of(day_); }
    bool set_date(Date d) override {
        const auto day = day_of(d);
        if (!day) return false;
        day_ = *day;
        return true;
    }
    Time time() const override { return time_of(micros_); }
    std::uint32_t ticks() const override { return ticks_of(micros_); }
    void advance(double seconds) override {
        // Written as a negated test because each comparison with NaN is false; "seconds <= 0"
        // would let NaN through.
        if (!(seconds > 0)) return;  // time never runs back (NaN included)
        const std::int64_t total =
            micros_ + std::llround(std::min(seconds, kMostSeconds) * kMicrosPerSecond);
        // Whole days move the date and the remainder stays below one day, as time_of and ticks_of
        // need. From 23:59:50, 20 seconds lead to 00:00:10 on the next day.
        day_ += chrono::days{total / kMicrosPerDay};
        micros_ = total % kMicrosPerDay;
    }

  private:
    chrono::sys_days day_;
    std::int64_t micros_;
};

}  // namespace

std::unique_ptr<Clock> make_real_clock() {
    return std::make_unique<RealClock>();
}

std::unique_ptr<VirtualClock> make_virtual_clock(Date d, Time t) {
    // An invalid date falls back to 1 January 1980, which day_of accepts, so the inner dereference
    // always has a value.
    const auto day = day_of(d).value_or(*day_of(Date{kFirstYear, 1, 1}));
    // Hours past the end of the day wrap without moving the date: 25:00:00 starts the clock at
    // 01:00:00 on the given day. Hundredths are capped at 99 instead, so they cannot spill into
    // the next second.
    const std::int64_t seconds = (t.hour * 3600 + t.minute * 60 + t.second) % (24 * 3600);
    return std::make_unique<StandingClock>(
        day, seconds * kMicrosPerSecond + std::min<int>(t.hundredths, 99) * 10'000);
}

}  // namespace gtd::dos
