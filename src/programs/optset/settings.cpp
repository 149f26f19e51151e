/*
 * Splits the plain bytes of a settings file into entries and gives views of their names and
 * values. find_entries runs once, after the bytes are descrambled; its offsets then serve name()
 * and value(), which lend parts of plain itself, so an edit through value() is already in the
 * bytes that get saved. The remaining functions take names out of the request's path.
 */
#include "programs/optset/settings.hpp"

#include <algorithm>

namespace gtd::tools::optset {

namespace {
constexpr std::uint8_t kBlank = ' ';
}  // namespace

// The index is not checked here or in value(): callers keep it below entries.size().
ByteSpan SettingsText::name(std::size_t entry) const {
    const EntryPlace& e = entries[entry];
    return std::span(plain).subspan(e.name, e.name_length);
}

MutableBytes SettingsText::value(std::size_t entry) {
    const EntryPlace& e = entries[entry];
    return std::span(plain).subspan(e.value, e.length);
}

ByteSpan SettingsText::value(std::size_t entry) const {
    const EntryPlace& e = entries[entry];
    return std::span(plain).subspan(e.value, e.length);
}

std::vector<EntryPlace> find_entries(ByteSpan plain, std::size_t most) {
    std::vector<EntryPlace> entries;
    std::size_t at = 0;
    while (entries.size() < most && at < plain.size() && plain[at] != 0) {
        const auto name_end = static_cast<std::size_t>(
            std::find(plain.begin() + static_cast<std::ptrdiff_t>(at), plain.end(), 0) -
            plain.begin());
        if (name_end + 1 >= plain.size()) break;  // no length byte
        // The bytes A B 0 3 x y z 0 give name 0, name_length 2, value 4 and length 3; the next
        // name would start at 7, where the zero ends the list.
        EntryPlace e{at, name_end - at, name_end + 2, plain[name_end + 1]};
        if (e.value + e.length > plain.size()) break;
        const auto value = plain.subspan(e.value, e.length);
        if (std::find(value.begin(), value.end(), 0) != value.end()) break;
        entries.push_back(e);
        at = e.value + e.length;
    }
    return entries;
}

// Without blank_first, the bytes of value behind a shorter text stay as they were.
void put_value(MutableBytes value, ByteSpan text, bool blank_first) {
    if (blank_first) std::fill(value.begin(), value.end(), kBlank);
    const std::size_t n = std::min(value.size(), text.size());
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), value.begin(),
                   [](std::uint8_t b) { return b == 0 ? kBlank : b; });
}

std::string_view request_path(ByteSpan request) {
    const auto end = std::find(request.begin(), request.end(), 0);
    // The view points into request, which must outlive it; without a zero it covers all the bytes.
    return {reinterpret_cast<const char*>(request.data()),
            static_cast<std::size_t>(end - request.begin())};
}

std::array<std::uint8_t, 12> help_topic(std::string_view path) {
    std::array<std::uint8_t, 12> topic;
    topic.fill(kBlank);
    const auto slash = path.rfind('\\');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::copy_n(name.begin(), std::min(name.size(), topic.size()), topic.begin());
    return topic;
}

}  // namespace gtd::tools::optset
