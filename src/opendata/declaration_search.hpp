#pragma once
// The search across every declaration of doc and arc: those whose parties, goods codes, goods
// descriptions or numbers contain a text, case-blind in Cyrillic and Latin (the code page's
// one fold), each listed once with the first box that holds it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "opendata/stored_declarations.hpp"

namespace gtd::opendata {

struct SearchHit {
    StoredDeclaration where;
    std::string number;          // box "Декларация N", five digits
    std::string date;            // box 54's date as YYYY-MM-DD, or as typed when it is no date
    std::string type;            // box 1: "ИМ 0 40"
    std::string box;             // the box that holds the text: "8", "33"; empty for the number
    std::size_t goods_item = 0;  // its goods item, 0 for a box of the declaration
    std::string text;            // that box's text, its lines joined by blanks, UTF-8
};

struct SearchResult {
    std::vector<SearchHit> hits;
    std::vector<std::string> unreadable;  // "doc/00041.imd: ..." of files not searched
};

// The text in code page 866 as typed (і as i, ґ as г); nullopt when it is empty or holds a
// character the code page lacks.
std::optional<std::vector<std::uint8_t>> search_text(std::string_view utf8);

SearchResult find_declarations(dos::Files& files, std::span<const std::uint8_t> text);

}  // namespace gtd::opendata
