#pragma once
// Date, time and the BIOS tick count (18.2 per second). Interactive runs use the real clock,
// tests and headless runs a virtual one that moves only when told to.
#include <cstdint>
#include <memory>

namespace gtd::dos {

struct Date {
    std::uint16_t year = 1996;  // full year
    std::uint8_t month = 1, day = 1;
    std::uint8_t weekday = 0;  // 0 = Sunday, as 2Ah gives it
};

struct Time {
    std::uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date date() const = 0;            // 2Ah
    virtual bool set_date(Date d) = 0;        // 2Bh; false for an invalid date
    virtual Time time() const = 0;            // 2Ch
    virtual std::uint32_t ticks() const = 0;  // BIOS 1Ah/00h: ticks since midnight
};

std::unique_ptr<Clock> make_real_clock();
// A clock standing still at the given moment until advance() is called.
class VirtualClock;
std::unique_ptr<VirtualClock> make_virtual_clock(Date d, Time t);

class VirtualClock : public Clock {
  public:
    virtual void advance(double seconds) = 0;
};

}  // namespace gtd::dos
