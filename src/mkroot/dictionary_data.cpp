/*
 * Compiles each text source into a dictionary, a description file, or both. A SourceCompiler takes
 * the lines one by one and collects path, fields and records, then finish() builds the dictionary
 * and passes the description lines on to the settings description compiler. write_dictionaries
 * does this for all sources, checks the links between dictionaries and only then writes, so a
 * faulty source leaves the root untouched. A source without records describes a dictionary that
 * must already be in the root.
 */
#include "mkroot/dictionary_data.hpp"

#include <algorithm>
#include <map>

#include "formats/dictionary_description.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/file_path_argument.hpp"
#include "formats/scramble.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/settings_descriptions.hpp"
#include "mkroot/source_text.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kFileWord = "file", kFieldWord = "field";
// Lines of the description file, compiled as for the settings files.
constexpr std::string_view kDescriptionWords[] = {"title", "choice", "dependent"};
constexpr std::string_view kSourceExtension = ".txt";
// A field title ends with a zero inside its 30 bytes.
constexpr std::size_t kFieldTitleMax = formats::dictionary_header::field_title_width - 1;
// field() spells this limit out as 2047 in its message, so the two must change together.
constexpr int kFieldWidthMax = static_cast<int>(formats::kDictionaryRecordMax) - 1;

// The word before the colon when it is one of the source's words; empty for a record line
// (whose texts may hold colons of their own).
std::string_view line_word(std::string_view line) {
    // Only known words count, so a record such as "Note: a | b" yields an empty word and stays a
    // record.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return {};
    const auto word = trim(line.substr(0, colon));
    if (word == kFileWord || word == kFieldWord) return word;
    for (auto w : kDescriptionWords)
        if (word == w) return word;
    return {};
}

bool description_word(std::string_view word) {
    return std::find(std::begin(kDescriptionWords), std::end(kDescriptionWords), word) !=
           std::end(kDescriptionWords);
}

