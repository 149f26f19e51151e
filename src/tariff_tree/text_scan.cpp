/*
 * Searches the nomenclature record by record for a folded needle. The stored text is turned into
 * its compared form through one table lookup per byte, which does the descrambling and the folding
 * together. The needle is typed text and is therefore only folded.
 */
#include "tariff_tree/text_scan.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "formats/scramble.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

// A stored text byte as the search compares it: descrambled, then folded.
const std::array<std::uint8_t, 256>& compared_bytes() {
    // Built on the first call and shared by later scans, so the two steps are worked out once for
    // each of the 256 byte values.
    static const auto table = [] {
        std::array<std::uint8_t, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = search_fold(formats::descramble_byte(static_cast<std::uint8_t>(b)));
        return t;
    }();
    return table;
}

}  // namespace

std::vector<std::uint8_t> folded_needle(ByteSpan input) {
    std::vector<std::uint8_t> needle(input.begin(), input.end());
    std::transform(needle.begin(), needle.end(), needle.begin(), search_fold);
    while (!needle.empty() && needle.back() == ' ') needle.pop_back();
    return needle;
}

std::optional<formats::NomenclatureRecord> scan_for_text(
    formats::NomenclatureFiles& files, formats::NomenclatureFiles::Scanner& scanner,
    ByteSpan needle, const std::function<bool(std::uint64_t)>& before_record) {
    // An empty needle would match the first record that has any text.
    if (needle.empty()) return std::nullopt;
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    const auto& compared = compared_bytes();
    // Kept outside the loop so that its memory is used again from record to record.
    std::vector<std::uint8_t> text;
    for (;;) {
        // The callback runs before the read, so it can show progress or stop the scan between two
        // records.
        if (!before_record(scanner.bytes_read())) return std::nullopt;
        auto record = scanner.next();
        if (!record) return std::nullopt;
        const auto stored = files.stored_search_text(*record);
        text.resize(stored.size());
        std::transform(stored.begin(), stored.end(), text.begin(),
                       [&](std::uint8_t b) { return compared[b]; });
        if (std::search(text.begin(), text.end(), searcher) != text.end()) return record;
    }
}

}  // namespace gtd::tariff
