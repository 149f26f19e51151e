#pragma once
// The plan of one day, dat\YYYYMMDD.day: a page of 11 lines of 50 characters, 550 bytes
// stored through the day-plan scramble. A day without a plan has no file.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/dos/files.hpp"

namespace gtd::formats {

inline constexpr int kDayPlanLines = 11;
inline constexpr int kDayPlanWidth = 50;
inline constexpr std::size_t kDayPlanSize = kDayPlanLines * kDayPlanWidth;
using DayPlanPage = std::array<std::uint8_t, kDayPlanSize>;

struct PlanDate {
    int year = 0, month = 0, day = 0;
};

// "dat\20260115.day": 4-digit year, 2-digit month and day.
std::string day_plan_path(PlanDate date);

// The scramble of day plans turns on nothing but the byte's position in the file:
// stored = rotate-left-1(plain XOR (position mod 256)).
constexpr std::uint8_t scramble_plan_byte(std::uint8_t plain, std::size_t position) {
    const auto mixed = static_cast<std::uint8_t>(plain ^ (position & 0xFF));
    return static_cast<std::uint8_t>(mixed << 1 | mixed >> 7);
}
constexpr std::uint8_t descramble_plan_byte(std::uint8_t stored, std::size_t position) {
    const auto rotated = static_cast<std::uint8_t>(stored >> 1 | stored << 7);
    return static_cast<std::uint8_t>(rotated ^ (position & 0xFF));
}
// In place, the bytes counted from the start of the file.
void scramble_day_plan(std::span<std::uint8_t> bytes);
void descramble_day_plan(std::span<std::uint8_t> bytes);

// The day's page: blank without a file; a short file fills only the start of the page;
// nullopt when the file is there but cannot be opened or read (it must not be replaced by
// what is typed on a blank page then).
std::optional<DayPlanPage> load_day_plan(dos::Files& files, PlanDate date);

bool blank_page(const DayPlanPage& page);

// Stores the page as the day's file, or removes the file when the page is all blanks. A new
// page goes through the safe replace, so a failed write keeps the old plan. The DOS
// error of the failed step, or error::none.
dos::Error store_day_plan(dos::Files& files, PlanDate date, const DayPlanPage& page);

}  // namespace gtd::formats
