#pragma once
// The rows of an invoice table made goods items as the form makes them when they are typed:
// the code with its rates from the rate base (the first variant, as the installation builder
// takes it), the description in box 31's seven lines of 40 at word boundaries, the country of
// origin with the rest of its record of dat\earth.dat, packages, weights with their decimals
// padded to three places, the invoice value and the quantity in the additional unit.
#include <variant>
#include <vector>

#include "customs/payment_calculation.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "imports/csv_table.hpp"
#include "imports/goods_columns.hpp"
#include "platform/dos/files.hpp"

namespace gtd::imports {

inline constexpr std::string_view kCountryDictionaryPath = "dat\\earth.dat";

// The goods items of the rows, numbered on from `first_number`; a malformed value, an unknown
// code or country, or a description longer than box 31 is refused at its cell.
std::variant<std::vector<formats::GoodsItemRecord>, InputFault> goods_items_of(
    dos::Files& files, const CsvTable& table, const GoodsColumnPlaces& columns,
    const formats::HeaderRecord& header, const editor::PaymentFlags& flags);

// Text as the suite stores it: code page 866, the Ukrainian і as the Latin i; nullopt when a
// character has no place in the code page.
std::optional<std::vector<std::uint8_t>> suite_text(std::string_view utf8);

// A decimal number as typed into a field of `width`: digits with at most one point (a comma
// stands for it) and at most `decimals` after it; nullopt for anything else.
std::optional<std::string> typed_number(std::string_view text, std::size_t width,
                                        std::size_t decimals);

}  // namespace gtd::imports
