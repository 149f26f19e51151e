#pragma once
// A page's dots as a black-on-white PNG image (libpng).
#include <filesystem>
#include <string>

#include "platform/result/result.hpp"
#include "preview/printed_page.hpp"

namespace gtd::preview {

// Fails with the file and the reason when the file cannot be written.
Result<Nothing, std::string> write_png(const PrintedPage& page, const std::filesystem::path& file);

}  // namespace gtd::preview
