/*
 * Keeps one page per day in a file named after the date. Loading starts from a blank page and
 * descrambles over it what the file holds; storing scrambles a copy and replaces the file. A blank
 * page and a missing file stand for each other in both directions.
 */
#include "formats/day_plan.hpp"
#include "platform/dos/file.hpp"

#include <algorithm>
#include <cstdio>

namespace gtd::formats {

namespace {

constexpr std::uint8_t kBlank = ' ';

}  // namespace

std::string day_plan_path(PlanDate date) {
    // The remainders limit the digits, so the name fits the buffer.
    char name[32];
    std::snprintf(name, sizeof name, "dat\\%04d%02d%02d.day", date.year % 10000, date.month % 100,
                  date.day % 100);
    return name;
}

void scramble_day_plan(std::span<std::uint8_t> bytes) {
    // A blank (20h) at position 1 becomes 21h, then 42h after the rotation; position 256 mixes
    // like position 0.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = scramble_plan_byte(bytes[i], i);
}

void descramble_day_plan(std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = descramble_plan_byte(bytes[i], i);
}

std::optional<DayPlanPage> load_day_plan(dos::Files& files, PlanDate date) {
    DayPlanPage page;
    page.fill(kBlank);
    const auto opened = dos::File::open(files, day_plan_path(date), dos::OpenMode::read);
    if (!opened.ok() && opened.error == dos::error::file_not_found) return page;
    if (!opened.ok()) return std::nullopt;
    const auto read = opened.value.read(page);
    if (!read.ok()) return std::nullopt;
    // Only the bytes read are descrambled; the blanks after them were never scrambled and would
    // turn into other characters.
    descramble_day_plan(std::span(page).first(std::min<std::size_t>(read.value, page.size())));
    return page;
}

bool blank_page(const DayPlanPage& page) {
    return std::all_of(page.begin(), page.end(), [](std::uint8_t b) { return b == kBlank; });
}

dos::Error store_day_plan(dos::Files& files, PlanDate date, const DayPlanPage& page) {
    const auto target = day_plan_path(date);
    if (blank_page(page)) {
        const auto removed = files.remove(target);
        // With no file there is nothing to remove, which counts as success.
        return removed == dos::error::file_not_found ? dos::error::none : removed;
    }
    DayPlanPage stored = page;
    scramble_day_plan(stored);
    return files.replace_file(target, stored);
}

}  // namespace gtd::formats
