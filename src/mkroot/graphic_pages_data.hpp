#pragma once
// The page descriptions of the graphic forms, made from the Ukrainian drawings of data/forms
// (md2, md3) and their field maps: the frame characters become line segments, the words
// labels, the fields data items, at the places the drawing gives them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/page_description.hpp"
#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// Refused when the drawing and the map disagree.
[[nodiscard]] Built<output::PageDescription> compile_page_description(std::string_view drawing,
                                                                      std::string_view map);

// Writes dat\grpage1.dat and dat\grpage2.dat into the root.
[[nodiscard]] Built<> write_graphic_pages(dos::Files& files, const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
