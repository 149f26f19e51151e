#pragma once
// CRC-32 as published (reflected, polynomial EDB88320h, initial value and final inversion all
// ones), and the CRC stored little-endian in the last four bytes of a declaration record.
#include <array>
#include <cstdint>
#include <span>

namespace gtd::formats {

inline constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320;
inline constexpr std::size_t kCrc32Size = 4;

// The 256-word table, kept in its 1024-byte area: all words zero means not yet built.
class Crc32Table {
  public:
    bool built() const;
    // Builds the table when the area is still all zero.
    void build_if_unbuilt();
    const std::array<std::uint32_t, 256>& words() const { return words_; }
    // CRC-32 of bytes, continuing from the result of an earlier call (0 to start);
    // builds the table on first use.
    std::uint32_t update(std::uint32_t crc, std::span<const std::uint8_t> bytes);

  private:
    std::array<std::uint32_t, 256> words_{};
};

// CRC-32 over the bytes, with the one table of the process.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
// Continuation: crc32(a + b) == crc32_continue(crc32(a), b).
std::uint32_t crc32_continue(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// A record that ends with the CRC-32 of the bytes before it (header 2216, goods item 1098).
// Records shorter than the CRC itself have none: storing does nothing, checking fails.
void store_record_crc(std::span<std::uint8_t> record);
bool record_crc_matches(std::span<const std::uint8_t> record);

}  // namespace gtd::formats
