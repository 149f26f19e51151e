/*
 * Computes CRC-32 in two ways that give the same result. A Crc32Table fills its own 256 words on
 * first use and takes one byte a step; the free functions share one set of eight tables derived
 * from such a table and take eight bytes a step. The record functions at the end build on the free
 * functions.
 */
#include "formats/crc32.hpp"

#include <algorithm>

#include "formats/bytes.hpp"

namespace gtd::formats {

namespace {

std::uint32_t run(const std::array<std::uint32_t, 256>& words, std::uint32_t crc,
                  std::span<const std::uint8_t> bytes) {
    // Undoes the final inversion of the earlier result to get the running register back; a start
    // value of 0 becomes all ones.
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = words[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace

bool Crc32Table::built() const {
    // Word 0 is zero even in a built table, so one word alone can't tell; the search stops at the
    // first nonzero one.
    return std::any_of(words_.begin(), words_.end(), [](std::uint32_t w) { return w != 0; });
}

void Crc32Table::build_if_unbuilt() {
    if (built()) return;
    for (std::uint32_t i = 0; i < words_.size(); ++i) {
        std::uint32_t word = i;
        // For i = 80h seven shifts bring the bit down to 1 and the eighth leaves the polynomial
        // itself, EDB88320h.
        for (int bit = 0; bit < 8; ++bit) word = (word >> 1) ^ ((word & 1) ? kCrc32Polynomial : 0);
        words_[i] = word;
    }
}

std::uint32_t Crc32Table::update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    build_if_unbuilt();
    return run(words_, crc, bytes);
}

namespace {

// The process's tables for eight bytes a step (slicing by eight): words[0] is the published
// table, words[k][i] the CRC of byte i followed by k zero bytes. Built on first use and read-only
// afterwards.
struct SlicedTables {
    SlicedTables() {
        Crc32Table t;
        t.build_if_unbuilt();
        words[0] = t.words();
        for (std::size_t k = 1; k < words.size(); ++k)
            for (std::size_t i = 0; i < 256; ++i)
                words[k][i] = (words[k - 1][i] >> 8) ^ words[0][words[k - 1][i] & 0xFF];
    }
    std::array<std::array<std::uint32_t, 256>, 8> words;
};

const SlicedTables& shared_tables() {
    static const SlicedTables tables;
    return tables;
}

}  // namespace

std::uint32_t crc32_continue(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    const auto& w = shared_tables().words;
    crc = ~crc;
    std::size_t i = 0;
    const std::uint8_t* p = bytes.data();
    for (; i + 8 <= bytes.size(); i += 8, p += 8) {
        // The register is folded into the first four bytes only. Byte p[0] has seven bytes after
        // it in the step and so uses w[7]; p[7] has none and uses w[0].
        const std::uint32_t low = crc ^ (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24);
        const std::uint32_t high = p[4] | p[5] << 8 | p[6] << 16 | std::uint32_t{p[7]} << 24;
        crc = w[7][low & 0xFF] ^ w[6][(low >> 8) & 0xFF] ^ w[5][(low >> 16) & 0xFF] ^
              w[4][low >> 24] ^ w[3][high & 0xFF] ^ w[2][(high >> 8) & 0xFF] ^
              w[1][(high >> 16) & 0xFF] ^ w[0][high >> 24];
    }
    // The last 0 to 7 bytes go one at a time.
    for (; i < bytes.size(); ++i) crc = w[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    return crc32_continue(0, bytes);
}

void store_record_crc(std::span<std::uint8_t> record) {
    if (record.size() < kCrc32Size) return;
    // For a header of 2216 bytes the CRC covers bytes 0 to 2211 and lies at 2212.
    const std::size_t body = record.size() - kCrc32Size;
    put_u32(record, body, crc32(record.first(body)));
}

bool record_crc_matches(std::span<const std::uint8_t> record) {
    if (record.size() < kCrc32Size) return false;
    const std::size_t body = record.size() - kCrc32Size;
    return get_u32(record, body) == crc32(record.first(body));
}

}  // namespace gtd::formats
