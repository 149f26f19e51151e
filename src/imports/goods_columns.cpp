/*
 * Matches the header row of a goods table to the known columns and gives each column's index in a
 * row. The header's names and the known names both go through folded() before they are compared,
 * so case, outer blanks and the Ukrainian і make no difference.
 */
#include "imports/goods_columns.hpp"

#include <string>

#include "platform/text/cp866.hpp"

namespace gtd::imports {

std::string folded(std::string_view utf8) {
    std::string text(utf8);
    // Code page 866 has no Ukrainian і, so it must be replaced before the encoding. It takes two
    // bytes in UTF-8 and becomes one.
    for (const auto& [from, to] : {std::pair{"і", "i"}, std::pair{"І", "I"}})
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, 2, to);
    auto bytes = cp866::encode(text);
    std::string name;
    for (auto b : bytes) name += static_cast<char>(cp866::upper(b));
    const auto first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

bool among_names(std::string_view names, const std::string& name) {
    while (!names.empty()) {
        const auto bar = names.find('|');
        if (folded(names.substr(0, bar)) == name) return true;
        names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
    }
    return false;
}

namespace {

std::optional<GoodsColumn> column_named(const std::string& name) {
    for (const auto& entry : kGoodsColumnNames)
        if (among_names(entry.names, name)) return entry.column;
    return std::nullopt;
}

}  // namespace

std::variant<GoodsColumnPlaces, InputFault> goods_columns(const std::vector<CsvField>& header) {
    GoodsColumnPlaces places;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const auto column = column_named(folded(header[k].text));
        if (!column)
            return InputFault{header[k].place,
                              "unknown column \"" + header[k].text +
                                  "\" (code, description, country, packages, net, gross, "
                                  "value, quantity, preference, VAT preference; see README)"};
        auto& place = places[static_cast<std::size_t>(*column)];
        // The test is whether the optional is set, not its value, since index 0 is a valid place:
        // in `code;код` the second name is refused.
        if (place)
            return InputFault{header[k].place,
                              "column \"" + header[k].text + "\" names a column named before"};
        place = k;
    }
    // RowReader::code uses the code cell of a row without testing for it, so a table without that
    // column must not get further.
    if (!places[static_cast<std::size_t>(GoodsColumn::code)])
        return InputFault{header.empty() ? InputPlace{} : header.front().place,
                          "the table has no code column"};
    return places;
}

}  // namespace gtd::imports
