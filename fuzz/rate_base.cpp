// The rate records, heading index and dictionaries as read from disk: finds, field reads and
// stores never leave the files' bytes, whatever the header, index and entries say.
#include <algorithm>
#include <array>
#include <cstdint>

#include "formats/rate_base.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto p = scratch::parts({data, size}, 5);
    scratch::put("base12.dat", p[0]);
    scratch::put("base13.dat", p[1]);
    scratch::put("base11.dat", p[2]);
    scratch::put("base14.dat", p[3]);
    scratch::put("base15.dat", p[4]);
    auto files = scratch::files();
    RateBase base(files);
    const std::uint16_t count = base.count();
    std::array<std::uint8_t, 40> text{};
    for (std::uint16_t n = 1; n <= std::min<std::uint16_t>(count, 4); ++n) {
        if (base.read_record(n) != n) __builtin_trap();
        for (int f = 0; f <= rate::kFieldCount + 1; ++f) base.get_field(f, text);
        const auto code = std::span(text).first(10);
        base.get_field(1, code);
        const std::uint16_t found = base.find_code(code);
        if (found != kNotFoundRecord && (found == 0 || found > count)) __builtin_trap();
        for (std::uint16_t r = base.find_first(code.first(4)); r != kNotFoundRecord;
             r = base.find_next())
            if (r == 0 || r > count) __builtin_trap();
    }
    return 0;
}
