#pragma once
// The rows of the export tables: each column's value taken from the field with its id in a
// record of the declaration's type and converted by the column's type letter.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/type_description.hpp"
#include "programs/docout/columns.hpp"

namespace gtd::docs {

// One value into a column of its type: "C" copied, "N" and "D" as the dBASE values of
// formats/dbase_values.hpp. `out` is the column's width.
void convert_column(const formats::DbaseField& column, std::span<const std::uint8_t> source,
                    std::span<std::uint8_t> out);

// A whole record (deletion flag first) of the given columns from one plain record of the
// declaration; a column whose field id the type does not list stays blank. `number` is the
// declaration's number, for the column that carries it.
void build_row(std::span<const ExportColumn> columns, const formats::TypeDescription& type,
               formats::TypeRecord kind, std::span<const std::uint8_t> record, std::uint16_t number,
               std::vector<std::uint8_t>& row);

}  // namespace gtd::docs
