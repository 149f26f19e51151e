// PCL jobs of the laser printers: characters placed by cursor positioning in 1/300 inch, as
// text rows and, in the downloaded bitmap fonts, as dots on an A4 sheet: the cursor is a
// character's baseline, (0,0) lies at the logical page's left edge and the top margin, and
// every form feed ends a sheet, a blank one too.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string>

#include "preview/job_reader.hpp"
#include "preview/printed_page.hpp"

namespace gtd::preview {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr double kUnitsPerInch = 300;
// Until a job says otherwise: condensed characters (17.14 per inch) on lines of 1/9 inch.
constexpr double kDefaultAdvance = 17.5, kDefaultLineHeight = 100.0 / 3;
// An A4 sheet in portrait at 300 dots an inch; the logical page begins 71 dots from its left
// edge, and the top margin after a reset is half an inch.
constexpr int kSheetWidth = 2480, kSheetHeight = 3508, kLogicalPageLeft = 71;
constexpr double kResetTopMargin = 150;

// A bitmap character of a downloaded font (format 4): its cell placed from the cursor.
struct SoftCharacter {
    int left = 0, top = 0, width = 0, height = 0;
    double advance = 0;
    std::vector<std::uint8_t> rows;  // (width + 7) / 8 bytes a row
    bool dot(int x, int y) const {
        return (rows[static_cast<std::size_t>(y * ((width + 7) / 8) + x / 8)] >> (7 - x % 8)) & 1;
    }
};
struct SoftFont {
    double pitch = 0;  // dots; 0 when the header did not say
    std::map<std::uint8_t, SoftCharacter> characters;
};
constexpr std::size_t kFontHeaderPitch = 16, kCharacterLeft = 6, kCharacterTop = 8,
                      kCharacterWidth = 10, kCharacterHeight = 12, kCharacterAdvance = 14;
constexpr int kLargestCharacter = 300;  // dots either way, an inch: more than any font holds
// The dots a sheet's characters may cover: the whole sheet inked several times over. A damaged
// job printing big characters without end is drawn no further, as text only.
constexpr long kMostDotsDrawn = 10L * kSheetWidth * kSheetHeight;
// Farther than any sheet from its corner, in dots: a damaged job's positions (a cursor moved by
// a 40-digit number, a line height of a millionth of a line per inch) stop there, so that the
// page's rows and dots stay where long arithmetic holds them.
constexpr double kFarthest = 1e12;
constexpr long kMostColumn = std::numeric_limits<int>::max();  // the page drops what lies past

long whole_dots(double position) {
    return std::isnan(position) ? 0 : std::lround(std::clamp(position, -kFarthest, kFarthest));
}

// A font number as a job gives it; one no int holds names no font (fonts are numbered to 32767).
int font_number(double n) {
    return std::isnan(n) ? -1 : static_cast<int>(std::clamp(n, -1.0, 65536.0));
}

int be16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] << 8 | at[1]));
}

class PclReader : public JobReader<PclReader> {
  public:
    explicit PclReader(const std::vector<std::uint8_t>& job) : JobReader(job) { new_page(); }

  private:
    friend JobReader;

    void new_page() {
        page_ = PrintedPage();
        page_.set_line_height(whole_dots(line_height_));
        page_.set_vertical_units(static_cast<int>(kUnitsPerInch));
        page_.set_resolution(static_cast<int>(kUnitsPerInch), static_cast<int>(kUnitsPerInch));
        page_.set_paper(kSheetWidth, kSheetHeight);
        x_ = 0, y_ = 0;
        dots_drawn_ = 0;
    }

    void end_page() {
        page_.eject();
        pages_.push_back(std::move(page_));
        new_page();
    }

    // The character's dots in the selected downloaded font; its advance, or 0 without one.
    double draw(std::uint8_t c) {
        const auto font = fonts_.find(selected_font_);
        if (font == fonts_.end()) return 0;
        const auto found = font->second.characters.find(c);
        if (found == font->second.characters.end()) return font->second.pitch;
        const SoftCharacter& ch = found->second;
        dots_drawn_ += long{ch.width} * ch.height;
        if (dots_drawn_ > kMostDotsDrawn) return ch.advance > 0 ? ch.advance : font->second.pitch;
        const long left = kLogicalPageLeft + whole_dots(x_) + ch.left;
        const long top = whole_dots(top_margin_ + y_) - ch.top;
        for (int y = 0; y < ch.height; ++y)
            for (int x = 0; x < ch.width; ++x)
                if (ch.dot(x, y))
                    page_.set_dot(static_cast<int>(std::clamp(left + x, -1L, long{kSheetWidth})),
                                  static_cast<int>(std::clamp(top + y, -1L, long{kSheetHeight})));
        return ch.advance > 0 ? ch.advance : font->second.pitch;
    }

    // The data of an ESC ) s W (font header) or ESC ( s W (character) for the font and
    // character the last ESC * c D and ESC * c E named; a malformed one is left out.
    void download(bool header, std::size_t length) {
        const std::size_t end = std::min(job_.size(), at_ + length);
        const std::uint8_t* data = job_.data() + at_;
        const std::size_t size = end - at_;
        SoftFont& font = fonts_[font_id_];
        if (header) {
            if (size >= kFontHeaderPitch + 2) font.pitch = be16(data + kFontHeaderPitch) / 4.0;
            return;
        }
        if (size < 4 || data[0] != 4 || data[3] != 1) return;  // format 4, bitmap class
        const std::size_t bitmap = 2u + data[2];
        if (bitmap < kCharacterAdvance + 2 || size < bitmap) return;
        SoftCharacter ch{be16(data + kCharacterLeft),          be16(data + kCharacterTop),
                         be16(data + kCharacterWidth),         be16(data + kCharacterHeight),
                         be16(data + kCharacterAdvance) / 4.0, {}};
        if (ch.width <= 0 || ch.height <= 0 || ch.width > kLargestCharacter ||
            ch.height > kLargestCharacter)
            return;
        const std::size_t bytes = static_cast<std::size_t>((ch.width + 7) / 8 * ch.height);
        if (size - bitmap < bytes) return;
        ch.rows.assign(data + bitmap, data + bitmap + bytes);
        font.characters[character_code_] = std::move(ch);
    }

