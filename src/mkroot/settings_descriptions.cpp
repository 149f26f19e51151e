/*
 * Compiles the text descriptions of four settings files into the binary form the settings editor
 * uses. For each one the settings file in the root is read first, because its entry count limits
 * which entries may be linked. Compiler then takes the source line by line, collecting the title
 * and the links from entries to dictionary fields, and finish() checks what can be judged only at
 * the end before building the bytes. The settings files must therefore be written before the
 * descriptions.
 */
#include "mkroot/settings_descriptions.hpp"

#include <algorithm>

#include "formats/dictionary_description.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using formats::LinkKind;

// A source below the data folder and the settings file it describes; the name of the compiled file
// follows from the latter.
struct DescriptionSource {
    std::string_view source, settings;
};
constexpr DescriptionSource kDescriptions[] = {
    {"cnf/system.ddf.txt", "cnf\\system.cnf"},
    {"cnf/dekl.ddf.txt", "cnf\\dekl.cnf"},
    {"cnf/prnpar.ddf.txt", "cnf\\prnpar.cnf"},
    {"cnf/modem.ddf.txt", "cnf\\modem.cnf"},
};

struct LinkWord {
    std::string_view word;
    LinkKind kind;
};
constexpr std::string_view kTitleWord = "title";
constexpr LinkWord kLinkWords[] = {{"choice", LinkKind::choice},
                                   {"dependent", LinkKind::dependent}};
// The field number is stored in one byte.
constexpr int kLargestField = 255;

