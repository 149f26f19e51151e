#pragma once
// One declaration of a transfer file made ready for this computer: the number field replaced
// and the header record's CRC-32 renewed, the bytes kept scrambled as stored.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/type_description.hpp"

namespace gtd::docs {

// True when the entry is a whole declaration of its type: a header record and whole goods
// item records.
bool entry_fits_type(std::span<const std::uint8_t> file, const formats::TypeDescription& type);

// The stored bytes with the number in the field with id 140 (the declaration number) and the
// header's CRC-32 computed anew.
std::vector<std::uint8_t> renumbered(std::span<const std::uint8_t> file,
                                     const formats::TypeDescription& type, std::uint16_t number);

}  // namespace gtd::docs