// The record editor is started with the path in a zero-terminated 100-byte argument.
bool plain_path(std::string_view path) {
    // The strict comparison leaves one of the argument's bytes for the terminating zero. Blanks,
    // control characters and anything beyond ASCII are refused, whether char is signed or not.
    return !path.empty() && path.size() < formats::kFilePathArgument &&
           path.find("..") == std::string_view::npos &&
           std::all_of(path.begin(), path.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Makes the key under which paths are compared, as DOS names ignore case: DAT\EARTH.DAT and
// dat\earth.dat must count as one file.
std::string lower(std::string_view path) {
    std::string out(path);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return out;
}

// Collects one source. Call line() for each data line in order, then finish() once: it moves the
// results out, so the object cannot be used again.
class SourceCompiler {
  public:
    Built<> line(int number_of_line, std::string_view text) {
        line_ = number_of_line;
        const auto word = line_word(text);
        // Without a colon, find() gives npos and adding 1 wraps to 0, so `rest` is the whole line.
        // That does no harm, because `rest` is used only after a word with its colon was found.
        const auto rest = trim(text.substr(text.find(':') + 1));
        if (word == kFileWord) return file(rest);
        if (word == kFieldWord) return field(rest);
        if (description_word(word)) return {};  // compiled with the description
        return record(text);
    }

    // Needs the whole source again, because line() skips the description lines. No records is not
    // an error: `plain` then stays empty, which tells write_dictionaries that the dictionary comes
    // from elsewhere.
    Built<CompiledDictionary> finish(std::string_view source) {
        if (compiled_.path.empty()) return dos::failure("the file line is missing");
        if (!records_.empty()) {
            auto plain = formats::build_dictionary(fields_, records_, formats::kOrderByKey);
            if (!plain) return dos::failure("a dictionary the file format cannot hold");
            compiled_.plain = std::move(*plain);
        }
        compiled_.field_count = fields_.size();
        // Only the description lines, at their own line numbers, go to the description.
        std::string lines;
        for (std::size_t at = 0; at < source.size();) {
            // A last line without a newline ends at the end of the source.
            const auto end = std::min(source.find('\n', at), source.size());
            const auto text = trim(source.substr(at, end - at));
            if (description_word(line_word(text))) lines.append(text);
            lines.push_back('\n');
            at = end + 1;
        }
        // With no fields listed the real count is not known here, so the format's full number of
        // links is allowed; write_dictionaries checks them against the dictionary in the root.
        const auto links = fields_.empty() ? formats::kFieldLinkCount : fields_.size();
        auto description = compile_settings_description(lines, links);
        if (!description.ok()) return dos::failure(std::move(description.error));
        compiled_.description = std::move(description.value);
        return {std::move(compiled_)};
    }

  private:
    Built<> file(std::string_view path) {
        // An empty path means no file line has come yet. The mark is reliable because plain_path
        // refuses an empty path.
        if (!compiled_.path.empty()) return bad("a second file line");
        if (!plain_path(path)) return bad("a DOS path of at most 99 characters");
        compiled_.path = std::string(path);
        return {};
    }

    Built<> field(std::string_view rest) {
        // Records are checked against the field list as they arrive, so a field added later would
        // leave the earlier ones unchecked.
        if (!records_.empty()) return bad("the fields must come before the records");
        // The last bar is the one that counts, so a title may hold bars: "a | b | 3" is the title
        // "a | b" with width 3.
        const auto bar = rest.rfind('|');
        const auto width =
            bar == std::string_view::npos ? std::nullopt : whole_number(trim(rest.substr(bar + 1)));
        if (!width) return bad("expected: field: title | width");
        if (*width < 1 || *width > kFieldWidthMax) return bad("a width of 1 to 2047");
        auto title = text(trim(rest.substr(0, bar)));
        if (!title.ok()) return dos::failure(std::move(title.error));
        if (title.value.empty() || title.value.size() > kFieldTitleMax)
            return bad("a field title of 1 to 29 characters");
        fields_.push_back({std::move(title.value), static_cast<std::uint16_t>(*width)});
        return {};
    }

    // Splits the line at every bar and needs exactly one text per field. Empty texts are allowed:
    // "a||c" gives three, the second one empty.
    Built<> record(std::string_view line) {
        if (fields_.empty()) return bad("a record before the fields (or an unknown word)");
        formats::DictionaryTexts texts;
        while (true) {
            const auto bar = line.find('|');
            auto t = text(trim(line.substr(0, bar)));
            if (!t.ok()) return dos::failure(std::move(t.error));
            // Texts beyond the last field have no width to compare with; they are collected all
            // the same, so that the message below can give their number.
            if (texts.size() < fields_.size() && t.value.size() > fields_[texts.size()].width)
                return bad("the text of field " + std::to_string(texts.size() + 1) +
                           " is wider than its " + std::to_string(fields_[texts.size()].width) +
                           " characters");
            texts.push_back(std::move(t.value));
            if (bar == std::string_view::npos) break;
            line = line.substr(bar + 1);
        }
        if (texts.size() != fields_.size())
            return bad(std::to_string(texts.size()) + " texts for " +
                       std::to_string(fields_.size()) + " fields");
        records_.push_back(std::move(texts));
        return {};
    }

    Built<Bytes> text(std::string_view utf8) {
        auto bytes = dos_text(utf8);
        if (!bytes.ok()) return bad("a character code page 866 lacks");
        return bytes;
    }

    dos::Failure<Diagnostic> bad(const std::string& why) const {
        return dos::failure(Diagnostic{"", line_, why});
    }

    int line_ = 0;
    CompiledDictionary compiled_;
    std::vector<formats::DictionaryFieldSpec> fields_;
    std::vector<formats::DictionaryTexts> records_;
};

// The sources of data/dict in name order.
Built<std::vector<fs::path>> source_files(const fs::path& folder) {
    // If the folder cannot be opened the loop runs zero times, and the error code is looked at
    // afterwards.
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == kSourceExtension)
            files.push_back(entry.path());
    if (ec) {
        return dos::failure("cannot read the folder " + folder.string());
    }
    // A directory is listed in no particular order; sorting makes the order of work, and the error
    // reported first, the same on every run.
    std::sort(files.begin(), files.end());
    return {std::move(files)};
}

// Field count of a dictionary already in the root, 0 when it is missing or malformed.
std::size_t fields_in_root(dos::Files& files, std::string_view path) {
    auto stored = files.read_file(path);
    if (!stored.ok()) return 0;
    // The header is enough to count the fields, so the records are cut off before descrambling.
    stored.value.resize(std::min(stored.value.size(), formats::kDictionaryHeaderMax));
    auto header = formats::parse_dictionary_header(formats::descrambled(stored.value));
    return header ? header->fields.size() : 0;
}

struct Source {
    std::string name;  // for messages: dict/earth.txt
    CompiledDictionary dictionary;
};

}  // namespace

