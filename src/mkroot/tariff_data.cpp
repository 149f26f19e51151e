/*
 * Compiles the tariff sources into the files of a new root. write_tariff_data drives it: it reads
 * the sources, makes the nomenclature nodes, gives each item node its rates, collects the notes
 * and writes the files. The steps build on one another, since the rates need the nodes and the
 * known unit codes, and the archive copies its rates from the finished entries. The compile steps
 * report a line and a reason without a file name, and the driver puts the path in front. Rate
 * fields are numbered from 1, so field n sits at index n - 1.
 */
#include "mkroot/tariff_data.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <system_error>

#include "formats/goods_archive.hpp"
#include "formats/goods_code.hpp"
#include "formats/nomenclature_record.hpp"
#include "formats/scramble.hpp"
#include "formats/tariff_writer.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/digits.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using formats::NomenclatureNode;

dos::Failure<Diagnostic> at_line(int line, const std::string& why) {
    return dos::failure(Diagnostic{"", line, why});
}

using text::all_digits;

// Code page 866 text of one source line, or nullopt when a character is missing there.
std::optional<std::vector<std::uint8_t>> line_text(std::string_view utf8) {
    // dos_text writes CR LF for a newline and drops the CRs of the source, so a newline inside the
    // text shows up here as a CR and is refused.
    auto text = dos_text(utf8);
    if (!text.ok() || std::find(text.value.begin(), text.value.end(), '\r') != text.value.end())
        return std::nullopt;
    return std::move(text.value);
}

// A level word, the level number it gives and the code lengths it allows. compile_nomenclature
// also uses the level as the index into its last codes.
struct LevelWord {
    std::string_view word;
    std::uint8_t level;
    std::size_t min_digits, max_digits;
};
constexpr std::array<LevelWord, 5> kLevels = {{
    {"section", 0, 1, 2},
    {"chapter", 1, 2, 2},
    {"heading", 2, 4, 4},
    {"subheading", 3, 6, 6},
    {"item", 4, 7, 9},
}};

// The rate names of rates.txt: the fields a value fills, split at '/'.
struct RateName {
    std::string_view name;
    std::array<int, 5> fields;
    // How many values the name takes. A flag entry says 1 though it fills two fields, because
    // assign handles flags before it looks at the count.
    std::size_t count;
    bool flag = false;  // fields[0] is the flag, fields[1] its note
};
// For example, duty=5/10 puts 5 in field 4 and 10 in field 5, while import_licence sets the flag
// in field 15 and its note in field 16.
constexpr std::array<RateName, 23> kRateNames = {{
    {"unit", {2}, 1},
    {"unit2", {3}, 1},
    {"duty", {4, 5}, 2},
    {"duty_ecu", {6, 7}, 2},
    {"excise", {8}, 1},
    {"excise_ecu", {9}, 1},
    {"duty_ref", {10}, 1},
    {"excise_ref", {11}, 1},
    {"export", {12}, 1},
    {"export_ecu", {13}, 1},
    {"export_ref", {14}, 1},
    {"import_licence", {15, 16}, 1, true},
    {"export_licence", {17, 18}, 1, true},
    {"export_quota", {19, 20}, 1, true},
    {"certification", {21, 22}, 1, true},
    {"nuclear", {23, 24}, 1, true},
    {"vat", {25, 26}, 1, true},
    {"duty2", {27, 28, 29, 30, 31}, 5},
    {"duty3", {32, 33, 34, 35, 36}, 5},
    {"excise2", {37, 38, 39}, 3},
    {"excise3", {40, 41, 42}, 3},
    {"ecu_unit", {43}, 1},
    {"ecu_note", {44}, 1},
}};
// The fields of unit, unit2 and ecu_unit, whose values must be known unit codes.
constexpr std::array<int, 3> kUnitFields = {2, 3, 43};

using FieldTexts = std::array<std::vector<std::uint8_t>, formats::rate::kFieldCount>;

