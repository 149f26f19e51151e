#pragma once
// The ordering of host function 13h: fixed-size entries in a memory area ordered by the bytes
// from a key offset to each entry's end.
#include <cstddef>
#include <cstdint>
#include <span>

namespace gtd::shell {

// Orders the whole entries of `size` bytes at the start of `area` by their bytes from
// `key_offset` on; stable, so entries with equal keys keep their order. Nothing happens for a
// size of 0 or a key offset outside the entry.
void sort_entries(std::span<std::uint8_t> area, std::size_t size, std::size_t key_offset);

}  // namespace gtd::shell
