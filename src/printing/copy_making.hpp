#pragma once
// What making the copy image needs from the installation (the two table files, the declarant
// of cnf\dekl.cnf, the currency of cnf\system.cnf, host setting 6) and the records of one
// declaration with its checksum.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/copy_records.hpp"
#include "formats/dbase_table.hpp"
#include "formats/declaration_file.hpp"
#include "hostapi/host.hpp"
#include "printing/copy_image.hpp"

namespace gtd::output {

struct CopyMaking {
    std::vector<std::uint8_t> declaration_header, goods_header;  // plain table files
    std::vector<formats::DbaseColumn> declaration_columns, goods_columns;
    std::array<std::uint8_t, kDeclarantWidth> declarant{};
    CopySettings settings;
};

// nullopt when a table file is missing or is no dBASE header.
std::optional<CopyMaking> read_copy_making(Host& host);

// The checksum of a declaration over its records as the copy holds them.
std::int32_t declaration_sum(const CopyMaking& m, const formats::Declaration& d);

// The declaration's records into the image.
void add_to_image(const CopyMaking& m, const formats::Declaration& d, CopyImage& image);

}  // namespace gtd::output
