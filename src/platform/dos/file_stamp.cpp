/*
 * Converts between host time and the two packed 16-bit words of a DOS stamp, going through local
 * calendar fields in both directions.
 */
#include "platform/dos/file_stamp.hpp"

namespace gtd::dos {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;  // seven bits of year

FileStamp pack(int year, int month, int day, int hour, int minute, int second) {
    // The time 13:45:30 packs as 13 << 11 | 45 << 5 | 15, which is 6DAFh. Halving the seconds
    // makes them fit five bits.
    return FileStamp{static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2),
                     static_cast<std::uint16_t>((year - kFirstYear) << 9 | month << 5 | day)};
}

}  // namespace

FileStamp stamp_of(std::time_t host_time) {
    std::tm local{};
    if (localtime_r(&host_time, &local) == nullptr) return pack(kFirstYear, 1, 1, 0, 0, 0);
    const int year = local.tm_year + 1900;
    if (year < kFirstYear) return pack(kFirstYear, 1, 1, 0, 0, 0);
    // Later years would overflow the seven bits, so they give the last stamp that can be held.
    if (year > kLastYear) return pack(kLastYear, 12, 31, 23, 59, 58);
    return pack(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::time_t host_time_of(FileStamp stamp) {
    std::tm local{};
    local.tm_year = (stamp.date >> 9) + kFirstYear - 1900;
    local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    local.tm_mday = stamp.date & 0x1F;
    local.tm_hour = stamp.time >> 11;
    local.tm_min = (stamp.time >> 5) & 0x3F;
    local.tm_sec = (stamp.time & 0x1F) * 2;
    // Lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace gtd::dos
