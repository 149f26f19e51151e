#pragma once
// The fonts of the graphic forms, made from the console font: the large one (data) of 18 dot
// rows and 10 columns, drawn bold; the small one (labels) of 16 rows and 9 columns.
#include <cstdint>
#include <vector>

#include "formats/graphic_font.hpp"
#include "mkroot/console_font.hpp"
#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// The plain bytes of a font file of the kind.
std::vector<std::uint8_t> make_graphic_font(const ConsoleFont& font, output::GraphicFontKind kind);

// Writes dat\base9.dat and dat\base10.dat (scrambled) into the root.
[[nodiscard]] Built<> write_graphic_fonts(dos::Files& files, const ConsoleFont& font);

}  // namespace gtd::mkroot
