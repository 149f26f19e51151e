// F7: the first live record in file order whose data, all fields as one text, holds the
// search text, compared case-blind.
#include <algorithm>
#include <array>

#include "formats/dictionary_search.hpp"
#include "programs/recedt/session.hpp"
#include "programs/recedt/table_window.hpp"

namespace gtd::tools::recedt {

namespace {

constexpr std::uint16_t kSearchTextMost = 20;

}  // namespace

void search_records(DictionaryEditor& s) {
    std::array<std::uint8_t, kSearchTextMost + 1> buffer{};
    if (s.host.input_box(buffer, kSearchTextMost) != 1) return;
    const auto end = std::find(buffer.begin(), buffer.end() - 1, std::uint8_t{0});
    const ByteSpan text(buffer.begin(), end);
    if (text.empty()) return;
    const auto found =
        formats::find_live_record_holding(s.host.dos().files, s.file.handle(), s.header(), text);
    if (!found) return;
    if (auto position = s.table.position_of(*found)) s.view = view_from(*position, s.table.count());
}

}  // namespace gtd::tools::recedt
