/*
 * Builds a tree of nomenclature nodes and the rate entries of its items from table rows, then
 * writes the files made of them. plan_tariff maps the header's names to column numbers and hands
 * the rows in order to one TariffReader, which carries the current section, the last code of each
 * level and the entry counts from row to row. The order of the rows thus makes the tree, parents
 * before children, and the first fault ends the reading. store_tariff takes a finished plan and
 * replaces the files under a lock.
 */
#include "imports/tariff_import.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "formats/nomenclature_record.hpp"
#include "formats/rate_base.hpp"
#include "formats/rate_fields.hpp"
#include "formats/tariff_writer.hpp"
#include "imports/goods_columns.hpp"
#include "imports/goods_rows.hpp"
#include "platform/dos/file.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/digits.hpp"

namespace gtd::imports {

namespace {

namespace nom = formats::nomenclature;
using formats::NomenclatureNode;

// Ties a level of the tree to the words that name it in the level column and to the length of its
// codes.
struct Level {
    std::uint8_t level;
    std::string_view names;  // separated by '|'
    std::size_t digits;      // of the code; 0 for a section
};
// The part of the names before the first bar is the one shown in error messages.
constexpr std::array<Level, 5> kLevels = {{
    {nom::kSectionLevel, "section|0|раздел|розділ", 0},
    {1, "chapter|1|группа|глава|група", 2},
    {2, "heading|2|позиция|товарная позиция|позиція|товарна позиція", 4},
    {3, "subheading|3|субпозиция|субпозиція", 6},
    {nom::kItemLevel, "item|4|товар|подсубпозиция|категория|категорія", formats::kCodeDigits},
}};

// The rate columns and the rate fields they fill.
struct RateColumn {
    TariffColumn column;
    // Numbered from 1, so the field's slot in a rate entry is one less.
    int field;
};
constexpr std::array<RateColumn, 5> kRateColumns = {{
    {TariffColumn::unit, 2},
    {TariffColumn::unit2, 3},
    {TariffColumn::duty_preferential, 4},
    {TariffColumn::duty_full, 5},
    {TariffColumn::excise, 8},
}};
constexpr int kVatFlagField = 25;
constexpr std::string_view kYes = "yes|да|так|1|+", kNo = "no|нет|ні|0|-";
constexpr std::size_t kRateDecimals = 2;
constexpr std::size_t kWriteChunk = 0x8000;

using Places = std::array<std::optional<std::size_t>, kTariffColumnCount>;

// The number of a section written as a Roman numeral (I to XXII) or in digits; 0 for neither.
int section_number(const std::string& code) {
    // Two digits at most keep the conversion small. A number above the section count gives 0, as
    // does 00, so callers need only test for a positive result.
    if (text::all_digits(code) && code.size() <= 2) {
        const int number = std::stoi(code);
        return number <= static_cast<int>(nom::kSectionCount) ? number : 0;
    }
    // The place in the list gives the number: IV stands at index 3 and yields 4. The match is
    // exact, so small letters are not accepted.
    static constexpr std::array<std::string_view, nom::kSectionCount> kRoman = {
        "I",   "II",   "III", "IV", "V",   "VI",   "VII",   "VIII", "IX", "X",   "XI",
        "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX",  "XX", "XXI", "XXII"};
    const auto found = std::find(kRoman.begin(), kRoman.end(), code);
    return found == kRoman.end() ? 0 : static_cast<int>(found - kRoman.begin()) + 1;
}

// Records for each known column where it stands in the table, so columns may come in any order. An
// unknown name is refused and not skipped, which keeps a misspelt rate column from being lost
// unnoticed.
std::variant<Places, InputFault> tariff_columns(const std::vector<CsvField>& header) {
    Places places;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string name = folded(header[k].text);
        const auto entry =
            std::find_if(kTariffColumnNames.begin(), kTariffColumnNames.end(),
                         [&](const TariffColumnName& c) { return among_names(c.names, name); });
        if (entry == kTariffColumnNames.end())
            return InputFault{header[k].place,
                              "unknown column \"" + header[k].text +
                                  "\" (code, level, description, unit, unit2, "
                                  "duty_preferential, duty_full, excise, vat; see README)"};
        auto& place = places[static_cast<std::size_t>(entry->column)];
        if (place)
            return InputFault{header[k].place,
                              "column \"" + header[k].text + "\" names a column named before"};
        place = k;
    }
    // These two must be present because the reader looks up their places without a check; the
    // other columns may be missing.
    for (auto needed : {TariffColumn::code, TariffColumn::description})
        if (!places[static_cast<std::size_t>(needed)])
            return InputFault{header.empty() ? InputPlace{} : header.front().place,
                              needed == TariffColumn::code ? "the table has no code column"
                                                           : "the table has no description column"};
    return places;
}

// Reads the rows one by one, keeping the last code of each level (the parents of the next).
class TariffReader {
  public:
    explicit TariffReader(const Places& places) : places_(places) {}

