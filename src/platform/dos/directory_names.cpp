/*
 * Turns host names and find patterns into the same blank-padded array, so that matching is a
 * comparison position by position, and turns such an array back into dotted text. directory_name
 * refuses what does not fit, while pattern_name cuts it off; both split at the first dot and fill
 * the two parts through fill_part. Nothing here touches the disk or keeps state.
 */
#include "platform/dos/directory_names.hpp"

#include <algorithm>

#include "platform/dos/dos_path.hpp"

namespace gtd::dos {

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtensionLength = 3;

// Fills width positions of out from text; * turns the rest of them into ?.
void fill_part(std::string_view text, char* out, std::size_t width) {
    // Positions past the end of a short text are left alone, so callers blank out first.
    for (std::size_t i = 0; i < width && i < text.size(); ++i) {
        if (text[i] == '*') {
            std::fill(out + i, out + width, '?');
            return;
        }
        out[i] = ascii_upper(text[i]);
    }
}

}  // namespace

std::optional<DirectoryName> directory_name(std::string_view host_name) {
    const auto dot = host_name.find('.');
    const std::string_view name = host_name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : host_name.substr(dot + 1);
    if (name.empty() || name.size() > kNameLength || extension.size() > kExtensionLength)
        return std::nullopt;
    // "README." would get the same form as "README", so a bare trailing dot is refused.
    if (dot != std::string_view::npos && extension.empty()) return std::nullopt;
    // A second dot is caught here: "a.b.c" has the extension "b.c", short enough but holding a
    // reserved character.
    if (!std::all_of(name.begin(), name.end(), dos_name_char) ||
        !std::all_of(extension.begin(), extension.end(), dos_name_char))
        return std::nullopt;
    DirectoryName out;
    out.fill(' ');
    fill_part(name, out.data(), kNameLength);
    fill_part(extension, out.data() + kNameLength, kExtensionLength);
    return out;
}

DirectoryName pattern_name(std::string_view pattern) {
    const auto dot = pattern.find('.');
    DirectoryName out;
    out.fill(' ');
    // Without a dot the extension stays blank: "*" finds only names without one, "*.*" finds both
    // kinds.
    fill_part(pattern.substr(0, dot), out.data(), kNameLength);
    if (dot != std::string_view::npos)
        fill_part(pattern.substr(dot + 1), out.data() + kNameLength, kExtensionLength);
    return out;
}

bool matches(const DirectoryName& pattern, const DirectoryName& name) {
    return std::equal(pattern.begin(), pattern.end(), name.begin(),
                      [](char p, char n) { return p == '?' || p == n; });
}

std::string reported_name(const DirectoryName& name) {
    const auto trimmed = [](std::string_view part) {
        // For a part of blanks alone, npos + 1 wraps to 0 and the result is empty.
        return part.substr(0, part.find_last_not_of(' ') + 1);
    };
    const std::string_view all(name.data(), name.size());
    std::string out(trimmed(all.substr(0, kNameLength)));
    const auto extension = trimmed(all.substr(kNameLength));
    if (!extension.empty()) out.append(".").append(extension);
    return out;
}

}  // namespace gtd::dos
