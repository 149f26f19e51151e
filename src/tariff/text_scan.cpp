/*
 * Searches the nomenclature record by record for a piece of text, ignoring case. The needle is
 * folded once by folded_needle() and each record's text is folded in the loop, so both sides
 * compare byte for byte.
 */
#include "tariff/text_scan.hpp"

#include <algorithm>
#include <functional>

#include "tariff/tree_browser.hpp"

namespace gtd::tariff {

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
    for (;;) {
        // Asked before each read, so the count leaves out the record about to be read, and a stop
        // costs no further reading.
        if (!before_record(scanner.bytes_read())) return std::nullopt;
        auto record = scanner.next();
        if (!record) return std::nullopt;
        auto text = files.search_text(*record);
        std::transform(text.begin(), text.end(), text.begin(), search_fold);
        if (std::search(text.begin(), text.end(), searcher) != text.end()) return record;
    }
}

}  // namespace gtd::tariff
