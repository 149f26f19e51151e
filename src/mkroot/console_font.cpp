/*
 * Unpacks the gzip-compressed console fonts, turns each one's Unicode table into a map from
 * character to glyph, and merges the maps so that the earlier font wins where both have a
 * character. The merged map is then looked up for each code page 866 byte from 0x20 up. Both fonts
 * are required: one that is absent, unreadable or of another layout makes the whole read fail.
 */
#include "mkroot/console_font.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/text/cp866.hpp"

namespace gtd::mkroot {

namespace fs = std::filesystem;

namespace {

// The Cyrillic font first; the second fills in what it lacks (Ў ў № ¤ ...).
constexpr const char* kFontFiles[] = {"koi8-u.psf.gz", "LatCyrGr-16.psf.gz"};
// Unpacking stops once this many bytes are held, which bounds the memory a huge gzip stream can
// take.
constexpr std::size_t kLargestFont = 1 << 20;
constexpr std::uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01, kModeHasTable = 0x02;
constexpr std::uint16_t kTableSeparator = 0xFFFF, kTableSequence = 0xFFFE;

// Frame characters no console font of the package has, and the one drawn for each.
constexpr std::pair<char32_t, char32_t> kStandIns[] = {
    {U'╢', U'╣'}, {U'╖', U'╗'}, {U'╕', U'╗'}, {U'╜', U'╝'}, {U'╤', U'╦'},
    {U'╥', U'╦'}, {U'╓', U'╔'}, {U'╫', U'╬'}, {U'∙', U'·'}, {U'■', U'█'},
};

std::optional<std::vector<std::uint8_t>> gunzip(const fs::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[8192];
    int got;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0 && out.size() < kLargestFont)
        out.insert(out.end(), buffer, buffer + got);
    gzclose(in);
    if (got < 0) return std::nullopt;
    return out;
}

// The glyphs of a PSF 1 font with a Unicode table, by character; only 16-row fonts.
std::optional<std::map<char32_t, ConsoleGlyph>> glyphs_of(const std::vector<std::uint8_t>& psf) {
    if (psf.size() < 4 || psf[0] != kPsf1Magic0 || psf[1] != kPsf1Magic1) return std::nullopt;
    const std::uint8_t mode = psf[2];
    if (psf[3] != kConsoleGlyphRows || !(mode & kModeHasTable)) return std::nullopt;
    const std::size_t count = mode & kMode512 ? 512 : 256;
    // The Unicode table follows the 4-byte header and the bitmaps: at 4 + 256 * 16 = 4100, or at
    // 8196 with 512 glyphs.
    std::size_t at = 4 + count * kConsoleGlyphRows;
    if (psf.size() < at) return std::nullopt;
    std::map<char32_t, ConsoleGlyph> glyphs;
    for (std::size_t g = 0; g < count; ++g) {
        ConsoleGlyph glyph;
        std::copy_n(psf.begin() + static_cast<std::ptrdiff_t>(4 + g * kConsoleGlyphRows),
                    kConsoleGlyphRows, glyph.begin());
        bool in_sequence = false;
        // `at` runs on from glyph to glyph, since the table holds one list per glyph, ended by
        // 0xFFFF. Units are stored low byte first: 0x10 0x04 is U+0410. What follows 0xFFFE is
        // combining sequences, skipped up to the separator.
        while (at + 1 < psf.size()) {
            const std::uint16_t u = static_cast<std::uint16_t>(psf[at] | (psf[at + 1] << 8));
            at += 2;
            if (u == kTableSeparator) break;
            if (u == kTableSequence) in_sequence = true;
            if (!in_sequence && u != kTableSequence) glyphs.emplace(u, glyph);
        }
    }
    return glyphs;
}

}  // namespace

fs::path console_font_folder() {
    if (const char* folder = std::getenv("GTD_CONSOLE_FONTS"); folder && *folder) return folder;
    return "/usr/share/consolefonts";
}

Built<ConsoleFont> read_console_font(const fs::path& folder) {
    std::map<char32_t, ConsoleGlyph> glyphs;
    for (const char* name : kFontFiles) {
        auto psf = gunzip(folder / name);
        auto font = psf ? glyphs_of(*psf) : std::nullopt;
        if (!font) {
            return dos::failure((folder / name).string() +
                                ": no 8x16 console font with a Unicode table (Debian package "
                                "fonty-rg)");
        }
        glyphs.insert(font->begin(), font->end());  // the first font's glyphs stay
    }
    ConsoleFont out{};
    // Bytes below 0x20 keep the blank glyph of the zeroed array.
    for (int b = 0x20; b < 0x100; ++b) {
        char32_t c = cp866::to_unicode(static_cast<std::uint8_t>(b));
        // Byte 0xB6 is ╢; when neither font has it, ╣ is looked up instead.
        for (auto [missing, stand_in] : kStandIns)
            if (c == missing && !glyphs.count(c)) c = stand_in;
        auto found = glyphs.find(c);
        // A character still not found becomes a question mark, or stays blank if the fonts lack
        // that too.
        if (found == glyphs.end()) found = glyphs.find(U'?');
        if (found != glyphs.end()) out[static_cast<std::size_t>(b)] = found->second;
    }
    return {out};
}

}  // namespace gtd::mkroot
