#include "shell/entry_sort.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gtd::shell {

namespace {

// An entry's place and the first 16 bytes of its key as two big-endian words, so that most
// comparisons are two integer comparisons; longer keys compare their rest bytewise.
struct Keyed {
    std::uint64_t high = 0, low = 0;
    std::uint32_t index = 0;
};

std::uint64_t big_endian(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i) word = word << 8 | (i < count ? bytes[i] : 0);
    return word;
}

}  // namespace

void sort_entries(std::span<std::uint8_t> area, std::size_t size, std::size_t key_offset) {
    if (size == 0 || key_offset >= size) return;
    const std::size_t n = area.size() / size, key_size = size - key_offset;
    const std::size_t head = std::min<std::size_t>(key_size, 16);
    const std::uint8_t* keys = area.data() + key_offset;
    std::vector<Keyed> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* key = keys + i * size;
        order[i] = {big_endian(key, head), big_endian(key + 8, head > 8 ? head - 8 : 0),
                    static_cast<std::uint32_t>(i)};
    }
    // Equal keys are ordered by their place: the order is stable.
    std::sort(order.begin(), order.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        if (key_size > 16) {
            const int rest =
                std::memcmp(keys + a.index * size + 16, keys + b.index * size + 16, key_size - 16);
            if (rest != 0) return rest < 0;
        }
        return a.index < b.index;
    });
    std::vector<std::uint8_t> sorted(n * size);
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(sorted.data() + i * size, area.data() + order[i].index * size, size);
    std::copy(sorted.begin(), sorted.end(), area.begin());
}

}  // namespace gtd::shell
