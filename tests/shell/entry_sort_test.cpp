#include "shell/entry_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gtd::shell {
namespace {

// Entries of few distinct byte values (many equal keys, bytes above 7Fh), ordered against a
// plain stable sort of the same keys; the first bytes of each entry tell its place. Keys whose
// bytes take few values are sorted as numbers of their ranks, others (here 28 bytes of three
// values beside 300 places) a byte at a time: both ways are in the table, and so is a list of
// codes as large as a goods archive, digits sorted several bits a pass.
TEST(EntrySortTest, OrdersLikeAStableSortOfTheKeyBytes) {
    struct Case {
        std::size_t size, key_offset, differing_from;  // key bytes before differing_from equal
        std::size_t n = 300, values = 3;               // entries, values of a differing byte
    };
    const Case cases[] = {{16, 4, 4}, {16, 0, 0},   {32, 4, 20},
                          {32, 4, 4}, {16, 15, 15}, {16, 4, 4, 20000, 10}};
    std::uint32_t seed = 7;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (const auto& c : cases) {
        const std::size_t n = c.n;
        std::vector<std::uint8_t> area(n * c.size, 0x41);
        for (std::size_t i = 0; i < n; ++i) {
            area[i * c.size] = static_cast<std::uint8_t>(i);
            area[i * c.size + 1] = static_cast<std::uint8_t>(i >> 8);
            for (std::size_t b = c.differing_from; b < c.size; ++b)
                area[i * c.size + b] = static_cast<std::uint8_t>(0x7E + next() % c.values);
        }
        std::vector<std::vector<std::uint8_t>> expected;
        for (std::size_t i = 0; i < n; ++i)
            expected.emplace_back(area.begin() + static_cast<std::ptrdiff_t>(i * c.size),
                                  area.begin() + static_cast<std::ptrdiff_t>((i + 1) * c.size));
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return std::lexicographical_compare(
                a.begin() + static_cast<std::ptrdiff_t>(c.key_offset), a.end(),
                b.begin() + static_cast<std::ptrdiff_t>(c.key_offset), b.end());
        });
        sort_entries(area, c.size, c.key_offset);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_TRUE(std::equal(expected[i].begin(), expected[i].end(),
                                   area.begin() + static_cast<std::ptrdiff_t>(i * c.size)))
                << "entry " << i << " of size " << c.size << ", key from " << c.key_offset;
    }
}

}  // namespace
}  // namespace gtd::shell
