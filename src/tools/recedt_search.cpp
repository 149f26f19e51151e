// F7: the first live record in file order whose data, all fields as one text, holds the
// search text, compared case-blind. Text and records are folded first and then compared
// plainly, record by record straight from the file's blocks.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "tools/recedt_session.hpp"
#include "tools/recedt_table_window.hpp"

namespace gtd::tools::recedt {

namespace {

constexpr std::uint16_t kSearchTextMost = 20;

std::string_view chars_of(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void search_records(DictionaryEditor& s) {
    std::array<std::uint8_t, kSearchTextMost + 1> buffer{};
    if (s.host.input_box(buffer, kSearchTextMost) != 1) return;
    const auto end = std::find(buffer.begin(), buffer.end() - 1, std::uint8_t{0});
    std::vector<std::uint8_t> text(buffer.begin(), end);
    if (text.empty()) return;
    formats::fold_case_blind(text);
    std::vector<std::uint8_t> data;
    std::optional<std::uint32_t> found;
    const bool read = s.file.scan_live_records([&](std::uint32_t number, ByteSpan record) {
        data.assign(record.begin() + 1, record.end());
        formats::fold_case_blind(data);
        if (chars_of(data).find(chars_of(text)) == std::string_view::npos) return false;
        found = number;
        return true;
    });
    if (!read || !found) return;
    if (auto position = s.table.position_of(*found)) s.view = view_from(*position, s.table.count());
}

}  // namespace gtd::tools::recedt