Built<CompiledDictionary> compile_dictionary(std::string_view source) {
    SourceCompiler compiler;
    for (const auto& line : data_lines(source))
        if (auto compiled = compiler.line(line.number, line.text); !compiled.ok())
            return dos::failure(std::move(compiled.error));
    return compiler.finish(source);
}

// Works in three passes: compile every source and note its field count, check every link, write.
// The checks need all the counts first, because a link may point to a dictionary whose source
// comes later in name order.
Built<> write_dictionaries(dos::Files& files, const fs::path& data_dir) {
    auto fail = [](const std::string& why) { return dos::failure(Diagnostic(why)); };
    auto paths = source_files(data_dir / kDictionarySources);
    if (!paths.ok()) return dos::failure(std::move(paths.error));

    std::vector<Source> sources;
    std::map<std::string, std::size_t> field_counts;  // lower-case path -> fields
    for (const auto& path : paths.value) {
        const std::string name = std::string(kDictionarySources) + "/" + path.filename().string();
        auto text = read_source(path);
        if (!text.ok()) return dos::failure(std::move(text.error));
        auto built = compile_dictionary(text.value);
        if (!built.ok()) return fail(name + ": " + built.error.text());
        auto& compiled = built.value;
        const auto key = lower(compiled.path);
        // Only the description is given here, so the field count comes from the root. A dictionary
        // built by another source of this run does not help, as nothing has been written yet.
        if (compiled.plain.empty()) {
            compiled.field_count = fields_in_root(files, compiled.path);
            if (compiled.field_count == 0)
                return fail(name + ": " + compiled.path + " is not in the root");
        } else if (field_counts.count(key) || files.exists(compiled.path)) {
            return fail(name + ": " + compiled.path + " is built twice");
        }
        field_counts[key] = compiled.field_count;
        sources.push_back({name, std::move(compiled)});
    }

    for (const auto& s : sources) {
        const auto description = formats::parse_description(s.dictionary.description);
        for (std::size_t i = 0; i < description.links.size(); ++i) {
            const auto& link = description.links[i];
            if (link.kind == formats::LinkKind::plain) continue;
            // Links are counted from 0 and fields in messages from 1: link 4 belongs to field 5
            // and needs at least five fields.
            if (i >= s.dictionary.field_count)
                return fail(s.name + ": a link of field " + std::to_string(i + 1) +
                            ", which the dictionary lacks");
            const auto lookup = std::string(description.lookup_path(link));
            // Dictionaries of this run are looked up first, since they are not in the root yet. A
            // lookup found in neither place counts 0 fields, so a link that copies its field 1 is
            // refused.
            auto known = field_counts.find(lower(lookup));
            const auto lookup_fields =
                known != field_counts.end() ? known->second : fields_in_root(files, lookup);
            if (link.source_field > lookup_fields)
                return fail(s.name + ": field " + std::to_string(i + 1) + " copies field " +
                            std::to_string(link.source_field) + " of " + lookup + ", which has " +
                            std::to_string(lookup_fields));
        }
    }

    for (const auto& s : sources) {
        const auto& d = s.dictionary;
        // For a source without records only the description is written, and the dictionary in the
        // root stays as it is.
        if (!d.plain.empty() &&
            files.write_file(d.path, formats::scrambled(d.plain)) != dos::error::none)
            return fail("cannot write " + d.path);
        const auto description = formats::description_path(d.path);
        if (files.write_file(description, d.description) != dos::error::none)
            return fail("cannot write " + description);
    }
    return {};
}

}  // namespace gtd::mkroot
