#pragma once
// The laser download files dat\down00DN.dat (D 0 Russian, 1 Ukrainian form; N 1 main, 2
// additional sheet): the two soft fonts the laser forms print in, 9001 for the form and 9005
// for the data, made from the console font, then the form drawn in font 9001 at the places
// where the laser forms put their data.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mkroot/console_font.hpp"
#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

inline constexpr int kFormFontId = 9001, kDataFontId = 9005;

// A PCL bitmap soft font of every character from 20h on, in 1/300 inch dots: cells of 17 x 34
// dots stepping 17 dots (kLaserCellWidth ...), the data font drawn bold.
std::vector<std::uint8_t> pcl_soft_font(const ConsoleFont& font, int id, bool bold);

// The download file of a drawing: reset, the page set up, both fonts, the drawing's lines
// without the fields; the data sheet sent after it ends the page.
[[nodiscard]] Built<std::vector<std::uint8_t>> laser_download(const ConsoleFont& font,
                                                              std::string_view drawing);

[[nodiscard]] Built<> write_laser_downloads(dos::Files& files, const ConsoleFont& font,
                                            const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
