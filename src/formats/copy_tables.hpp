#pragma once
// The two tables of the electronic copy as the installation ships them: dat\cb301.dat
// (declarations: 94 fields and the checksum) and dat\cb302.dat (goods items: 67 fields), each
// a dBASE III header with its descriptors, scrambled. The descriptors divide the records into
// exactly the fields the record builders write.
#include <string_view>
#include <vector>

#include "formats/dbase_table.hpp"

namespace gtd::output {

inline constexpr std::string_view kCopyDeclarationTablePath = "dat\\cb301.dat";
inline constexpr std::string_view kCopyGoodsTablePath = "dat\\cb302.dat";

// The fields in record order, named D_01 ... and G_01 ...
std::vector<formats::DbaseField> copy_declaration_table_fields();
std::vector<formats::DbaseField> copy_goods_table_fields();

// The header a data file holds (no records, no date), plain.
std::vector<std::uint8_t> copy_table_file(const std::vector<formats::DbaseField>& fields);

}  // namespace gtd::output