    // Checks one row against the rows before it and appends its node. The section, codes and
    // counts are updated before the description and rates are checked, so after a fault the reader
    // is partly advanced and must not be given further rows.
    std::optional<InputFault> row(const std::vector<CsvField>& fields) {
        row_ = &fields;
        const CsvField& code_field = field(TariffColumn::code);
        const std::string code = trimmed(code_field.text);
        const auto level = level_of(code);
        if (const auto* fault = std::get_if<InputFault>(&level)) return *fault;
        const Level& l = *std::get<const Level*>(level);

        NomenclatureNode node{l.level, section_, {}, {}};
        // Shorter codes stay padded with spaces on the right, and a section's code stays blank,
        // its number being held in the node's section.
        node.code.fill(' ');
        if (l.level == nom::kSectionLevel) {
            const int number = section_number(code);
            // Sections may be skipped but not repeated or put in falling order.
            if (number <= section_)
                return InputFault{code_field.place, "the sections do not ascend"};
            section_ = node.section = number;
            // Forgetting the codes of the section before keeps its chapters and headings from
            // serving as parents in the new one.
            last_code_.fill(std::string());
        } else {
            if (section_ == 0) return InputFault{code_field.place, "no section before it"};
            // For a chapter this is slot 0, which stays empty, so a chapter is checked by its
            // section instead. Deeper codes must begin with their parent's: heading 0102 needs
            // chapter 01 as the last chapter read.
            const std::string& parent = last_code_[l.level - 1u];
            if (l.level == 1 ? nom::section_of_chapter(std::stoi(code)) != section_
                             : parent.empty() || !code.starts_with(parent))
                return InputFault{code_field.place,
                                  l.level == 1 ? "chapter " + code + " is not of section " +
                                                     std::to_string(section_)
                                               : "no parent of " + code + " before it"};
            // Codes of one level have equal length, so comparing them as text orders them as
            // numbers. A repeated code is refused here too, while an empty slot lets any code
            // through.
            if (code <= last_code_[l.level])
                return InputFault{code_field.place, "the codes do not ascend"};
            std::copy(code.begin(), code.end(), node.code.begin());
            last_code_[l.level] = code;
            // Without this, after heading 0101, subheading 010121 and heading 0102, an item
            // beginning with 010121 would still find its parent and land under the wrong heading.
            for (std::size_t deeper = l.level + 1u; deeper < last_code_.size(); ++deeper)
                last_code_[deeper].clear();
        }
        if (auto fault = children_fit(l.level, code_field.place)) return fault;
        if (auto fault = describe_node(node)) return fault;
        if (auto fault = rates(node)) return fault;
        nodes_.push_back(std::move(node));
        return std::nullopt;
    }

    // Moves the gathered lists out, so it is to be called once, after the last row.
    TariffPlan finish() { return {std::move(nodes_), std::move(entries_)}; }

  private:
    // Neither the column's place nor the length of the row is checked here: the column must be a
    // required one, and the row must reach as far as the header.
    const CsvField& field(TariffColumn column) const {
        return (*row_)[*places_[static_cast<std::size_t>(column)]];
    }
    // Null means the table lacks the column; a blank cell still gives a field, with empty text.
    const CsvField* optional_field(TariffColumn column) const {
        const auto& place = places_[static_cast<std::size_t>(column)];
        return place ? &(*row_)[*place] : nullptr;
    }

