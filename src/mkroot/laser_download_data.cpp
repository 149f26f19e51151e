/*
 * Builds the PCL byte streams that load a laser printer with two soft fonts and the fixed text of
 * a form, one stream for each of four drawings. A stream resets the printer, sets up the page,
 * downloads the form font and its bold data counterpart, selects the form font and prints the
 * drawing's lines at absolute positions. That order matters: a reset drops temporary fonts, and a
 * font must be loaded before it is selected by its number.
 */
#include "mkroot/laser_download_data.hpp"

#include <algorithm>

#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"
#include "mkroot/text_forms_data.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;

constexpr int kCellWidth = kLaserCellWidth, kCellHeight = kLaserCellHeight,
              kBaseline = kLaserBaseline;
constexpr int kStepQuarterDots = kLaserCellWidth * 4;  // the pitch: one cell
constexpr std::uint8_t kFontDescriptorSize = 64, kCharacterDescriptorSize = 16;

// PCL descriptors hold numbers high byte first. The two bytes are overwritten, not appended, so
// out must already reach past at + 1.
void put_be16(std::vector<std::uint8_t>& out, std::size_t at, int v) {
    out[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

void append(std::vector<std::uint8_t>& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
}

bool source_dot(const ConsoleGlyph& glyph, int row, int column) {
    return column >= 0 && column < 8 && (glyph[static_cast<std::size_t>(row)] & (0x80 >> column));
}

}  // namespace

// Gives the download commands for one font: its number, the font header, then a descriptor and
// bitmap for each code from 20h to FFh. All characters share one cell size, pitch and baseline, so
// text in this font keeps to a fixed grid of columns.
std::vector<std::uint8_t> pcl_soft_font(const ConsoleFont& font, int id, bool bold) {
    std::vector<std::uint8_t> out;
    append(out, "\x1B*c" + std::to_string(id) + "D");
    std::vector<std::uint8_t> header(kFontDescriptorSize, 0);
    put_be16(header, 0, kFontDescriptorSize);
    header[3] = 2;  // 8-bit font: codes 20h-FFh print
    put_be16(header, 6, kBaseline);
    put_be16(header, 8, kCellWidth);
    put_be16(header, 10, kCellHeight);
    put_be16(header, 16, kStepQuarterDots);     // pitch
    put_be16(header, 18, kCellHeight * 4);      // height
    put_be16(header, 20, kCellHeight * 4 / 2);  // x-height
    header[24] = bold ? 3 : 0;                  // stroke weight
    const std::string name = "GTD FORM " + std::to_string(id);
    // The name has the last 16 of the 64 header bytes. "GTD FORM " takes nine, so an id of more
    // than seven characters would run past the end.
    std::copy(name.begin(), name.end(), header.begin() + 48);
    append(out, "\x1B)s" + std::to_string(header.size()) + "W");
    out.insert(out.end(), header.begin(), header.end());
    // Each bitmap row starts on a new byte, so the width is rounded up: 20 dots would take 27 / 8
    // = 3 bytes.
    const int row_bytes = (kCellWidth + 7) / 8;
    for (int code = 0x20; code < 0x100; ++code) {
        const ConsoleGlyph& glyph = font[static_cast<std::size_t>(code)];
        std::vector<std::uint8_t> c(kCharacterDescriptorSize, 0);
        c[0] = 4;   // bitmap character
        c[2] = 14;  // descriptor size
        c[3] = 1;   // bitmap class
        put_be16(c, 6, 0);
        put_be16(c, 8, kBaseline);
        put_be16(c, 10, kCellWidth);
        put_be16(c, 12, kCellHeight);
        put_be16(c, 14, kStepQuarterDots);
        for (int row = 0; row < kCellHeight; ++row) {
            const int from_row = row * kConsoleGlyphRows / kCellHeight;
            std::vector<std::uint8_t> bits(static_cast<std::size_t>(row_bytes), 0);
            for (int col = 0; col < kCellWidth; ++col) {
                const int from_col = col * 8 / kCellWidth;
                // The console glyph is stretched to the cell by repeating its dots. Bold adds the
                // same glyph moved two cell dots to the right, which thickens the upright strokes.
                const bool dot = source_dot(glyph, from_row, from_col) ||
                                 (bold && source_dot(glyph, from_row, (col - 2) * 8 / kCellWidth));
                if (dot) bits[static_cast<std::size_t>(col / 8)] |= 0x80 >> (col % 8);
            }
            c.insert(c.end(), bits.begin(), bits.end());
        }
        // The code command must come first, as the download that follows is stored under it. The
        // byte count is taken after the bitmap has been added to the descriptor; a wrong count
        // would make the printer take data for commands or commands for data.
        append(out, "\x1B*c" + std::to_string(code) + "E");
        append(out, "\x1B(s" + std::to_string(c.size()) + "W");
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

Built<std::vector<std::uint8_t>> laser_download(const ConsoleFont& font, std::string_view drawing) {
    auto text = dos_text(drawing);
    if (!text.ok()) return dos::failure(std::move(text.error));
    std::vector<std::uint8_t> out;
    // The literal is split because E is a hexadecimal digit: written together, the escape would be
    // read as \x1BE, not as the escape character followed by E.
    append(out,
           "\x1B"
           "E");
    append(out, std::string(kLaserPageSetup));
    auto form = pcl_soft_font(font, kFormFontId, false);
    auto data = pcl_soft_font(font, kDataFontId, true);
    out.insert(out.end(), form.begin(), form.end());
    out.insert(out.end(), data.begin(), data.end());
    append(out, "\x1B(" + std::to_string(kFormFontId) + "X");
    const auto lines = drawn_lines(text.value, FieldRuns::blank);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const auto& l = lines[line];
        // Blanks at both ends of a line are not sent; the cursor is moved to the first character
        // instead. For "  AB  " the stream holds the position of column 2 and AB. A line of blanks
        // is skipped, so the backward search below is sure to find a character, and last.base() is
        // the place just after it.
        const auto first =
            std::find_if(l.begin(), l.end(), [](std::uint8_t c) { return c != ' '; });
        if (first == l.end()) continue;
        const auto last =
            std::find_if(l.rbegin(), l.rend(), [](std::uint8_t c) { return c != ' '; });
        append(out, "\x1B*p" + std::to_string(laser_column_x(first - l.begin())) + "X");
        append(out, "\x1B*p" + std::to_string(laser_line_y(line)) + "Y");
        out.insert(out.end(), first, last.base());
    }
    return {std::move(out)};
}

// The files are made one after another, and the first failure ends the run with the earlier ones
// already written.
Built<> write_laser_downloads(dos::Files& files, const ConsoleFont& font,
                              const fs::path& data_dir) {
    struct Source {
        std::string_view drawing, path;
    };
    constexpr Source kDownloads[] = {{"td1.txt", "dat\\down0001.dat"},
                                     {"td2.txt", "dat\\down0002.dat"},
                                     {"md2.txt", "dat\\down0011.dat"},
                                     {"md3.txt", "dat\\down0012.dat"}};
    for (const auto& s : kDownloads) {
        auto drawing = read_source(data_dir / "forms" / s.drawing);
        if (!drawing.ok()) return dos::failure(std::move(drawing.error));
        auto bytes = laser_download(font, drawing.value);
        if (!bytes.ok()) return dos::failure(std::move(bytes.error));
        if (files.write_file(s.path, bytes.value) != dos::error::none) {
            return dos::failure("cannot write " + std::string(s.path));
        }
    }
    return {};
}

}  // namespace gtd::mkroot
