#include "formats/crc32.hpp"

#include <algorithm>

#include "formats/bytes.hpp"

namespace gtd::formats {

namespace {

std::uint32_t run(const std::array<std::uint32_t, 256>& words, std::uint32_t crc,
                  std::span<const std::uint8_t> bytes) {
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = words[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace

bool Crc32Table::built() const {
    return std::any_of(words_.begin(), words_.end(), [](std::uint32_t w) { return w != 0; });
}

void Crc32Table::build_if_unbuilt() {
    if (built()) return;
    for (std::uint32_t i = 0; i < words_.size(); ++i) {
        std::uint32_t word = i;
        for (int bit = 0; bit < 8; ++bit) word = (word >> 1) ^ ((word & 1) ? kCrc32Polynomial : 0);
        words_[i] = word;
    }
}

std::uint32_t Crc32Table::update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    build_if_unbuilt();
    return run(words_, crc, bytes);
}

namespace {

// The process's one table, built on first use and read-only afterwards.
const Crc32Table& shared_table() {
    static const Crc32Table table = [] {
        Crc32Table t;
        t.build_if_unbuilt();
        return t;
    }();
    return table;
}

}  // namespace

std::uint32_t crc32_continue(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return run(shared_table().words(), crc, bytes);
}

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    return crc32_continue(0, bytes);
}

void store_record_crc(std::span<std::uint8_t> record) {
    if (record.size() < kCrc32Size) return;
    const std::size_t body = record.size() - kCrc32Size;
    put_u32(record, body, crc32(record.first(body)));
}

bool record_crc_matches(std::span<const std::uint8_t> record) {
    if (record.size() < kCrc32Size) return false;
    const std::size_t body = record.size() - kCrc32Size;
    return get_u32(record, body) == crc32(record.first(body));
}

}  // namespace gtd::formats
