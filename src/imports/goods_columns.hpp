#pragma once
// The columns of an invoice table for the goods import, named by its header row in Russian,
// Ukrainian or English (case-blind, blanks around a name dropped): which column holds each
// fact of a goods item. Columns with other names are refused, so a misspelt one is not lost.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "imports/csv_table.hpp"

namespace gtd::imports {

enum class GoodsColumn : std::uint8_t {
    code,            // box 33
    description,     // box 31
    country,         // box 34, the country of origin's code
    packages,        // box 31, "Мест"
    net_weight,      // box 38, kg
    gross_weight,    // box 35, kg
    value,           // box 42, in the contract currency
    quantity,        // box 31, "Кол." in the additional unit
    preference,      // box 36, the duty preference's code ("00" when not given)
    vat_preference,  // box 36, the VAT preference's code ("00" when not given)
    ecu_quantity,  // box 31, "Кол-во для Э К Ю": what a duty or excise in ECU per unit takes
};
inline constexpr std::size_t kGoodsColumnCount = 11;

struct GoodsColumnName {
    GoodsColumn column;
    std::string_view names;  // the names a header may give it, separated by '|'
};

// The one table of names, also what README lists.
inline constexpr std::array<GoodsColumnName, kGoodsColumnCount> kGoodsColumnNames{{
    {GoodsColumn::code, "code|goods code|hs code|код|код товара|код товару|код уктзед|код тн вэд"},
    {GoodsColumn::description,
     "description|goods description|описание|наименование|опис|найменування|назва"},
    {GoodsColumn::country,
     "country|country of origin|origin|страна|страна происхождения|країна|країна походження"},
    {GoodsColumn::packages, "packages|места|мест|количество мест|місця|місць|кількість місць"},
    {GoodsColumn::net_weight, "net|net weight|нетто|вес нетто|масса нетто|вага нетто|маса нетто"},
    {GoodsColumn::gross_weight,
     "gross|gross weight|брутто|вес брутто|масса брутто|вага брутто|маса брутто"},
    {GoodsColumn::value,
     "value|invoice value|стоимость|фактурная стоимость|вартість|фактурна вартість"},
    {GoodsColumn::quantity,
     "quantity|additional quantity|количество|кол-во|количество в доп. единице|кількість|"
     "кількість у дод. одиниці"},
    {GoodsColumn::preference, "preference|duty preference|преференция|преференція"},
    {GoodsColumn::vat_preference,
     "vat preference|льгота по ндс|льгота ндс|пільга з пдв|пільга пдв"},
    {GoodsColumn::ecu_quantity,
     "ecu quantity|quantity for ecu|кол-во для экю|количество для экю|кількість для екю"},
}};

// A name for comparing: trimmed, the Ukrainian і as the Latin i the suite stores, code page 866
// folded to capitals.
std::string folded(std::string_view utf8);
// Whether `name` (folded) is one of `names`, separated by '|'.
bool among_names(std::string_view names, const std::string& name);

// Where each column stands in a row (from 0); nullopt for a column the table lacks.
using GoodsColumnPlaces = std::array<std::optional<std::size_t>, kGoodsColumnCount>;

// The header's names read; an unknown name, a column named twice, or no code column is refused
// at the name's place.
std::variant<GoodsColumnPlaces, InputFault> goods_columns(const std::vector<CsvField>& header);

}  // namespace gtd::imports
