#include "shell/entry_sort.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace gtd::shell {

namespace {

using ByteCounts = std::array<std::uint32_t, 256>;

// Bits of the ranks sorted by in one pass.
constexpr unsigned kPassBits = 12;

// Room of a sort kept for the next: a list of 20,000 entries takes some 700 KiB of it, which
// fresh from the system would be zeroed page by page on every sort.
template <typename T>
class Scratch {
  public:
    std::span<T> take(std::size_t n) {
        if (n > size_) {
            held_ = std::make_unique_for_overwrite<T[]>(n);
            size_ = n;
        }
        return {held_.get(), n};
    }

  private:
    std::unique_ptr<T[]> held_;
    std::size_t size_ = 0;
};

thread_local Scratch<std::uint64_t> word_room;
thread_local Scratch<std::uint8_t> entry_room;

// The places of the entries in key order, by their keys read as numbers of few bits: each key
// byte stands for its rank among the values that byte takes (a byte equal in every entry for
// nothing), so a key of digits, ten values a byte, takes a few bits a byte. Each entry becomes
// one 64-bit word, its key's ranks above its place, and the words are sorted a few bits a pass:
// a key of digits takes three passes over an array the processor's cache holds. False when the
// ranks and the places do not fit one word.
bool order_by_ranks(std::span<const std::uint8_t> area, std::size_t size, std::size_t key_offset,
                    const std::vector<ByteCounts>& counts, std::vector<std::uint32_t>& order) {
    const std::size_t n = order.size(), key = counts.size();
    unsigned place_bits = 0;
    while ((std::size_t{1} << place_bits) < n) ++place_bits;
    // The bytes that differ between entries, from the last key byte to the first: where each
    // lies, and the rank of each of its values shifted to the byte's bits in the word.
    struct Varying {
        std::size_t at;
        std::array<std::uint64_t, 256> rank;
    };
    std::vector<Varying> varying;
    unsigned total = 0;
    for (std::size_t b = key; b-- > 0;) {
        unsigned values = 0, bits = 0;
        std::array<std::uint64_t, 256> rank{};
        for (std::size_t v = 0; v < 256; ++v) {
            rank[v] = values;
            values += counts[b][v] != 0;
        }
        while ((1u << bits) < values) ++bits;
        if (bits == 0) continue;
        if (total + bits + place_bits > 64) return false;
        for (auto& r : rank) r <<= total + place_bits;
        varying.push_back({key_offset + b, rank});
        total += bits;
    }
    const auto room = word_room.take(2 * n);
    std::span<std::uint64_t> words = room.first(n), next = room.subspan(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* entry = area.data() + i * size;
        std::uint64_t word = i;
        for (const auto& v : varying) word |= v.rank[entry[v.at]];
        words[i] = word;
    }
    std::vector<std::uint32_t> start(std::size_t{1} << kPassBits);
    const std::uint64_t mask = (std::uint64_t{1} << kPassBits) - 1;
    for (unsigned shift = place_bits; shift < place_bits + total; shift += kPassBits) {
        std::fill(start.begin(), start.end(), 0);
        for (std::uint64_t w : words) ++start[w >> shift & mask];
        std::uint32_t sum = 0;
        for (auto& s : start) sum += std::exchange(s, sum);
        for (std::uint64_t w : words) next[start[w >> shift & mask]++] = w;
        std::swap(words, next);
    }
    const std::uint64_t place_mask = (std::uint64_t{1} << place_bits) - 1;
    for (std::size_t i = 0; i < n; ++i)
        order[i] = static_cast<std::uint32_t>(words[i] & place_mask);
    return true;
}

// The same one key byte a pass, from the last to the first.
void order_by_bytes(std::span<const std::uint8_t> area, std::size_t size, std::size_t key_offset,
                    const std::vector<ByteCounts>& counts, std::vector<std::uint32_t>& order) {
    const std::size_t n = order.size();
    std::vector<std::uint32_t> next(n);
    std::iota(order.begin(), order.end(), 0u);
    for (std::size_t b = counts.size(); b-- > 0;) {
        const std::size_t at = key_offset + b;
        if (counts[b][area[at]] == n) continue;
        std::array<std::uint32_t, 256> start{};
        for (std::size_t v = 1; v < 256; ++v) start[v] = start[v - 1] + counts[b][v - 1];
        for (std::uint32_t place : order) next[start[area[place * size + at]]++] = place;
        order.swap(next);
    }
}

}  // namespace

// A least-significant-digit radix sort of the entries' places, each pass stable, so the whole
// is stable; the values of every key byte are counted in one pass over the area first.
void sort_entries(std::span<std::uint8_t> area, std::size_t size, std::size_t key_offset) {
    if (size == 0 || key_offset >= size) return;
    const std::size_t n = area.size() / size, key = size - key_offset;
    if (n < 2) return;
    std::vector<ByteCounts> counts(key);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* entry = area.data() + i * size + key_offset;
        for (std::size_t b = 0; b < key; ++b) ++counts[b][entry[b]];
    }
    std::vector<std::uint32_t> order(n);
    if (!order_by_ranks(area, size, key_offset, counts, order))
        order_by_bytes(area, size, key_offset, counts, order);
    const auto sorted = entry_room.take(n * size);
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(sorted.data() + i * size, area.data() + order[i] * size, size);
    std::memcpy(area.data(), sorted.data(), n * size);
}

}  // namespace gtd::shell
