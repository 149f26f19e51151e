// Act files as read from disk: any bytes give lines of 66 characters for every line index the
// reader may show, and the lines of a stored act read back as they were written.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "formats/law_text.hpp"
#include "formats/scramble.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes{data, size};
    std::vector<std::vector<std::uint8_t>> lines;
    for (std::size_t i = 0; i < law_line_count(size) + 20; ++i) {
        const LawLine line = law_line(bytes, i);
        lines.emplace_back(line.begin(), line.end());
    }
    const std::vector<std::uint8_t> plain = descrambled(stored_law_text(lines));
    if (plain.size() != lines.size() * kLawLineSize) __builtin_trap();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LawLine back = law_line(plain, i);
        if (!std::equal(back.begin(), back.end(), lines[i].begin())) __builtin_trap();
    }
    return 0;
}
