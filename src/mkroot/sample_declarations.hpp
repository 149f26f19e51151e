#pragma once
// The sample declarations of a new root (doc\NNNNN.imd), compiled from data/doc/samples.txt
// under the editor's record layout and stored as the editor stores a new declaration: each takes
// the next number from cnf\number.cnf, so the counter goes on after the samples.
#include <filesystem>
#include <string>
#include <string_view>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

inline constexpr std::string_view kSampleDeclarationsSource = "doc/samples.txt";

// Writes the samples into the root that `files` serves; its cnf\number.cnf and doc folder must
// exist. Refused for a malformed source or a file that cannot be written.
[[nodiscard]] Built<> write_sample_declarations(dos::Files& files,
                                                const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
