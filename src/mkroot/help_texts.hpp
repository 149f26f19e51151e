#pragma once
// The help topics the host shows for host function 22h, compiled from data/help/<topic>.txt
// (UTF-8) into the code page 866 texts the host reads from the root.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

struct HelpTopic {
    std::string path;  // where the host looks for it: "dat\help\edihelp.hlp"
    std::vector<std::uint8_t> text;
};

// Every topic in the folder, by name, or why not.
[[nodiscard]] Built<std::vector<HelpTopic>> compile_help_topics(
    const std::filesystem::path& folder);

}  // namespace gtd::mkroot