    // The level the level column names, or the code's form gives; it and the code must agree.
    std::variant<const Level*, InputFault> level_of(const std::string& code) const {
        const CsvField& code_field = field(TariffColumn::code);
        const Level* by_code = nullptr;
        // One or two digits could mean a section or a chapter. Without a level name two digits
        // make a chapter, so 05 is chapter 5 while 5 and V are section 5.
        for (const Level& l : kLevels)
            if (l.digits
                    ? text::all_digits(code) && code.size() == l.digits
                    : section_number(code) > 0 && !(text::all_digits(code) && code.size() == 2))
                by_code = &l;
        const Level* named = nullptr;
        // A blank level cell counts as no level column, and the form of the code decides.
        if (const CsvField* level = optional_field(TariffColumn::level);
            level && !trimmed(level->text).empty()) {
            const std::string name = folded(level->text);
            for (const Level& l : kLevels)
                if (among_names(l.names, name)) named = &l;
            if (!named)
                return InputFault{level->place,
                                  "unknown level \"" + level->text +
                                      "\" (section, chapter, heading, subheading, item)"};
            // A named level settles the doubtful case: 05 with the level section is taken as
            // section 5.
            const bool fits = named->digits ? text::all_digits(code) && code.size() == named->digits
                                            : section_number(code) > 0;
            if (!fits)
                return InputFault{code_field.place,
                                  "\"" + code + "\" is no code of a " +
                                      std::string(named->names.substr(0, named->names.find('|')))};
            return named;
        }
        if (!by_code)
            return InputFault{code_field.place,
                              "\"" + code +
                                  "\" is no code: a section's Roman numeral, or 2, 4, 6 or " +
                                  std::to_string(formats::kCodeDigits) + " digits"};
        return by_code;
    }

    // A list holds at most one block of entries.
    std::optional<InputFault> children_fit(std::uint8_t level, InputPlace place) {
        if (level >= children_.size()) return std::nullopt;
        // Counts the entries of a level since the last shallower one. A new heading adds one to
        // the headings and sets the counts of subheadings and items back to zero.
        ++children_[level];
        for (std::size_t deeper = level + 1u; deeper < children_.size(); ++deeper)
            children_[deeper] = 0;
        if (children_[level] > nom::kMaxListEntries)
            return InputFault{place, "more than " + std::to_string(nom::kMaxListEntries) +
                                         " entries under one parent"};
        return std::nullopt;
    }

    std::optional<InputFault> describe_node(NomenclatureNode& node) const {
        const CsvField& description = field(TariffColumn::description);
        const auto text = suite_text(trimmed(description.text));
        // No text at all means a character could not be converted, while empty text means the cell
        // was blank; the message below depends on telling them apart.
        if (!text || text->empty())
            return InputFault{description.place,
                              text ? "no description" : "a character code page 866 lacks"};
        node.lines = formats::wrapped(*text);
        std::size_t stored = 0;
        // Each line counts two bytes beyond its text, so three lines of 40 take 126 bytes of the
        // block.
        for (const auto& line : node.lines) stored += line.size() + 2;
        if (stored > nom::kBlockSize || node.lines.size() > 255)
            return InputFault{description.place, "longer than a description holds (" +
                                                     std::to_string(nom::kBlockSize) +
                                                     " bytes in its lines)"};
        return std::nullopt;
    }

