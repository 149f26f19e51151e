/*
 * Compiles line-based UTF-8 sources into the fixed-width files of the root. One Writer does all
 * the work: each of its public methods loads a source, checks it line by line, builds the whole
 * file in memory and writes it only when every line has passed. Settings and declaration types are
 * scrambled on the way out, counters and rates are stored plain. The first failure ends the run,
 * and files written before it stay for the caller to remove.
 */
#include "mkroot/declaration_data.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"
#include "platform/text/digits.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Settings files: source in data/cnf, file in the root.
struct SettingsSource {
    // The source is relative to the data directory, the target is a DOS path in the root.
    std::string_view source, target;
};
constexpr SettingsSource kSettingsFiles[] = {
    {"cnf/system.cnf.txt", "cnf\\system.cnf"},
    {"cnf/dekl.cnf.txt", "cnf\\dekl.cnf"},
    {"cnf/prnpar.cnf.txt", "cnf\\prnpar.cnf"},
    {"cnf/modem.cnf.txt", "cnf\\modem.cnf"},
};
constexpr std::string_view kCounterSource = "cnf/number.cnf.txt", kCounterFile = "cnf\\number.cnf";
constexpr std::size_t kCounterLength = 20;  // declaration, order, reserved and invoice counters

constexpr std::string_view kRatesSource = "dat/chas.txt", kRatesFile = "dat\\chas.dat";
// A rate record is 3 + 8 = 11 bytes, and records follow the 6-byte date with no separators between
// them.
constexpr std::size_t kRatesDateWidth = 6, kCurrencyCodeWidth = 3, kRateWidth = 8;

constexpr std::string_view kTypesSource = "dat/oldtyp.txt", kTypesFile = "dat\\oldtyp.dat";
constexpr std::size_t kMaxTypes = 20;
constexpr int kFirstClass = 1, kLastClass = 11;
struct TypeField {
    std::string_view title;
    std::uint16_t width;
};
// Field 1 is box 1 as letters (3), blank, digit, blank, regime (3).
constexpr TypeField kTypeFields[] = {{"Тип", 9}, {"Наименование", 40}, {"Класс", 5}};
constexpr std::size_t kTypeLettersWidth = 3, kTypeRegimeWidth = 3;

// The first `count` '|'-separated columns trimmed; the rest of the line in the last one.
std::optional<std::vector<std::string_view>> columns(std::string_view line, std::size_t count) {
    // Too few bars give nullopt. Because the last column takes the rest, a bar inside it is kept:
    // with a count of 4, a quoted value such as "a|b" arrives whole. The views point into `line`
    // and copy nothing.
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        auto bar = line.find('|');
        if (bar == std::string_view::npos) return std::nullopt;
        out.push_back(trim(line.substr(0, bar)));
        line = line.substr(bar + 1);
    }
    out.push_back(trim(line));
    return out;
}

using text::all_digits;

// Turns one source at a time into its file. The parsed lines are views into source_, which the
// next load() replaces, so no line or column may be kept from one load to the next.
class Writer {
  public:
    Writer(dos::Files& files, const fs::path& data_dir) : files_(files), data_dir_(data_dir) {}

