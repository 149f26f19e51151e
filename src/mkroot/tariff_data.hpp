#pragma once
// The tariff of a new installation root from data/tariff: the nomenclature (dat\code.esd,
// code.esm, code.esi with the root list), the rate base (dat\base11.dat-base15.dat) and the
// notes (dat\code.esr).
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/goods_archive.hpp"
#include "formats/tariff_notes.hpp"
#include "formats/tariff_writer.hpp"
#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// The nodes of nomenclature.txt in tree order; refused with the line when a line is malformed,
// a code does not belong under its parent or the codes do not ascend.
[[nodiscard]] Built<std::vector<formats::NomenclatureNode>> compile_nomenclature(
    std::string_view utf8);

// One rate record per item of the nomenclature from rates.txt; unit codes must be among `units`.
[[nodiscard]] Built<std::vector<formats::RateEntry>> compile_rates(
    std::string_view utf8, std::span<const formats::NomenclatureNode> nodes,
    const std::set<std::string>& units);

// The notes of notes.txt in file order.
[[nodiscard]] Built<std::vector<formats::notes::Note>> compile_notes(std::string_view utf8);

// The goods archive of archive.txt: each record's code must be an item of the rate base,
// whose rates it stores.
[[nodiscard]] Built<std::vector<std::uint8_t>> compile_archive(
    std::string_view utf8, std::span<const formats::RateEntry> rates);

// One goods archive record for a rate entry: the description wrapped at blanks into lines of
// 40 characters, the code in display form, the entry's rates and the item flags they give;
// nullopt when the description takes more than 7 lines.
std::optional<formats::goods_archive::Record> archive_record(const formats::RateEntry& rate,
                                                             std::span<const std::uint8_t> text);

// The unit codes of data/dict/measure.txt.
std::set<std::string> unit_codes(std::string_view measure_source);

// Writes the nomenclature of the nodes (every child list unbuilt) and the rate base of the
// entries into the root `files` serves.
[[nodiscard]] Built<> write_tariff(dos::Files& files,
                                   std::span<const formats::NomenclatureNode> nodes,
                                   std::span<const formats::RateEntry> entries);

// Writes the tariff files into the root `files` serves. A data folder without data/tariff
// ships no tariff.
[[nodiscard]] Built<> write_tariff_data(dos::Files& files, const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
