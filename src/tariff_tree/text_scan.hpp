#pragma once
// The scan of the text search: the nomenclature file record by record, each record's
// description lines folded to capitals and searched for the folded string.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "formats/nomenclature_files.hpp"
#include "hostapi/types.hpp"

namespace gtd::tariff {

// The search string as the scan compares it: folded, without trailing blanks.
std::vector<std::uint8_t> folded_needle(ByteSpan input);

// The next record of the scanner whose description holds the needle. `before_record` is
// called with the bytes of the nomenclature file read so far before each record and stops the
// scan by returning false; nullopt at the end or when stopped.
std::optional<formats::NomenclatureRecord> scan_for_text(
    formats::NomenclatureFiles& files, formats::NomenclatureFiles::Scanner& scanner,
    ByteSpan needle, const std::function<bool(std::uint64_t)>& before_record);

}  // namespace gtd::tariff
