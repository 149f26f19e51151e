#pragma once
// Views of raw bytes, the currency of every layer: file contents, records, screen texts.
#include <cstdint>
#include <span>

namespace gtd {

using Byte = std::uint8_t;
using ByteSpan = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

}  // namespace gtd
