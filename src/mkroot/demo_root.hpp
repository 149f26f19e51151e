#pragma once
// The installation builder: a demo root with the suite's folders, the host's files, a program
// file for every program named, the window colours, the help texts and the declaration
// data, all compiled from the UTF-8 sources in data/.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

// Folders of an installation root, parents first.
inline constexpr std::string_view kRootFolders[] = {
    "dat", "cnf", "doc", "arc", "tmp", "host", "host\\a", "host\\b", "host\\spool",
};

// $GTD_DATA when set, else the installed data (share/gtd beside the bin/ folder of the running
// binary) when it is there, else the data/ folder of the source tree gtd was built from.
std::filesystem::path default_data_dir();

// Builds into dir, which must be missing or empty. On a refusal dir is left as it was found
// (missing, or empty).
[[nodiscard]] Built<> build_demo_root(const std::filesystem::path& dir,
                                      const std::filesystem::path& data_dir,
                                      std::span<const std::string_view> program_names);

}  // namespace gtd::mkroot
