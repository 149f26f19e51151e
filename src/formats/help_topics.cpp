/*
 * Turns help keys into file paths and loads the text behind them. Names and file paths are first
 * made into 12-character keys; load_help_topic then lets help_topic_path check the key before any
 * file is opened.
 */
#include "formats/help_topics.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>
#include <string_view>

#include "platform/dos/file.hpp"
namespace gtd::shell {

namespace {

constexpr std::string_view kHelpFolder = "dat\\help\\";
constexpr std::string_view kHelpExtension = ".hlp";
constexpr std::size_t kNameMax = 8, kExtensionMax = 3;

bool padding(std::uint8_t b) {
    return b == ' ' || b == 0;
}

}  // namespace

HelpTopic help_topic_named(std::string_view name) {
    HelpTopic topic;
    topic.fill(' ');
    std::copy_n(name.begin(), std::min(name.size(), topic.size()), topic.begin());
    return topic;
}

HelpTopic help_topic_of_file(std::string_view dos_path) {
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so a bare name is kept
    // whole.
    std::string_view name = dos_path.substr(dos_path.find_last_of("\\:") + 1);
    return help_topic_named(name.substr(0, name.find('.')));
}

std::optional<std::string> help_topic_path(std::span<const std::uint8_t, 12> topic) {
    auto end = std::find_if(topic.begin(), topic.end(), padding);
    // After the first blank or zero only padding may follow, so "ab cd" is refused, as is an empty
    // key. A key with no padding passes here but fails the length check below, 12 being over 8 +
    // 3.
    if (end == topic.begin() || !std::all_of(end, topic.end(), padding)) return std::nullopt;
    std::string name;
    for (auto it = topic.begin(); it != end; ++it) {
        auto c = static_cast<char>(*it);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Points, colons and backslashes are refused, which keeps the path inside the help folder.
        if (!((c >= 'a' && c <= 'z') || (text::is_digit(c)) || c == '_')) return std::nullopt;
        name += c;
    }
    if (name.size() > kNameMax + kExtensionMax) return std::nullopt;
    std::string path(kHelpFolder);
    if (name.size() <= kNameMax) return path + name + std::string(kHelpExtension);
    return path + name.substr(0, kNameMax) + "." + name.substr(kNameMax);
}

std::optional<std::vector<std::uint8_t>> load_help_topic(dos::Files& files,
                                                         std::span<const std::uint8_t, 12> topic) {
    auto path = help_topic_path(topic);
    if (!path) return std::nullopt;
    auto handle = dos::File::open(files, *path, dos::OpenMode::read);
    if (!handle.ok()) return std::nullopt;
    std::vector<std::uint8_t> text(kViewerTextMax);
    std::size_t got = 0;
    // Reads until the 40,000-byte buffer is full or the file ends, so a longer text is cut without
    // an error. A failed read drops what was already read, while an empty file gives an empty
    // text.
    while (got < text.size()) {
        auto n = handle.value.read(std::span(text).subspan(got));
        if (!n.ok()) {
            return std::nullopt;
        }
        if (n.value == 0) break;
        got += n.value;
    }
    text.resize(got);
    return text;
}

}  // namespace gtd::shell
