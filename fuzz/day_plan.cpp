// Day plan files as found on disk: any bytes of any length under the day's name read back as
// a 550-byte page, and the page stored again reads back the same.
#include <algorithm>
#include <cstdint>

#include "formats/day_plan.hpp"
#include "scratch_root.hpp"

using namespace gtd;
using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static dos::Files files = scratch::files();
    const PlanDate date{2026, 1, 15};
    scratch::put("20260115.day", {data, size});
    const auto loaded = load_day_plan(files, date);
    if (!loaded) __builtin_trap();  // a file of the scratch root always reads
    const DayPlanPage& page = *loaded;
    const std::size_t taken = std::min(size, kDayPlanSize);
    for (std::size_t i = 0; i < kDayPlanSize; ++i) {
        const std::uint8_t expected = i < taken ? descramble_plan_byte(data[i], i) : ' ';
        if (page[i] != expected) __builtin_trap();
    }
    if (store_day_plan(files, date, page) != dos::error::none) __builtin_trap();
    if (load_day_plan(files, date) != loaded) __builtin_trap();
    if (blank_page(page) && files.exists(day_plan_path(date))) __builtin_trap();
    return 0;
}
