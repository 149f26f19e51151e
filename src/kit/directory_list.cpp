/*
 * Fills a caller's memory block with directory entries, so that entry n starts at segment + n. The
 * names go in while listing; the date and time words can be left to fill_entry_stamp, which
 * rebuilds a file's path from the stored name. It therefore needs a pattern with the same
 * directory, and an index counted in the sorted order.
 */
#include "kit/directory_list.hpp"

#include <algorithm>
#include <string>

#include "formats/bytes.hpp"

namespace gtd::common {

namespace {

void put_entry(Host& host, std::uint16_t segment, std::uint16_t index,
               const dos::FoundFile& found) {
    auto entry = host.dos().arena.bytes(FarPtr{static_cast<std::uint16_t>(segment + index), 0},
                                        kDirectoryEntrySize);
    std::fill(entry.begin(), entry.end(), std::uint8_t{0});
    formats::put_u16(entry, 0, found.stamp.date);
    formats::put_u16(entry, 2, found.stamp.time);
    // A full 12-character name reaches the entry's last byte and has no closing zero.
    std::copy_n(found.name.begin(), std::min(found.name.size(), kDirectoryNameWidth),
                entry.begin() + kDirectoryEntryName);
}

}  // namespace

std::uint16_t list_directory(Host& host, std::string_view pattern, std::uint16_t segment,
                             EntryStamps stamps) {
    auto& machine = host.dos();
    const std::uint16_t capacity = machine.arena.paragraphs(segment);
    std::uint16_t count = 0;
    if (stamps == EntryStamps::on_demand) {
        for (const auto& found : machine.files.list_names(pattern, dos::attribute::archive)) {
            // A full block ends the listing without an error, and the remaining files are left
            // out.
            if (count == capacity) break;
            put_entry(host, segment, count++, found);
        }
    } else {
        dos::FindState search;
        for (auto found = machine.files.find_first(pattern, dos::attribute::archive, search);
             found.ok() && count < capacity; found = machine.files.find_next(search))
            put_entry(host, segment, count++, found.value);
    }
    // With nothing listed the block keeps its size and no sort is requested.
    if (count == 0) return 0;
    (void)machine.arena.resize(segment, count);  // shrinking a block in place cannot fail
    host.sort(segment, count, 1, kDirectoryEntryName);
    return count;
}

bool fill_entry_stamp(Host& host, std::string_view pattern, std::uint16_t segment,
                      std::uint16_t index) {
    auto entry = host.dos().arena.bytes(FarPtr{static_cast<std::uint16_t>(segment + index), 0},
                                        kDirectoryEntrySize);
    const auto name = entry.subspan(kDirectoryEntryName, kDirectoryNameWidth);
    std::string path(pattern.substr(0, pattern.find_last_of('\\') + 1));
    path.append(name.begin(), std::find(name.begin(), name.end(), std::uint8_t{0}));
    const auto stamp = host.dos().files.stamp_of_file(path);
    // On failure the entry's date and time words stay as they were.
    if (!stamp.ok()) return false;
    formats::put_u16(entry, 0, stamp.value.date);
    formats::put_u16(entry, 2, stamp.value.time);
    return true;
}

}  // namespace gtd::common