    // Checks each entry, pads its value to the full width and hands the list to build_settings.
    Built<> settings(const SettingsSource& s) {
        auto lines = load(s.source);
        if (!lines.ok()) return dos::failure(std::move(lines.error));
        std::vector<formats::SettingsEntry> entries;
        for (const auto& line : lines.value) {
            auto cols = columns(line.text, 4);
            auto number = cols ? whole_number((*cols)[0]) : std::nullopt;
            auto width = cols ? whole_number((*cols)[2]) : std::nullopt;
            if (!number || !width)
                return bad(s.source, line, "expected: number | name | width | \"value\"");
            // The number is not stored: an entry's position in the list stands for it. A line left
            // out or swapped would silently shift the later entries, so the third line must say 3.
            if (*number != static_cast<int>(entries.size()) + 1)
                return bad(s.source, line, "entries must be numbered 1, 2, 3 ... in order");
            const auto quoted = (*cols)[3];
            if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
                return bad(s.source, line, "the value must stand in double quotes");
            auto name = text(s.source, line, (*cols)[1]);
            // Columns are trimmed, so the quotes are what keeps leading and trailing blanks of a
            // value. They are cut off here.
            auto value = text(s.source, line, quoted.substr(1, quoted.size() - 2));
            if (!value.ok()) return dos::failure(std::move(value.error));
            if (!name.ok()) return dos::failure(std::move(name.error));
            // The length is counted after conversion to code page 866, where a Cyrillic letter is
            // one byte rather than the two of UTF-8. Testing for a positive width first keeps the
            // cast from turning a negative number into a huge one.
            if (*width <= 0 || value.value.size() > static_cast<std::size_t>(*width))
                return bad(s.source, line, "the value is wider than its entry");
            // A value of 12 in an entry of width 5 is stored as 12 and three blanks.
            value.value.resize(static_cast<std::size_t>(*width), ' ');
            entries.push_back({std::move(name.value), std::move(value.value)});
        }
        auto plain = formats::build_settings(entries);
        if (!plain)
            return dos::failure(std::string(s.source) + ": an entry the settings file cannot hold");
        return put(s.target, formats::scrambled(*plain));
    }

    // The digits go into the file exactly as they stand in the source, unscrambled and without a
    // line end.
    Built<> counters() {
        auto lines = load(kCounterSource);
        if (!lines.ok()) return dos::failure(std::move(lines.error));
        if (lines.value.size() != 1 || lines.value.front().text.size() != kCounterLength ||
            !all_digits(lines.value.front().text))
            return dos::failure(std::string(kCounterSource) + ": expected one line of 20 digits");
        const auto digits = lines.value.front().text;
        return put(kCounterFile, Bytes(digits.begin(), digits.end()));
    }

    // Builds the date followed by the rate records, in the order of the source lines.
    Built<> rates() {
        auto lines = load(kRatesSource);
        if (!lines.ok()) return dos::failure(std::move(lines.error));
        Bytes file;
        for (const auto& line : lines.value) {
            auto cols = columns(line.text, 2);
            if (!cols) return bad(kRatesSource, line, "expected: code | rate");
            const auto left = (*cols)[0], right = (*cols)[1];
            // An empty buffer means the date line has not been seen yet. This holds because the
            // accepted date adds six bytes, so the branch is taken for the first line only.
            if (file.empty()) {
                if (left != "date" || right.size() != kRatesDateWidth)
                    return bad(kRatesSource, line, "the first line must be: date | ddmmyy");
                file.assign(right.begin(), right.end());
                continue;
            }
            if (left.size() != kCurrencyCodeWidth || !all_digits(left) || right.empty() ||
                right.size() > kRateWidth ||
                right.find_first_not_of("0123456789.") != std::string_view::npos)
                return bad(kRatesSource, line, "a 3-digit code and a rate of up to 8 characters");
            // Code 840 with rate 12.5 becomes 84012.5 and four blanks, 11 bytes in all. The
            // padding keeps every later record at its fixed offset.
            file.insert(file.end(), left.begin(), left.end());
            file.insert(file.end(), right.begin(), right.end());
            file.insert(file.end(), kRateWidth - right.size(), ' ');
        }
        // The US dollar and the ECU are read by position: both must be there.
        if (file.size() < kRatesDateWidth + 2 * (kCurrencyCodeWidth + kRateWidth))
            return dos::failure(std::string(kRatesSource) +
                                ": the US dollar and the ECU rates must come first");
        return put(kRatesFile, file);
    }