    void step() {
        const std::uint8_t c = next();
        switch (c) {
            case '\r':
                x_ = 0;
                return;
            case '\n':
                y_ += line_height_;
                return;
            case '\f':
                end_page();
                return;
            case kEsc:
                command();
                return;
            default:
                break;
        }
        if (c < 0x20) return;
        page_.note_pitch(kUnitsPerInch / advance_);
        page_.put_character(
            whole_dots(y_),
            static_cast<int>(std::clamp(whole_dots(x_ / advance_), -1L, kMostColumn)), c);
        const double drawn = draw(c);
        x_ += drawn > 0 ? drawn : advance_;
    }

    // ESC, a parameterised character (21h-2Fh), a group character, then values each ended by
    // a parameter letter: lower case goes on, upper case ends the command.
    void command() {
        const std::uint8_t parameterised = next();
        // Reset: a page with something on it comes out, and the downloaded fonts (none made
        // permanent) are gone.
        if (parameterised == 'E') {
            if (!page_.empty()) end_page();
            top_margin_ = kResetTopMargin;
            fonts_.clear();
            selected_font_ = -1;
            return;
        }
        if (parameterised < 0x21 || parameterised > 0x2F) return;  // ESC 9 ...
        std::uint8_t group = 0;
        if (more() && job_[at_] >= 0x60 && job_[at_] <= 0x7E) group = next();
        for (;;) {
            std::string value;
            while (more() && (std::isdigit(job_[at_]) || job_[at_] == '+' || job_[at_] == '-' ||
                              job_[at_] == '.'))
                value += static_cast<char>(next());
            if (!more()) return;
            const std::uint8_t letter = next();
            apply(parameterised, group, value, letter);
            if (letter < 0x60 || letter > 0x7E) return;  // upper case: the last one
        }
    }

    static double number(const std::string& value) {
        try {
            // stod throws on a lone sign, which then counts as 0 like a value left out.
            return value.empty() ? 0 : std::stod(value);
        } catch (...) {
            return 0;
        }
    }

    void apply(std::uint8_t parameterised, std::uint8_t group, const std::string& value,
               std::uint8_t letter) {
        const std::uint8_t upper = letter >= 0x60 ? letter - 0x20 : letter;
        const double n = number(value);
        const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
        if (upper == 'W') {  // binary data: font headers, characters, raster rows
            const auto length = static_cast<std::size_t>(std::clamp(n, 0.0, 1e9));
            if (group == 's' && (parameterised == ')' || parameterised == '('))
                download(parameterised == ')', length);
            at_ = std::min(job_.size(), at_ + length);
            return;
        }
        if (parameterised == '*' && group == 'c') {  // the font and character to download
            if (upper == 'D') font_id_ = font_number(n);
            if (upper == 'E')
                character_code_ = static_cast<std::uint8_t>(std::clamp(n, 0.0, 255.0));
            return;
        }
        if (parameterised == '(' && group == 0 && upper == 'X') {  // a downloaded font by number
            selected_font_ = font_number(n);
            const auto font = fonts_.find(selected_font_);
            if (font != fonts_.end() && font->second.pitch > 0) advance_ = font->second.pitch;
            return;
        }
        if (parameterised == '*' && group == 'p') {
            if (upper == 'X') x_ = relative ? x_ + n : n;
            if (upper == 'Y') y_ = relative ? y_ + n : n;
        } else if (parameterised == '&' && group == 'a') {  // columns, rows, decipoints
            if (upper == 'C') x_ = (relative ? x_ / advance_ + n : n) * advance_;
            if (upper == 'R') y_ = (relative ? y_ / line_height_ + n : n) * line_height_;
            if (upper == 'H') x_ = (relative ? x_ * 2.4 + n : n) / 2.4;
            if (upper == 'V') y_ = (relative ? y_ * 2.4 + n : n) / 2.4;
        } else if (parameterised == '&' && group == 'l' && upper == 'E' && n >= 0) {
            top_margin_ = n * line_height_;
        } else if (parameterised == '&' && group == 'l' && upper == 'D' && n > 0) {
            line_height_ = kUnitsPerInch / n;
            page_.set_line_height(whole_dots(line_height_));
        } else if (parameterised == '(' && group == 's' && upper == 'H' && n > 0) {
            advance_ = kUnitsPerInch / n;
        }
    }

    double x_ = 0, y_ = 0;
    double advance_ = kDefaultAdvance, line_height_ = kDefaultLineHeight;
    double top_margin_ = kResetTopMargin;
    std::map<int, SoftFont> fonts_;
    int font_id_ = 0, selected_font_ = -1;
    std::uint8_t character_code_ = 0;
    long dots_drawn_ = 0;
};

}  // namespace

// The reader only refers to the job, which outlives this one expression.
std::vector<PrintedPage> read_pcl_job(const std::vector<std::uint8_t>& job) {
    return PclReader(job).read();
}

}  // namespace gtd::preview
