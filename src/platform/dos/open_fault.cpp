/*
 * Holds the failing path as lower-case components joined by slashes, so one string comparison
 * decides each open, ignoring ASCII case.
 */
#include "platform/dos/open_fault.hpp"

#include <cstdlib>

#include "platform/dos/dos_path.hpp"

namespace gtd::dos {

namespace {

std::string lower_case(std::string text) {
    for (char& c : text) c = ascii_lower(c);
    return text;
}

}  // namespace

OpenFault::OpenFault() {
    if (const char* text = std::getenv(kOpenFaultVariable)) set(text);
}

void OpenFault::set(std::string_view dos_path) {
    // Cleared first, so a path that does not parse leaves no fault set.
    relative_.clear();
    const auto parsed = parse_dos_path(dos_path);
    if (!parsed.ok()) return;
    // Components DAT and A.DBF give dat/a.dbf.
    for (const auto& component : parsed.value.components)
        relative_ += (relative_.empty() ? "" : "/") + lower_case(component);
}

bool OpenFault::hits(const std::filesystem::path& relative) const {
    // Without the emptiness test, an unset fault would match an empty relative path.
    return !relative_.empty() && lower_case(relative.generic_string()) == relative_;
}

}  // namespace gtd::dos