// Applies one line's assignments to the fields; the caller says the line of a refusal.
Built<> assign(std::string_view assignments, const std::set<std::string>& units,
               FieldTexts& fields) {
    // Parts run left to right and overwrite what a field held, which is how a longer prefix
    // overrides a shorter one. Fields change as the parts are read, so a refusal can leave some
    // already set; compile_rates drops the entry then.
    for (std::string_view part : split(assignments, ';')) {
        // Lets a line end in a semicolon.
        if (part.empty()) continue;
        // Only the first = divides, so a note may hold further ones.
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos)
            return dos::failure("no name=value in \"" + std::string(part) + "\"");
        const std::string_view name = trim(part.substr(0, eq));
        const std::string_view value = trim(part.substr(eq + 1));
        auto rate = std::find_if(kRateNames.begin(), kRateNames.end(),
                                 [&](const RateName& r) { return r.name == name; });
        if (rate == kRateNames.end()) return dos::failure("unknown rate name " + std::string(name));
        if (rate->flag) {
            // "нет" also empties the note, so that one set by a shorter prefix does not linger.
            // Any other value, even an empty one, sets the flag to "да " and becomes the note. The
            // blank after "да" makes both flag texts three characters wide.
            const bool clear = value == "нет";
            auto note = line_text(clear ? "" : value);
            if (!note || note->size() > formats::rate::kTextWidth)
                return dos::failure(std::string(name) + ": a note of at most 30 characters");
            fields[static_cast<std::size_t>(rate->fields[0] - 1)] =
                clear ? cp866::encode("нет") : cp866::encode("да ");
            fields[static_cast<std::size_t>(rate->fields[1] - 1)] = *note;
            continue;
        }
        // A name with one value keeps a / inside it. The others need their full count, though a
        // value may be empty: duty=5/ puts 5 in field 4 and clears field 5.
        const auto values = rate->count == 1 ? std::vector{value} : split(value, '/');
        if (values.size() != rate->count)
            return dos::failure(std::string(name) + ": " + std::to_string(rate->count) +
                                " values joined by /");
        for (std::size_t i = 0; i < rate->count; ++i) {
            const int n = rate->fields[i];
            auto text = line_text(values[i]);
            // The width is checked on the converted text, since a Cyrillic letter takes two bytes
            // in UTF-8 but one in code page 866.
            if (!text || text->size() > formats::rate::field_of(n)->width)
                return dos::failure(std::string(name) + ": \"" + std::string(values[i]) +
                                    "\" is too wide");
            // The set holds codes as the source spells them, so the unconverted value is looked
            // up. With the set from unit_codes an empty unit is refused as well.
            if (std::find(kUnitFields.begin(), kUnitFields.end(), n) != kUnitFields.end() &&
                !units.contains(std::string(values[i])))
                return dos::failure(std::string(name) + ": " + std::string(values[i]) +
                                    " is no unit of measure");
            fields[static_cast<std::size_t>(n - 1)] = *text;
        }
    }
    return {};
}

}  // namespace

