#pragma once
// The safety copy dat\avtosave.dat of the declaration being edited (not scrambled): the
// declaration number as five digits (first byte 0 while it has no file), the number of goods
// items and the current item (16 bits each), then the header and goods item records as they
// are in memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "formats/declaration_file.hpp"

namespace gtd::formats {

inline constexpr std::string_view kSafetyCopyPath = "dat\\avtosave.dat";

namespace safety_copy_layout {
inline constexpr std::size_t number = 0;  // 5 digits
inline constexpr std::size_t item_count = 5;
inline constexpr std::size_t current_item = 7;
inline constexpr std::size_t header = 9;
inline constexpr std::size_t items = header + kHeaderSize;  // 2225
}  // namespace safety_copy_layout

struct SafetyCopy {
    std::uint16_t number = 0;        // 0: the declaration has no file yet
    std::uint16_t current_item = 1;  // from 1
    Declaration declaration;
};

std::vector<std::uint8_t> encode_safety_copy(std::uint16_t number, std::uint16_t current_item,
                                             const HeaderRecord& header,
                                             std::span<const GoodsItemRecord> items);

// nullopt unless the bytes hold 1 to 99 goods items as counted, a current item among them and
// a number of five digits (or the zero mark of a declaration without a file).
std::optional<SafetyCopy> decode_safety_copy(std::span<const std::uint8_t> bytes);

// The safety copy in the root, if one is there and holds a whole declaration.
std::optional<SafetyCopy> read_safety_copy(dos::Files& files);

}  // namespace gtd::formats