    // Fills an entry from the rate columns. Blank cells are allowed on any node and leave their
    // field empty, but a value is accepted only on an item.
    std::optional<InputFault> rates(const NomenclatureNode& node) {
        const bool item = node.level == nom::kItemLevel;
        formats::RateEntry entry{node.code, {}};
        for (const RateColumn& rate : kRateColumns) {
            const CsvField* f = optional_field(rate.column);
            const std::string value = f ? trimmed(f->text) : std::string();
            if (value.empty()) continue;
            if (!item) return InputFault{f->place, "a rate on a node that is no item"};
            // The result is dereferenced unchecked, so each field number in kRateColumns must be
            // one that field_of knows.
            const auto& target = *formats::rate::field_of(rate.field);
            const bool unit = target.kind == formats::rate::Kind::number;
            // A unit code must fill its field exactly with digits, whereas a rate may be shorter
            // than its field.
            const auto typed = unit ? (text::all_digits(value) && value.size() == target.width
                                           ? std::optional(value)
                                           : std::nullopt)
                                    : typed_number(value, target.width, kRateDecimals);
            if (!typed)
                return InputFault{
                    f->place, "\"" + value + "\" is " +
                                  (unit ? "no unit code of 3 digits"
                                        : "no per cent rate of at most " +
                                              std::to_string(target.width) + " characters and " +
                                              std::to_string(kRateDecimals) + " decimals")};
            entry.fields[static_cast<std::size_t>(rate.field - 1)] = cp866::encode(*typed);
        }
        if (const CsvField* f = optional_field(TariffColumn::vat)) {
            const std::string value = folded(f->text);
            if (!value.empty()) {
                if (!item) return InputFault{f->place, "a rate on a node that is no item"};
                // Only a yes writes the flag. A no, a blank cell and a missing column all leave
                // the field empty.
                if (among_names(kYes, value))
                    entry.fields[kVatFlagField - 1] = cp866::encode("да ");
                else if (!among_names(kNo, value))
                    return InputFault{f->place, "\"" + f->text + "\" is neither yes nor no"};
            }
        }
        // An item gets its entry even when it has no rates, so there is one entry for each item,
        // in the order of the rows.
        if (item) entries_.push_back(std::move(entry));
        return std::nullopt;
    }

    // Held by reference, so the places must outlive the reader.
    const Places& places_;
    const std::vector<CsvField>* row_ = nullptr;
    int section_ = 0;
    // Indexed by level: the code last read at each one, or empty when none has been read under the
    // present parent.
    std::array<std::string, nom::kItemLevel + 1> last_code_;
    std::array<std::size_t, nom::kItemLevel + 1> children_{};
    std::vector<NomenclatureNode> nodes_;
    std::vector<formats::RateEntry> entries_;
};

}  // namespace

std::variant<TariffPlan, InputFault> plan_tariff(const CsvTable& table) {
    const auto columns = tariff_columns(table.header);
    if (const auto* fault = std::get_if<InputFault>(&columns)) return *fault;
    TariffReader reader(std::get<Places>(columns));
    for (const auto& row : table.rows)
        if (auto fault = reader.row(row)) return *fault;
    auto plan = reader.finish();
    // Since each item adds an entry, an empty list means the table has only sections and
    // groupings.
    if (plan.entries.empty())
        return InputFault{table.header.empty() ? InputPlace{} : table.header.front().place,
                          "the table has no item"};
    return plan;
}

dos::Error store_tariff(dos::Files& files, const TariffPlan& plan) {
    // The lock is tried once without waiting, and a failure is returned before anything is
    // written. It is declared before the replacements, so it is destroyed after them.
    auto held = files.lock(formats::RateBasePaths{}.records, dos::LockWait::no);
    if (!held.ok()) return held.error;
    // Each replacement not yet committed is dropped when its file goes out of scope.
    std::vector<dos::File> replacements;
    // Every new file is written in full before the first is committed, so an error in this loop
    // leaves the present files as they were.
    for (const auto& [path, bytes] : formats::tariff_files(plan.nodes, plan.entries)) {
        auto begun = dos::File::begin_replace(files, path);
        if (!begun.ok()) return begun.error;
        replacements.push_back(std::move(begun.value));
        // One write takes what a DOS call does: less than 64 KB.
        for (std::size_t at = 0; at < bytes.size(); at += kWriteChunk) {
            // The last part is whatever remains: 70000 bytes go out as 32768, 32768 and 4464.
            const auto part =
                std::span(bytes).subspan(at, std::min(kWriteChunk, bytes.size() - at));
            const auto written = replacements.back().write(part);
            if (!written.ok()) return written.error;
            // A short write comes back as a success with a smaller count, so the count has to be
            // compared as well.
            if (written.value != part.size()) return dos::error::disk_full;
        }
    }
    // The commits have been made by the time the loop looks at their results, and the first error
    // among them is the one returned.
    for (auto error : dos::commit_replaces(files, replacements))
        if (error != dos::error::none) return error;
    return dos::error::none;
}

}  // namespace gtd::imports
