#include "programs/dolist/directory.hpp"

#include <algorithm>

#include "formats/declaration_file.hpp"
#include "kit/directory_list.hpp"
#include "programs/dolist/request.hpp"

namespace gtd::docs {

namespace {

constexpr std::size_t kNumberDigits = 5;
constexpr std::uint16_t kLargestBlock = 0xFFFF;

}  // namespace

std::uint16_t number_of_entry_name(ByteSpan name) {
    name = name.first(std::min(name.size(), common::kDirectoryNameWidth));
    name = ByteSpan(name.begin(), std::find(name.begin(), name.end(), std::uint8_t{0}));
    const auto extension = formats::kDeclarationExtension;
    if (name.size() != kNumberDigits + 1 + extension.size() || name[kNumberDigits] != '.') return 0;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (cp866::upper(name[kNumberDigits + 1 + i]) !=
            cp866::upper(static_cast<std::uint8_t>(extension[i])))
            return 0;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < kNumberDigits; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number <= 0xFFFF ? static_cast<std::uint16_t>(number) : 0;
}

std::optional<DeclarationDirectory> DeclarationDirectory::scan(Host& host,
                                                               std::string_view directory) {
    auto& arena = host.dos().arena;
    // The block takes all the memory there is, and shrinks to the entries found.
    std::uint16_t largest = 0;
    (void)arena.allocate(kLargestBlock, &largest);  // asked only for the largest free block
    if (largest == 0) return std::nullopt;
    auto block = arena.allocate(largest);
    if (!block.ok()) return std::nullopt;

    DeclarationDirectory listed;
    listed.segment_ = block.value;
    listed.pattern_ = list_pattern(directory);
    const std::uint16_t entries =
        common::list_directory(host, listed.pattern_, block.value, common::EntryStamps::on_demand);
    listed.numbers_.reserve(entries);
    for (std::uint16_t i = 0; i < entries; ++i) {
        auto entry = arena.bytes(FarPtr{static_cast<std::uint16_t>(block.value + i), 0},
                                 common::kDirectoryEntrySize);
        if (auto number = number_of_entry_name(entry.subspan(common::kDirectoryEntryName))) {
            listed.numbers_.push_back(number);
            listed.block_index_.push_back(i);
        }
    }
    listed.stamped_.assign(listed.numbers_.size(), false);
    return listed;
}

void DeclarationDirectory::fetch_stamp(Host& host, std::uint16_t entry) {
    if (segment_ == 0 || entry < 1 || entry > stamped_.size() || stamped_[entry - 1u]) return;
    stamped_[entry - 1u] =
        common::fill_entry_stamp(host, pattern_, segment_, block_index_[entry - 1u]);
}

void DeclarationDirectory::free(Host& host) {
    if (segment_ != 0)
        (void)host.dos().arena.free(segment_);  // its own block: freeing it cannot fail
    segment_ = 0;
}

}  // namespace gtd::docs
