// F7: the first live record in file order whose data, all fields as one text, holds the
// search text, compared case-blind.
#include <algorithm>
#include <array>

#include "tools/recedt_session.hpp"
#include "tools/recedt_table_window.hpp"

namespace gtd::tools::recedt {

namespace {

constexpr std::uint16_t kSearchTextMost = 20;

bool holds_case_blind(ByteSpan data, ByteSpan text) {
    return std::search(data.begin(), data.end(), text.begin(), text.end(),
                       [](std::uint8_t a, std::uint8_t b) {
                           return formats::case_blind(a) == formats::case_blind(b);
                       }) != data.end();
}

}  // namespace

void search_records(DictionaryEditor& s) {
    std::array<std::uint8_t, kSearchTextMost + 1> buffer{};
    if (s.host.input_box(buffer, kSearchTextMost) != 1) return;
    const auto end = std::find(buffer.begin(), buffer.end() - 1, std::uint8_t{0});
    const ByteSpan text(buffer.begin(), end);
    if (text.empty()) return;
    const auto records = s.file.live_records();
    if (!records) return;
    for (const auto& record : *records) {
        if (!holds_case_blind(ByteSpan(record.bytes).subspan(1), text)) continue;
        if (auto position = s.table.position_of(record.number))
            s.view = view_from(*position, s.table.count());
        return;
    }
}

}  // namespace gtd::tools::recedt
