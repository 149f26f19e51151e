/*
 * Compiles the .txt files of a folder into help topics: the stem of a file name gives the path in
 * the root, the contents are converted to DOS text. The sources are gathered and sorted before the
 * first is read. One bad name or text refuses the whole folder, so the caller gets a full list or
 * none.
 */
#include "mkroot/help_texts.hpp"

#include <algorithm>
#include <array>
#include <system_error>

#include "formats/help_topics.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"

namespace gtd::mkroot {

namespace {

// The topic's path in the root, when the name makes a key the host can look up.
std::optional<std::string> topic_path(const std::string& name) {
    // The key is padded with blanks to twelve bytes; a longer name is refused before the copy
    // could run past its end.
    std::array<std::uint8_t, 12> key;
    key.fill(' ');
    if (name.size() > key.size()) return std::nullopt;
    std::copy(name.begin(), name.end(), key.begin());
    return shell::help_topic_path(key);
}

}  // namespace

Built<std::vector<HelpTopic>> compile_help_topics(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt") sources.push_back(entry.path());
    // A folder that cannot be opened gives an empty loop and sets ec, which tells it from a folder
    // without sources.
    if (ec) {
        return dos::failure("cannot read " + folder.string() + ": " + ec.message());
    }
    // Directory order is unspecified; sorting makes the topic order repeatable.
    std::sort(sources.begin(), sources.end());

    std::vector<HelpTopic> topics;
    for (const auto& source : sources) {
        auto path = topic_path(source.stem().string());
        if (!path) {
            return dos::failure(source.string() + ": a topic name is up to 11 of a-z 0-9 _");
        }
        auto utf8 = read_source(source);
        if (!utf8.ok()) return dos::failure(std::move(utf8.error));
        auto text = dos_text(utf8.value);
        if (!text.ok()) {
            return dos::failure(source.string() + " " + text.error.text());
        }
        topics.push_back({std::move(*path), std::move(text.value)});
    }
    return {std::move(topics)};
}

}  // namespace gtd::mkroot
