#include "shell/entry_sort.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace gtd::shell {

// A least-significant-byte radix sort of the entries' places: one counting pass per key byte,
// from the last to the first, each stable, so the whole is stable; a byte equal in every entry
// moves nothing and is passed over.
void sort_entries(std::span<std::uint8_t> area, std::size_t size, std::size_t key_offset) {
    if (size == 0 || key_offset >= size) return;
    const std::size_t n = area.size() / size;
    std::vector<std::uint32_t> order(n), next(n);
    std::iota(order.begin(), order.end(), 0u);
    for (std::size_t at = size; at-- > key_offset;) {
        std::array<std::uint32_t, 257> start{};
        for (std::size_t i = 0; i < n; ++i) ++start[area[i * size + at] + 1u];
        if (n == 0 || start[area[at] + 1u] == n) continue;
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (std::uint32_t place : order) next[start[area[place * size + at]]++] = place;
        order.swap(next);
    }
    std::vector<std::uint8_t> sorted(n * size);
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(sorted.data() + i * size, area.data() + order[i] * size, size);
    std::copy(sorted.begin(), sorted.end(), area.begin());
}

}  // namespace gtd::shell
