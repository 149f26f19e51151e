#include "programs/archiv/duplicates.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {

constexpr auto kDiffering = " Декларация номер 00000 есть в doc и в arc; копии различны "_cp;
constexpr std::size_t kDifferingNumberAt = 18;
constexpr std::size_t kFolderLetters = 3;

// The numbers of the declaration files of a folder, in ascending order.
std::vector<std::uint16_t> numbers_in(dos::Files& files, std::string_view folder) {
    std::vector<std::uint16_t> numbers;
    const auto pattern = std::string(folder) + "\\*." + std::string(formats::kDeclarationExtension);
    for (const auto& found : files.list_names(pattern, 0)) {
        const auto dot = found.name.find('.');
        if (dot != formats::kCounterDigits) continue;
        const auto digits =
            std::span(reinterpret_cast<const std::uint8_t*>(found.name.data()), dot);
        const auto value = formats::parse_number_digits(digits);
        if (value && *value > 0 && *value <= formats::kLastDeclarationNumber)
            numbers.push_back(static_cast<std::uint16_t>(*value));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string in_folder(std::string_view folder, std::uint16_t number) {
    auto path = formats::declaration_path(number);
    path.replace(0, kFolderLetters, folder);
    return path;
}

}  // namespace

std::vector<std::uint16_t> settle_interrupted_transfers(Host& host, std::string_view source,
                                                        std::string_view target) {
    auto& files = host.dos().files;
    const auto from = source.substr(0, kFolderLetters), to = target.substr(0, kFolderLetters);
    const auto in_source = numbers_in(files, from), in_target = numbers_in(files, to);
    std::vector<std::uint16_t> both, settled;
    std::set_intersection(in_source.begin(), in_source.end(), in_target.begin(), in_target.end(),
                          std::back_inserter(both));
    for (auto number : both) {
        const auto source_path = in_folder(from, number), target_path = in_folder(to, number);
        // A copy open in the editor on either side is left to a later transfer.
        auto source_held = files.lock(source_path, dos::LockWait::no);
        auto target_held = files.lock(target_path, dos::LockWait::no);
        if (!source_held.ok() || !target_held.ok()) continue;
        const auto here = files.read_file(source_path), there = files.read_file(target_path);
        if (!here.ok() || !there.ok()) continue;
        if (here.value == there.value) {
            if (files.remove(source_path) == dos::error::none) settled.push_back(number);
            continue;
        }
        std::vector<std::uint8_t> text(kDiffering.begin(), kDiffering.end());
        const auto digits = formats::number_digits(number);
        std::copy(digits.begin(), digits.end(), text.begin() + kDifferingNumberAt);
        host.message(text);
    }
    return settled;
}

}  // namespace gtd::docs