Built<std::vector<NomenclatureNode>> compile_nomenclature(std::string_view utf8) {
    std::vector<NomenclatureNode> nodes;
    // Entries 1 to 4 are never cleared, so the codes of a level must ascend through the whole file
    // and not just under one parent.
    std::array<std::string, 5> last_code;  // the code of the last node at each level
    int section = 0;
    std::string previous_item;
    for (const SourceLine& line : data_lines(utf8)) {
        const auto parts = split(line.text, '|');
        if (parts.size() != 3) return at_line(line.number, "not word | code | text");
        auto level = std::find_if(kLevels.begin(), kLevels.end(),
                                  [&](const LevelWord& l) { return l.word == parts[0]; });
        const std::string code(parts[1]);
        if (level == kLevels.end())
            return at_line(line.number, "unknown level " + std::string(parts[0]));
        // A section or chapter code that passes has one or two digits, so the whole_number results
        // below are dereferenced without a test.
        if (!all_digits(code) || code.size() < level->min_digits || code.size() > level->max_digits)
            return at_line(line.number, "a code of the wrong length");
        auto text = line_text(parts[2]);
        if (!text || text->empty())
            return at_line(line.number, "no text, or a character code page 866 lacks");

        NomenclatureNode node{level->level, section, {}, formats::wrapped(*text)};
        // Shorter codes end in blanks, as do items of 7 or 8 digits, and the code of a section
        // stays all blanks.
        node.code.fill(' ');
        if (level->level == 0) {
            const int number = *whole_number(code);
            // Sections run without gaps: after 3 only 4 is accepted. That is why comparing the
            // last number with the section count at the end proves that all were there.
            if (number != section + 1) return at_line(line.number, "sections run 1, 2, 3 … 22");
            if (number > static_cast<int>(formats::nomenclature::kSectionCount))
                return at_line(line.number, "more than 22 sections");
            section = number;
            node.section = number;
        } else {
            if (section == 0) return at_line(line.number, "no section before it");
            // A chapter is tied to its section by number, as its code does not begin with the
            // section's. A deeper code must begin with the last code one level up: heading 0102
            // needs 01 as the last chapter. The test for an empty parent is needed because every
            // code starts with the empty string.
            const std::string& parent = last_code[level->level - 1u];
            if (level->level == 1
                    ? formats::nomenclature::section_of_chapter(*whole_number(code)) != section
                    : parent.empty() || !code.starts_with(parent))
                return at_line(line.number, "the code does not belong under " +
                                                (level->level == 1 ? "its section" : parent));
            // Comparing as text is enough: codes of equal length order as their numbers do, and a
            // shorter item comes before a longer one that begins with it, as 0101101 before
            // 01011011. A repeated code is refused too.
            if (code <= last_code[level->level])
                return at_line(line.number, "the codes do not ascend");
            std::copy(code.begin(), code.end(), node.code.begin());
        }
        last_code[level->level] = level->level == 0 ? std::string() : code;
        if (level->level == 4) {
            if (code <= previous_item) return at_line(line.number, "the items do not ascend");
            previous_item = code;
        }
        nodes.push_back(std::move(node));
    }
    if (section != static_cast<int>(formats::nomenclature::kSectionCount))
        return dos::failure("the nomenclature needs all 22 sections");
    return {std::move(nodes)};
}

Built<std::vector<formats::RateEntry>> compile_rates(std::string_view utf8,
                                                     std::span<const NomenclatureNode> nodes,
                                                     const std::set<std::string>& units) {
    // A line kept for the sort. Its assignments still point into utf8, and an empty prefix stands
    // for the * of the source.
    struct Line {
        int number;
        std::string prefix;
        std::string_view assignments;
    };
    std::vector<Line> lines;
    for (const SourceLine& line : data_lines(utf8)) {
        const auto parts = split(line.text, '|');
        if (parts.size() != 2 || (parts[0] != "*" && !all_digits(parts[0])))
            return at_line(line.number, "not prefix | name=value; …");
        lines.push_back(
            {line.number, parts[0] == "*" ? std::string() : std::string(parts[0]), parts[1]});
    }
    // Shorter prefixes first, so longer ones override them; file order among equals.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.prefix.size() < b.prefix.size();
    });
    std::vector<formats::RateEntry> entries;
    for (const NomenclatureNode& node : nodes) {
        if (node.level != formats::nomenclature::kItemLevel) continue;
        // The fields start empty, so an item that no line reaches still gets a record.
        formats::RateEntry entry{node.code, {}};
        const std::string code(node.code.begin(), node.code.end());
        for (const Line& line : lines) {
            // An empty prefix matches every item. Blanks pad the code, so a prefix with more
            // digits than the item cannot match. Lines for * and for 0101 both reach item
            // 010110000, the * line first, and the second replaces only the fields it names.
            if (!code.starts_with(line.prefix)) continue;
            // assign knows no line numbers, so its reason is taken and the line added here.
            if (auto assigned = assign(line.assignments, units, entry.fields); !assigned.ok())
                return at_line(line.number, assigned.error.what);
        }
        entries.push_back(std::move(entry));
    }
    return {std::move(entries)};
}

