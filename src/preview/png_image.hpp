#pragma once
// A page's dots as a black-on-white PNG image (libpng).
#include <filesystem>
#include <string>

#include "preview/printed_page.hpp"

namespace gtd::preview {

// false with the reason in *error when the file cannot be written.
bool write_png(const PrintedPage& page, const std::filesystem::path& file, std::string* error);

}  // namespace gtd::preview