// Shorter than its width in the file by at least one character, and printable ASCII without
// blanks. Bytes from 80h up fail whether char is signed or not.
bool plain_path(std::string_view path) {
    return !path.empty() && path.size() < formats::description_layout::lookup_path_width &&
           std::all_of(path.begin(), path.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Feed it every line, then call finish() once: that moves on the collected description only as
// built bytes.
class Compiler {
  public:
    explicit Compiler(std::size_t entry_count) : entries_(entry_count) {}

    Built<> line(int number_of_line, std::string_view text) {
        line_ = number_of_line;
        // Split at the first colon, so a title may hold colons of its own.
        const auto colon = text.find(':');
        if (colon == std::string_view::npos) return bad("expected: word: ...");
        const auto word = trim(text.substr(0, colon));
        const auto rest = trim(text.substr(colon + 1));
        if (word == kTitleWord) return title(rest);
        for (const LinkWord& w : kLinkWords)
            if (word == w.word) return link(w.kind, rest);
        return bad("the words are title, choice and dependent");
    }

    Built<std::vector<std::uint8_t>> finish() {
        if (!titled_) return dos::failure("the title is missing");
        // Checked here and not in link(), because the choice entry may stand further down in the
        // source than its dependent.
        for (const auto& link : description_.links) {
            if (link.kind != LinkKind::dependent) continue;
            const bool chosen = std::any_of(
                description_.links.begin(), description_.links.end(), [&](const auto& other) {
                    // Numbers can be compared in place of paths, since lookup_number gives equal
                    // paths one number.
                    return other.kind == LinkKind::choice && other.lookup == link.lookup;
                });
            if (!chosen) {
                return dos::failure("a dependent entry of " +
                                    description_.lookup_paths[link.lookup] +
                                    ", which no choice entry names");
            }
        }
        auto bytes = formats::build_description(description_);
        if (!bytes) return dos::failure("a description the file cannot hold");
        return {std::move(*bytes)};
    }

  private:
    Built<> title(std::string_view quoted) {
        if (titled_) return bad("a second title");
        // The length test matters for a lone quote, which would pass as both the first and the
        // last character.
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
            return bad("the title must stand in double quotes");
        auto text = dos_text(quoted.substr(1, quoted.size() - 2));
        if (!text.ok()) return bad("a character code page 866 lacks");
        // Counted after conversion, one byte for each character, and strictly below the width.
        if (text.value.size() >= formats::description_layout::title_width)
            return bad("the title is longer than 61 characters");
        description_.title = std::move(text.value);
        titled_ = true;
        return {};
    }

    Built<> link(LinkKind kind, std::string_view rest) {
        std::string_view cols[3];
        for (std::size_t i = 0; i < 3; ++i) {
            // The first two columns end at a bar, the third takes what is left. In "1 | a | 2 | 3"
            // the third is "2 | 3", which then has to pass as a field number.
            const auto bar = i < 2 ? rest.find('|') : rest.size();
            if (bar == std::string_view::npos) return bad("expected: entry | dictionary | field");
            cols[i] = trim(rest.substr(0, bar));
            rest = bar < rest.size() ? rest.substr(bar + 1) : std::string_view{};
        }
        const auto entry = whole_number(cols[0]);
        const auto field = whole_number(cols[2]);
        if (!entry || *entry < 1 || static_cast<std::size_t>(*entry) > entries_)
            return bad("no such entry to link");
        if (!field || *field < 1 || *field > kLargestField) return bad("a field number 1-255");
        if (!plain_path(cols[1])) return bad("a dictionary path of at most 15 characters");
        auto& links = description_.links;
        const auto at = static_cast<std::size_t>(*entry - 1);
        // Entries count from 1, links from 0. Linking entry 5 first makes five links, of which the
        // first four stay plain until lines of their own come.
        if (links.size() <= at) links.resize(at + 1);
        // An entry takes one link, so a second line for it is refused, whatever its kind.
        if (links[at].kind != LinkKind::plain) return bad("the entry is linked already");
        links[at] = {kind, lookup_number(cols[1]), static_cast<std::uint8_t>(*field)};
        return {};
    }

    // Paths are numbered from 0 in the order they first appear; a path used again gets its earlier
    // number and is stored once.
    std::uint8_t lookup_number(std::string_view path) {
        auto& paths = description_.lookup_paths;
        auto found = std::find(paths.begin(), paths.end(), path);
        if (found == paths.end()) found = paths.emplace(paths.end(), path);
        return static_cast<std::uint8_t>(found - paths.begin());
    }

    dos::Failure<Diagnostic> bad(std::string_view why) const {
        // The file name stays empty, as the source is known just to the caller, which puts it in
        // front.
        return dos::failure(Diagnostic{"", line_, std::string(why)});
    }

    formats::DictionaryDescription description_;
    std::size_t entries_;
    int line_ = 0;
    bool titled_ = false;
};

// Entries of the settings file already in the root.
std::optional<std::size_t> entry_count(dos::Files& files, std::string_view settings) {
    auto stored = files.read_file(settings);
    if (!stored.ok()) return std::nullopt;
    // Cut to the largest size before descrambling, so nothing beyond the limit counts as an entry.
    stored.value.resize(std::min(stored.value.size(), formats::kSettingsFileMax));
    const auto entries = formats::parse_settings(formats::descrambled(stored.value));
    if (!entries) return std::nullopt;
    return entries->size();
}

}  // namespace

Built<std::vector<std::uint8_t>> compile_settings_description(std::string_view source,
                                                              std::size_t entry_count) {
    Compiler compiler(entry_count);
    for (const auto& line : data_lines(source))
        if (auto compiled = compiler.line(line.number, line.text); !compiled.ok())
            return dos::failure(std::move(compiled.error));
    return compiler.finish();
}

Built<> write_settings_descriptions(dos::Files& files, const fs::path& data_dir) {
    auto fail = [](const std::string& why) { return dos::failure(Diagnostic(why)); };
    for (const DescriptionSource& d : kDescriptions) {
        auto source = read_source(data_dir / fs::path(d.source));
        if (!source.ok()) return dos::failure(std::move(source.error));
        const auto entries = entry_count(files, d.settings);
        // Without the entry count the links could not be checked, so the description is refused.
        if (!entries) return fail(std::string(d.settings) + " is missing or malformed");
        // The settings editor reads the links of the first 64 entries only.
        const auto linkable = std::min(*entries, formats::kSettingsFieldLinkCount);
        // For a settings file of 80 entries the limit is 64, and a link for entry 65 is refused as
        // no such entry.
        const auto bytes = compile_settings_description(source.value, linkable);
        if (!bytes.ok()) return fail(std::string(d.source) + ": " + bytes.error.text());
        const std::string target = formats::description_path(d.settings);
        // Written as each one compiles, so a fault in a later description leaves the earlier files
        // in place.
        if (files.write_file(target, bytes.value) != dos::error::none)
            return fail("cannot write " + target);
    }
    return {};
}

}  // namespace gtd::mkroot
