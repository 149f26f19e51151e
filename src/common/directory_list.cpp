/*
 * Turns a file search into a sorted table in DOS memory: each match fills one paragraph of the
 * caller's block, which is then cut to the used size and sorted by the host.
 */
#include "common/directory_list.hpp"

#include <algorithm>

#include "formats/bytes.hpp"

namespace gtd::common {

std::uint16_t list_directory(Host& host, std::string_view pattern, std::uint16_t segment) {
    auto& machine = host.dos();
    const std::uint16_t capacity = machine.arena.paragraphs(segment);
    dos::FindState search;
    std::uint16_t count = 0;
    for (auto found = machine.files.find_first(pattern, dos::attribute::archive, search);
         found.ok() && count < capacity; found = machine.files.find_next(search), ++count) {
        // Entry n starts at segment + n, offset 0: with a block at 2000h the third file is at
        // 2002h:0.
        auto entry = machine.arena.bytes(FarPtr{static_cast<std::uint16_t>(segment + count), 0},
                                         kDirectoryEntrySize);
        std::fill(entry.begin(), entry.end(), std::uint8_t{0});
        formats::put_u16(entry, 0, found.value.stamp.date);
        formats::put_u16(entry, 2, found.value.stamp.time);
        const auto& name = found.value.name;
        std::copy_n(name.begin(), std::min(name.size(), kDirectoryNameWidth),
                    entry.begin() + kDirectoryEntryName);
    }
    // With no match the block keeps its size and nothing is sorted.
    if (count == 0) return 0;
    machine.arena.resize(segment, count);
    host.sort(segment, count, 1, kDirectoryEntryName);
    return count;
}

}  // namespace gtd::common
