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

class Writer {
  public:
    Writer(dos::Files& files, const fs::path& data_dir, std::string* error)
        : files_(files), data_dir_(data_dir), error_(error) {}

    bool settings(const SettingsSource& s) {
        auto lines = load(s.source);
        if (!lines) return false;
        std::vector<formats::SettingsEntry> entries;
        for (const auto& line : *lines) {
            auto cols = columns(line.text, 4);
            auto number = cols ? whole_number((*cols)[0]) : std::nullopt;
            auto width = cols ? whole_number((*cols)[2]) : std::nullopt;
            if (!number || !width)
                return bad(s.source, line, "expected: number | name | width | \"value\"");
            if (*number != static_cast<int>(entries.size()) + 1)
                return bad(s.source, line, "entries must be numbered 1, 2, 3 ... in order");
            const auto quoted = (*cols)[3];
            if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
                return bad(s.source, line, "the value must stand in double quotes");
            auto name = text(s.source, line, (*cols)[1]);
            auto value = text(s.source, line, quoted.substr(1, quoted.size() - 2));
            if (!name || !value) return false;
            if (*width <= 0 || value->size() > static_cast<std::size_t>(*width))
                return bad(s.source, line, "the value is wider than its entry");
            value->resize(static_cast<std::size_t>(*width), ' ');
            entries.push_back({std::move(*name), std::move(*value)});
        }
        auto plain = formats::build_settings(entries);
        if (!plain) return fail(std::string(s.source) + ": an entry the settings file cannot hold");
        return put(s.target, formats::scrambled(*plain));
    }

    bool counters() {
        auto lines = load(kCounterSource);
        if (!lines) return false;
        if (lines->size() != 1 || lines->front().text.size() != kCounterLength ||
            !all_digits(lines->front().text))
            return fail(std::string(kCounterSource) + ": expected one line of 20 digits");
        const auto digits = lines->front().text;
        return put(kCounterFile, Bytes(digits.begin(), digits.end()));
    }

    bool rates() {
        auto lines = load(kRatesSource);
        if (!lines) return false;
        Bytes file;
        for (const auto& line : *lines) {
            auto cols = columns(line.text, 2);
            if (!cols) return bad(kRatesSource, line, "expected: code | rate");
            const auto left = (*cols)[0], right = (*cols)[1];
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
            file.insert(file.end(), left.begin(), left.end());
            file.insert(file.end(), right.begin(), right.end());
            file.insert(file.end(), kRateWidth - right.size(), ' ');
        }
        // The US dollar and the ECU are read by position: both must be there.
        if (file.size() < kRatesDateWidth + 2 * (kCurrencyCodeWidth + kRateWidth))
            return fail(std::string(kRatesSource) +
                        ": the US dollar and the ECU rates must come first");
        return put(kRatesFile, file);
    }

    bool types() {
        auto lines = load(kTypesSource);
        if (!lines) return false;
        std::vector<formats::DictionaryTexts> records;
        for (const auto& line : *lines) {
            auto cols = columns(line.text, 5);
            if (!cols)
                return bad(kTypesSource, line, "expected: letters | digit | regime | class | name");
            auto letters = text(kTypesSource, line, (*cols)[0]);
            auto regime = text(kTypesSource, line, (*cols)[2]);
            auto name = text(kTypesSource, line, (*cols)[4]);
            auto type_class = whole_number((*cols)[3]);
            const auto digit = (*cols)[1];
            if (!letters || !regime || !name) return false;
            if (letters->empty() || letters->size() > kTypeLettersWidth || digit.size() != 1 ||
                !all_digits(digit) || regime->empty() || regime->size() > kTypeRegimeWidth)
                return bad(kTypesSource, line, "letters and regime of 1-3 characters, one digit");
            if (!type_class || *type_class < kFirstClass || *type_class > kLastClass)
                return bad(kTypesSource, line, "the class must be 1 to 11");
            if (name->size() > kTypeFields[1].width)
                return bad(kTypesSource, line, "name too long");
            Bytes code = *letters;
            code.resize(kTypeLettersWidth, ' ');
            code.push_back(' ');
            code.push_back(static_cast<std::uint8_t>(digit.front()));
            code.push_back(' ');
            code.insert(code.end(), regime->begin(), regime->end());
            auto class_text = std::to_string(*type_class);
            records.push_back({code, *name, Bytes(class_text.begin(), class_text.end())});
        }
        if (records.empty() || records.size() > kMaxTypes)
            return fail(std::string(kTypesSource) + ": 1 to 20 declaration types");
        std::vector<formats::DictionaryFieldSpec> fields;
        for (const auto& f : kTypeFields) {
            auto title = dos_text(f.title, nullptr);
            fields.push_back({title.value_or(Bytes{}), f.width});
        }
        auto plain = formats::build_dictionary(fields, records, formats::kOrderByKey);
        if (!plain)
            return fail(std::string(kTypesSource) + ": the dictionary cannot hold these types");
        return put(kTypesFile, formats::scrambled(*plain));
    }

  private:
    std::optional<std::vector<SourceLine>> load(std::string_view name) {
        std::string why;
        auto source = read_source(data_dir_ / fs::path(name), &why);
        if (!source) {
            fail(why);
            return std::nullopt;
        }
        source_ = std::move(*source);
        return data_lines(source_);
    }

    // A column in code page 866.
    std::optional<Bytes> text(std::string_view source, const SourceLine& line,
                              std::string_view utf8) {
        std::string why;
        auto bytes = dos_text(utf8, &why);
        if (!bytes) bad(source, line, "a character code page 866 lacks");
        return bytes;
    }

    bool put(std::string_view dos_path, const Bytes& bytes) {
        if (auto e = files_.write_file(dos_path, bytes); e != dos::error::none)
            return fail("cannot write " + std::string(dos_path) + " (DOS error " +
                        std::to_string(dos::code_of(e)) + ")");
        return true;
    }

    bool bad(std::string_view source, const SourceLine& line, std::string_view why) {
        return fail({std::string(source), line.number, std::string(why)});
    }

    bool fail(const Diagnostic& diagnostic) { return mkroot::fail(error_, diagnostic); }

    dos::Files& files_;
    fs::path data_dir_;
    std::string* error_;
    std::string source_;  // the source the parsed lines point into
};

}  // namespace

bool write_declaration_data(dos::Files& files, const fs::path& data_dir, std::string* error) {
    Writer writer(files, data_dir, error);
    for (const auto& s : kSettingsFiles)
        if (!writer.settings(s)) return false;
    return writer.counters() && writer.rates() && writer.types();
}

}  // namespace gtd::mkroot
