/*
 * Breaks DOS path text into a drive and a list of components by text alone, without a look at the
 * host. parse_dos_path strips the drive prefix, then takes one component per pass, resolving . and
 * .. as it goes, and has valid_component check what is left.
 */
#include "platform/dos/dos_path.hpp"

#include <algorithm>

namespace gtd::dos {

namespace {

constexpr std::string_view kReservedInNames = "\"*+,./:;<=>?[\\]|";

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// One component between separators, already known not to be "." or "..".
bool valid_component(std::string_view name, bool wildcards_allowed) {
    if (name.empty() || name.front() == '.') return false;
    if (std::count(name.begin(), name.end(), '.') > 1) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return c == '.' || dos_name_char(c) || (wildcards_allowed && (c == '*' || c == '?'));
    });
}

}  // namespace

bool dos_name_char(char c) {
    // Bytes from 80h up fail in both cases: as negative values where char is signed, by the upper
    // bound where it is not.
    return c > ' ' && c < '\x7F' && kReservedInNames.find(c) == std::string_view::npos;
}

Result<DosPath> parse_dos_path(std::string_view text, PathUse use) {
    using R = Result<DosPath>;
    text = text.substr(0, text.find('\0'));
    if (text.size() > kMaxPathBytes) return R::failure(error::path_not_found);

    DosPath path;
    if (text.size() >= 2 && text[1] == ':') {
        switch (ascii_lower(text[0])) {
            case 'a':
                path.drive = Drive::a;
                break;
            case 'b':
                path.drive = Drive::b;
                break;
            case 'c':
                path.drive = Drive::c;
                break;
            default:
                return R::failure(error::invalid_drive);
        }
        text.remove_prefix(2);
    }

    while (!text.empty()) {
        const auto end = std::find_if(text.begin(), text.end(), is_separator);
        const auto length = static_cast<std::size_t>(end - text.begin());
        std::string_view name = text.substr(0, length);
        // False for a component with a separator after it, even a trailing one, so the pattern
        // "*.TXT\" is refused.
        const bool last = length == text.size();
        text.remove_prefix(last ? length : length + 1);

        // Leading and doubled separators give empty names; skipping them makes "\A" and "A" the
        // same path.
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // "A\..\B" leaves just B, but "..\B" has nothing to take back and fails.
            if (path.components.empty()) return R::failure(error::path_not_found);
            path.components.pop_back();
            continue;
        }
        if (name.size() > 1 && name.back() == '.') name.remove_suffix(1);
        if (!valid_component(name, use == PathUse::pattern && last))
            return R::failure(error::path_not_found);
        path.components.emplace_back(name);
    }
    return R{std::move(path)};
}

}  // namespace gtd::dos
