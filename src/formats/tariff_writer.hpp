#pragma once
// Writes the tariff files from plain data: the nomenclature with its texts and root list, and
// the rate base with its heading index and dictionaries. Used by the installation builder,
// the large-data generator and test fixtures; the programs never create these files.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "formats/goods_code.hpp"
#include "formats/nomenclature_record.hpp"
#include "formats/rate_fields.hpp"

namespace gtd::formats {

// One node of the tree, in tree order (each node after its parent, children in order).
struct NomenclatureNode {
    std::uint8_t level = 0;
    int section = 0;                               // 1-22
    std::array<std::uint8_t, kCodeDigits> code{};  // blank-padded; all blank for a section
    std::vector<std::vector<std::uint8_t>> lines;  // description, code page 866
};

struct NomenclatureBytes {
    std::vector<std::uint8_t> records, texts, lists;  // code.esd, code.esm, code.esi
};

// The files of a nomenclature: every child-list offset unbuilt, the list file holding the
// root list alone. A node whose parent cannot be found gets the blank parent key.
NomenclatureBytes write_nomenclature(std::span<const NomenclatureNode> nodes);

// One rate record's fields as text (field n at index n - 1; field 1 is ignored, the code
// comes from `code`).
struct RateEntry {
    std::array<std::uint8_t, kCodeDigits> code{};
    std::array<std::vector<std::uint8_t>, rate::kFieldCount> fields;
};

struct RateBaseBytes {
    std::vector<std::uint8_t> records, headings, numbers, values, texts;
};

// The rate base of these entries, which must stand in ascending code order; equal values share
// one dictionary entry, in order of first use.
RateBaseBytes write_rate_base(std::span<const RateEntry> entries);

// One file of a tariff: its DOS path under the root and its bytes.
struct TariffFile {
    std::string_view path;
    std::vector<std::uint8_t> bytes;
};
inline constexpr std::size_t kTariffFileCount = 8;

// The whole tariff of these nodes and entries: the nomenclature's three files and the rate
// base's five, written and replaced as one set.
std::array<TariffFile, kTariffFileCount> tariff_files(std::span<const NomenclatureNode> nodes,
                                                      std::span<const RateEntry> entries);

// Description texts are wrapped at blanks into lines of at most this many characters.
inline constexpr std::size_t kDescriptionWrap = 60;

// The text wrapped at blanks into lines of at most `width` characters.
std::vector<std::vector<std::uint8_t>> wrapped(std::span<const std::uint8_t> text,
                                               std::size_t width = kDescriptionWrap);

}  // namespace gtd::formats
