#pragma once
// The text forms of a new root, compiled from the drawings of data/forms: td1/td2 (Russian
// main and additional sheet), md2/md3 (Ukrainian) and their field maps. Each drawing gives the
// dot-matrix form and the laser form, whose fields stand where the drawing (and so the laser
// download file made from it) has them; the Russian drawings also give the data-only forms for
// pre-printed blanks.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/form_file.hpp"
#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

enum class FormStyle : std::uint8_t { printed, data_only, laser };

// The laser forms' page in 1/300 inch: A4 portrait, top margin 0 (so a position counts from
// the sheet's top edge), no perforation skip. The download file sets it after its reset, and
// the data sheet again for a printer that was sent no download.
inline constexpr std::string_view kLaserPageSetup =
    "\x1B"
    "&l26a0o0l0E";
// Characters of the downloaded fonts: cells of 17 x 34 dots with the baseline 26 dots below
// their top, 17 dots apart (17.6 an inch), so the drawings' 136 columns fit the 2380 dots an A4
// laser printer prints across; lines of 1/9 inch.
inline constexpr int kLaserCellWidth = 17, kLaserCellHeight = 34, kLaserBaseline = 26;
// The top of the first line's cells: inside the 50 dots a printer leaves unprinted at the top.
inline constexpr int kLaserFormTop = 60;
constexpr int laser_column_x(std::size_t column) {
    return static_cast<int>(column) * kLaserCellWidth;
}
// The cursor of a line is its characters' baseline.
constexpr int laser_line_y(std::size_t line) {
    return kLaserFormTop + static_cast<int>(line) * 100 / 3 + kLaserBaseline;
}

// One compiled form: the drawing's runs of '@' or '#' are its fields, named in reading order
// by the map's lines "list | source:width". Refused when a marker is unknown, a character lacks
// in code page 866, or the map and the drawing disagree.
[[nodiscard]] Built<output::TextForm> compile_text_form(std::string_view drawing,
                                                        std::string_view map, FormStyle style);

// The characters a compiled drawing prints, line by line: markers dropped, a heading printed
// twice over a bare CR kept once, the field runs kept or shown as blanks.
enum class FieldRuns : std::uint8_t { kept, blank };
std::vector<std::vector<std::uint8_t>> drawn_lines(const std::vector<std::uint8_t>& text,
                                                   FieldRuns fields);

// Writes the ten forms dat\formXXN.dat into the root.
[[nodiscard]] Built<> write_text_forms(dos::Files& files, const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
