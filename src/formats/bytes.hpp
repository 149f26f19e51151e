#pragma once
// Little-endian binary numbers inside byte records. The span is the bound: bytes outside it
// read as zero and writes outside it are dropped, so a short or hostile buffer never faults.
#include <cstddef>
#include <cstdint>
#include <span>

namespace gtd::formats {

constexpr std::uint8_t get_u8(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

constexpr std::uint16_t get_u16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(get_u8(bytes, offset) | get_u8(bytes, offset + 1) << 8);
}

constexpr std::uint32_t get_u32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(get_u16(bytes, offset)) |
           static_cast<std::uint32_t>(get_u16(bytes, offset + 2)) << 16;
}

constexpr void put_u8(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
    if (offset < bytes.size()) bytes[offset] = value;
}

constexpr void put_u16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    put_u8(bytes, offset, static_cast<std::uint8_t>(value));
    put_u8(bytes, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

constexpr void put_u32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    put_u16(bytes, offset, static_cast<std::uint16_t>(value));
    put_u16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace gtd::formats
