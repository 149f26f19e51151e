/*
 * Turns the path of the records file into the set of three paths, letting the host change the
 * extension for the texts and the lists.
 */
#include "tariff_tree/nomenclature_paths.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace gtd::tariff {

formats::NomenclaturePaths nomenclature_paths(Host& host, ByteSpan records) {
    namespace nomenclature = formats::nomenclature;
    if (records.empty())
        records = ByteSpan(reinterpret_cast<const std::uint8_t*>(nomenclature::kDefaultPath.data()),
                           nomenclature::kDefaultPath.size());
    formats::NomenclaturePaths paths{std::string(records.begin(), records.end()), {}, {}};
    // Room for a path of 100 characters and a closing zero.
    std::array<std::uint8_t, 101> derived{};
    for (auto [extension, into] :
         {std::pair{bytes_of(nomenclature::kTextExtension), &paths.texts},
          std::pair{bytes_of(nomenclature::kListExtension), &paths.lists}}) {
        // Cleared for each extension, as the result is read up to the first zero and must not run
        // on into the previous path.
        derived.fill(0);
        host.change_extension(records, extension, derived);
        *into = std::string(derived.begin(), std::find(derived.begin(), derived.end(), 0));
    }
    return paths;
}

}  // namespace gtd::tariff