    // Builds a three-field dictionary. Source columns 1 to 3 are joined into its first field, the
    // name is the second and the class the third.
    Built<> types() {
        auto lines = load(kTypesSource);
        if (!lines.ok()) return dos::failure(std::move(lines.error));
        std::vector<formats::DictionaryTexts> records;
        for (const auto& line : lines.value) {
            auto cols = columns(line.text, 5);
            if (!cols)
                return bad(kTypesSource, line, "expected: letters | digit | regime | class | name");
            auto letters = text(kTypesSource, line, (*cols)[0]);
            auto regime = text(kTypesSource, line, (*cols)[2]);
            auto name = text(kTypesSource, line, (*cols)[4]);
            auto type_class = whole_number((*cols)[3]);
            const auto digit = (*cols)[1];
            // Conversion errors are returned before any value is used, since the checks below look
            // at the converted bytes.
            for (const auto* column : {&name, &regime, &letters})
                if (!column->ok()) return dos::failure(column->error);
            if (letters.value.empty() || letters.value.size() > kTypeLettersWidth ||
                digit.size() != 1 || !all_digits(digit) || regime.value.empty() ||
                regime.value.size() > kTypeRegimeWidth)
                return bad(kTypesSource, line, "letters and regime of 1-3 characters, one digit");
            if (!type_class || *type_class < kFirstClass || *type_class > kLastClass)
                return bad(kTypesSource, line, "the class must be 1 to 11");
            if (name.value.size() > kTypeFields[1].width)
                return bad(kTypesSource, line, "name too long");
            // The letters are padded so that digit and regime stay at fixed offsets 4 and 6.
            // Letters of two characters, digit 4 and regime 40 give the letters, two blanks, 4, a
            // blank and 40. The longest form is 3 + 1 + 1 + 1 + 3 = 9 bytes, the width of the
            // first field.
            Bytes code = letters.value;
            code.resize(kTypeLettersWidth, ' ');
            code.push_back(' ');
            code.push_back(static_cast<std::uint8_t>(digit.front()));
            code.push_back(' ');
            code.insert(code.end(), regime.value.begin(), regime.value.end());
            // The class goes back to text from the parsed number, so its spelling in the source
            // does not matter.
            auto class_text = std::to_string(*type_class);
            records.push_back({code, name.value, Bytes(class_text.begin(), class_text.end())});
        }
        if (records.empty() || records.size() > kMaxTypes)
            return dos::failure(std::string(kTypesSource) + ": 1 to 20 declaration types");
        std::vector<formats::DictionaryFieldSpec> fields;
        for (const auto& f : kTypeFields)
            fields.push_back({dos_text(f.title).value_or({}), f.width});
        auto plain = formats::build_dictionary(fields, records, formats::kOrderByKey);
        if (!plain)
            return dos::failure(std::string(kTypesSource) +
                                ": the dictionary cannot hold these types");
        return put(kTypesFile, formats::scrambled(*plain));
    }

  private:
    // Reads a source under the data directory and splits it into its data lines. The text is moved
    // into source_ before it is split, because the lines must point into storage that outlives
    // this call.
    Built<std::vector<SourceLine>> load(std::string_view name) {
        auto source = read_source(data_dir_ / fs::path(name));
        if (!source.ok()) return dos::failure(std::move(source.error));
        source_ = std::move(source.value);
        return {data_lines(source_)};
    }

    // A column in code page 866.
    Built<Bytes> text(std::string_view source, const SourceLine& line, std::string_view utf8) {
        auto bytes = dos_text(utf8);
        if (!bytes.ok()) return bad(source, line, "a character code page 866 lacks");
        return bytes;
    }

    // Writes the bytes as given; a caller that wants them scrambled does that first.
    Built<> put(std::string_view dos_path, const Bytes& bytes) {
        if (auto e = files_.write_file(dos_path, bytes); e != dos::error::none)
            return dos::failure("cannot write " + std::string(dos_path) + " (DOS error " +
                                std::to_string(dos::code_of(e)) + ")");
        return {};
    }

    // A refusal that carries the source name and the line number, for the message shown to the
    // user.
    static dos::Failure<Diagnostic> bad(std::string_view source, const SourceLine& line,
                                        std::string_view why) {
        return dos::failure(Diagnostic{std::string(source), line.number, std::string(why)});
    }

    // Held by reference: the file layer must outlive the Writer.
    dos::Files& files_;
    fs::path data_dir_;
    std::string source_;  // the source the parsed lines point into
};

}  // namespace

// The settings files are written in table order, then the other three. One Writer serves them all,
// which works because each method finishes with its source before the next loads another.
Built<> write_declaration_data(dos::Files& files, const fs::path& data_dir) {
    Writer writer(files, data_dir);
    for (const auto& s : kSettingsFiles)
        if (auto written = writer.settings(s); !written.ok()) return written;
    return in_order([&] { return writer.counters(); }, [&] { return writer.rates(); },
                    [&] { return writer.types(); });
}

}  // namespace gtd::mkroot
