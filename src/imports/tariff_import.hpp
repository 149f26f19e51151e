#pragma once
// The tariff from a classifier table: one row per node of the nomenclature in tree order
// (sections, chapters, headings, subheadings, items), the items with their rates. The whole
// table is checked first; the nomenclature's and the rate base's files are then replaced as
// one set under the rate base's lock, so a refused table or a failed write leaves the
// installed tariff as it was.
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/tariff_writer.hpp"
#include "imports/csv_table.hpp"
#include "platform/dos/files.hpp"

namespace gtd::imports {

enum class TariffColumn : std::uint8_t {
    code,               // Roman numeral or number of a section; 2, 4, 6 or 9 digits
    level,              // section, chapter, heading, subheading, item (or 0-4); else by the code
    description,        // wrapped into the record's description lines
    unit,               // main unit of measure, 3 digits
    unit2,              // additional unit of measure, 3 digits
    duty_preferential,  // import duty per cent
    duty_full,
    excise,  // per cent
    vat,     // yes/no
};
inline constexpr std::size_t kTariffColumnCount = 9;

struct TariffColumnName {
    TariffColumn column;
    std::string_view names;  // separated by '|'
};

// The one table of names, also what README lists.
inline constexpr std::array<TariffColumnName, kTariffColumnCount> kTariffColumnNames{{
    {TariffColumn::code, "code|код|код уктзед|код тн вэд"},
    {TariffColumn::level, "level|уровень|рівень"},
    {TariffColumn::description, "description|описание|наименование|опис|найменування|назва"},
    {TariffColumn::unit, "unit|единица|единица измерения|одиниця|одиниця виміру"},
    {TariffColumn::unit2,
     "unit2|additional unit|дополнительная единица|доп. единица|додаткова одиниця|дод. одиниця"},
    {TariffColumn::duty_preferential,
     "duty_preferential|preferential duty|пошлина льготная|льготная пошлина|мито пільгове|"
     "пільгове мито"},
    {TariffColumn::duty_full,
     "duty_full|full duty|пошлина полная|полная пошлина|мито повне|повне мито"},
    {TariffColumn::excise, "excise|акциз|акцизний збір"},
    {TariffColumn::vat, "vat|ндс|пдв"},
}};

struct TariffPlan {
    std::vector<formats::NomenclatureNode> nodes;  // in tree order
    std::vector<formats::RateEntry> entries;       // one per item, ascending
};

// The table checked and turned into the tariff: unknown or repeated columns, a code of the
// wrong form or out of order, a node whose parent is missing, a text the code page lacks or
// longer than a record's description holds, a bad rate, a rate on a node that is no item, or a
// list with more children than it holds is refused at its place.
std::variant<TariffPlan, InputFault> plan_tariff(const CsvTable& table);

// The plan's files replace the installed tariff together under the rate base's lock; 0 or the
// DOS error (lock_violation while another workstation edits the rates).
dos::Error store_tariff(dos::Files& files, const TariffPlan& plan);

}  // namespace gtd::imports
