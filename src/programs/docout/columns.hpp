#pragma once
// The columns of the two dBASE tables of the export: dekl.dbf (one row per declaration, from
// the header record) and good.dbf (one row per goods item). Each column names the field id
// its value comes from, found through the declaration type's description.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/dbase_table.hpp"

namespace gtd::docs {

struct ExportColumn {
    formats::DbaseField field;
    std::uint16_t source_id = 0;  // kExportedNumber: the number the declaration is stored under
};
inline constexpr std::uint16_t kExportedNumber = 0;

extern const std::array<ExportColumn, 126> kDeclarationColumns;
extern const std::array<ExportColumn, 64> kGoodsColumns;

std::vector<formats::DbaseField> table_fields(std::span<const ExportColumn> columns);

}  // namespace gtd::docs