Built<std::vector<formats::notes::Note>> compile_notes(std::string_view utf8) {
    std::vector<formats::notes::Note> notes;
    int number = 0;
    // The lines are cut here and not by data_lines, because blank lines and leading blanks belong
    // to the text of a note. After the last line at lies beyond the size, which ends the loop.
    for (std::size_t at = 0; at <= utf8.size();) {
        std::size_t end = utf8.find('\n', at);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(at, end - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        at = end + 1;
        ++number;
        // Only a # in the first column is left out; after a blank it counts as text.
        if (line.starts_with('#')) continue;
        if (line.starts_with("note |")) {
            const auto parts = split(line, '|');
            if (parts.size() != 3 || parts[1].size() != 2 || !all_digits(parts[1]) ||
                !all_digits(parts[2]) ||
                parts[1].size() + parts[2].size() > formats::notes::kComparedKey)
                return at_line(number, "not note | SS | CODE");
            // The key is the two parts joined: "note | 01 | 0101" gives 010101.
            notes.push_back({cp866::encode(std::string(parts[1]) + std::string(parts[2])), {}});
            continue;
        }
        if (notes.empty()) {
            // Blank lines may stand before the first note, but text there has no note to go to.
            if (!trim(line).empty()) return at_line(number, "text before the first note");
            continue;
        }
        auto text = line_text(line);
        if (!text || text->size() > 74)
            return at_line(number, "longer than 74 characters, or a character code page 866 lacks");
        // Blank lines are stored as well and trimmed at the end only by the loop below, since it
        // is not known yet whether more text follows. Text followed by three CR LF pairs loses one
        // pair a turn until one is left; a note of nothing but blank lines keeps one pair.
        auto& note = notes.back().text;
        note.insert(note.end(), text->begin(), text->end());
        note.push_back('\r');
        note.push_back('\n');
    }
    // The blank lines before the next note are not part of a note.
    for (auto& note : notes)
        while (note.text.size() >= 4 && note.text[note.text.size() - 3] == '\n' &&
               note.text[note.text.size() - 4] == '\r')
            note.text.resize(note.text.size() - 2);
    return {std::move(notes)};
}

std::optional<formats::goods_archive::Record> archive_record(const formats::RateEntry& rate,
                                                             std::span<const std::uint8_t> text) {
    namespace archive = formats::goods_archive;
    archive::Record r;
    // Unused description lines and short values must read as blanks, so the record is filled
    // before anything is laid over it.
    r.fill(' ');
    const auto lines = formats::wrapped(text, archive::kDescriptionWidth);
    // Refused before copying, since a further line would land beyond the description's area.
    if (lines.size() > archive::kDescriptionLines) return std::nullopt;
    for (std::size_t row = 0; row < lines.size(); ++row)
        std::copy(lines[row].begin(), lines[row].end(),
                  r.begin() + static_cast<std::ptrdiff_t>(row * archive::kDescriptionWidth));
    const auto display = formats::display_code(rate.code);
    std::copy(display.begin(), display.end(), r.begin() + archive::kCode.offset);
    // Places a value at the left of its archive field: a shorter one leaves the blanks behind it,
    // a longer one is cut to the width.
    auto put = [&](archive::Field f, int field) {
        const auto& value = rate.fields[static_cast<std::size_t>(field - 1)];
        std::copy_n(value.begin(), std::min(value.size(), f.width),
                    r.begin() + static_cast<std::ptrdiff_t>(f.offset));
    };
    put(archive::kExcisePercent, 8);
    put(archive::kExciseEcu, 9);
    put(archive::kDutyPreferentialPercent, 4);
    put(archive::kDutyFullPercent, 5);
    put(archive::kDutyPreferentialEcu, 6);
    put(archive::kDutyFullEcu, 7);
    put(archive::kEcuUnit, 43);
    // The item flags as the editor keeps them: bit 0 of the first for a rate in ECU, of the
    // second for rates per kilogram.
    auto filled = [&](int field) {
        return !rate.fields[static_cast<std::size_t>(field - 1)].empty();
    };
    // Stored as the byte values 0 and 1, not as digits. Fields 6, 7 and 9 are the two duty rates
    // and the excise in ECU; the export rate in ECU, field 13, does not count.
    r[archive::kFirstFlags.offset] = filled(6) || filled(7) || filled(9) ? 1 : 0;
    // Index 42 is field 43, the ecu_unit. The whole text is compared, so an empty unit gives 0.
    r[archive::kSecondFlags.offset] = rate.fields[42] == cp866::encode("166") ? 1 : 0;
    return r;
}

Built<std::vector<std::uint8_t>> compile_archive(std::string_view utf8,
                                                 std::span<const formats::RateEntry> rates) {
    std::vector<std::uint8_t> bytes;
    for (const SourceLine& line : data_lines(utf8)) {
        const auto parts = split(line.text, '|');
        // Only a code of full length can match, because shorter items carry blanks in their
        // entries.
        if (parts.size() != 2 || parts[0].size() != formats::kCodeDigits || !all_digits(parts[0]))
            return at_line(line.number, "not code | description");
        auto rate = std::find_if(rates.begin(), rates.end(), [&](const formats::RateEntry& e) {
            return std::equal(e.code.begin(), e.code.end(), parts[0].begin());
        });
        if (rate == rates.end()) return at_line(line.number, "no item of that code");
        auto text = line_text(parts[1]);
        if (!text) return at_line(line.number, "a character code page 866 lacks");
        auto r = archive_record(*rate, *text);
        if (!r) return at_line(line.number, "longer than 7 lines");
        bytes.insert(bytes.end(), r->begin(), r->end());
    }
    // Done once over the finished records, which stand in source order; a record added after this
    // would stay plain.
    formats::scramble(bytes);
    return {std::move(bytes)};
}

std::set<std::string> unit_codes(std::string_view measure_source) {
    std::set<std::string> codes;
    for (const SourceLine& line : data_lines(measure_source)) {
        const auto parts = split(line.text, '|');
        // Other lines are passed over without a refusal. A unit lost that way shows up later, when
        // a rate that uses it is refused.
        if (parts.size() >= 2 && parts[0].size() == 3 && all_digits(parts[0]))
            codes.emplace(parts[0]);
    }
    return codes;
}

Built<> write_tariff(dos::Files& files, std::span<const formats::NomenclatureNode> nodes,
                     std::span<const formats::RateEntry> entries) {
    // Stops at the first file that cannot be written; those before it stay in the root.
    for (const auto& [path, bytes] : formats::tariff_files(nodes, entries))
        if (files.write_file(path, bytes) != dos::error::none)
            return dos::failure("cannot write " + std::string(path));
    return {};
}

Built<> write_tariff_data(dos::Files& files, const fs::path& data_dir) {
    const fs::path folder = data_dir / "tariff";
    std::error_code ec;
    // With the error code this form does not throw. A folder that cannot be examined counts as
    // absent, and the call succeeds with nothing written.
    if (!fs::exists(folder, ec)) return {};
    // The order is tied to the names bound from sources below and to the indices used when a fault
    // is reported.
    const fs::path paths[] = {folder / "nomenclature.txt", folder / "rates.txt",
                              folder / "notes.txt", folder / "archive.txt",
                              data_dir / "dict" / "measure.txt"};
    std::array<std::string, std::size(paths)> sources;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        auto read = read_source(paths[i]);
        // The error of read_source already names the file, so it is passed on as it is.
        if (!read.ok()) return dos::failure(std::move(read.error));
        sources[i] = std::move(read.value);
    }
    const auto& [nomenclature, rates, notes, archive, measure] = sources;
    // A fault of a tariff source is said after its path: "…/rates.txt line 3: why".
    auto in = [&](const fs::path& source, const Diagnostic& why) {
        return dos::failure(source.string() + " " + why.text());
    };
    // Nomenclature, rates and notes are compiled before the first write, so a fault in them leaves
    // the root as it was.
    auto nodes = compile_nomenclature(nomenclature);
    if (!nodes.ok()) return in(paths[0], nodes.error);
    auto entries = compile_rates(rates, nodes.value, unit_codes(measure));
    if (!entries.ok()) return in(paths[1], entries.error);
    auto note_list = compile_notes(notes);
    if (!note_list.ok()) return in(paths[2], note_list.error);

    if (auto written = write_tariff(files, nodes.value, entries.value); !written.ok())
        return written;
    auto archive_file = compile_archive(archive, entries.value);
    if (!archive_file.ok()) return in(paths[3], archive_file.error);
    if (files.write_file(formats::goods_archive::kPath, archive_file.value) != dos::error::none)
        return dos::failure("cannot write " + std::string(formats::goods_archive::kPath));
    const auto notes_file = formats::notes::stored_notes(note_list.value);
    if (files.write_file(formats::notes::kPath, notes_file) != dos::error::none)
        return dos::failure("cannot write " + std::string(formats::notes::kPath));
    return {};
}

}  // namespace gtd::mkroot
