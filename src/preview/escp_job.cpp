// ESC/P jobs of the dot-matrix printers: text with line spacing and paper steps, and bit
// images of 8 and 24 dots.
#include <algorithm>
#include <cstddef>

#include "preview/job_reader.hpp"
#include "preview/printed_page.hpp"

namespace gtd::preview {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kCondensed = 0x0F, kCondensedOff = 0x12;  // SI, DC2
// Characters per inch: pica, elite, 15 cpi, and condensed as a share of them (10 -> 17.14).
constexpr double kPica = 10, kElite = 12, kMicron = 15, kCondensedFactor = 12.0 / 7;

// What image() needs to know of a mode; both members are 0 for a mode that image_mode does not
// list.
struct ImageMode {
    int dots_per_inch;
    int bytes_per_column;  // 1: 8 dots, 3: 24 dots
};

// The bit-image modes of ESC *, by m.
ImageMode image_mode(std::uint8_t m) {
    switch (m) {
        case 0:
            return {60, 1};
        case 1:
        case 2:
            return {120, 1};
        case 3:
            return {240, 1};
        case 4:
            return {80, 1};
        case 6:
            return {90, 1};
        case 32:
            return {60, 3};
        case 33:
            return {120, 3};
        case 38:
            return {90, 3};
        case 39:
            return {180, 3};
        case 40:
            return {360, 3};
        default:
            return {0, 0};
    }
}

// Commands followed by this many parameter bytes (those not handled one by one below).
int parameter_count(std::uint8_t command) {
    switch (command) {
        case 'S':
        case 'x':
        case '-':
        case 'W':
        case 'k':
        case 'l':
        case 'Q':
        case 't':
        case 'R':
        case 'U':
        case 'p':
        case 'r':
        case 'w':
        case 'I':
        case 'N':
        case 'A':
        case 'C':
        case 'a':
        case 'q':
        case 's':
        case 'm':
        case '+':
        case 'j':
            return 1;
        case '\\':
        case '?':
            return 2;
        default:
            return 0;
    }
}

// Walks the job once, byte by byte, as a print head would: step() handles text and control bytes
// and passes escapes to command(), which passes bit images to image(). The vertical position y_
// counts units of 1/units_per_inch_ inch. The horizontal one is kept twice, as column_ for
// characters and x_ for dots.
class EscpReader : public JobReader<EscpReader> {
  public:
    explicit EscpReader(const std::vector<std::uint8_t>& job) : JobReader(job) {
        // The vertical unit: 1/216 inch on 9-pin printers, 1/180 on 24-pin ones.
        const std::uint8_t nine_pin_marks[][2] = {{kEsc, 'Z'}, {'3', 24}};
        // The whole job is searched before anything is read, because the first page already needs
        // the unit. The second mark is the tail of ESC 3 with 24: at 216 units an inch that is the
        // height of 8 dots, 3 units each.
        for (const auto& mark : nine_pin_marks)
            if (std::search(job.begin(), job.end(), std::begin(mark), std::end(mark)) != job.end())
                units_per_inch_ = 216;
        // One sixth of an inch: 36 units at 216 an inch, 30 at 180.
        line_spacing_ = units_per_inch_ / 6;
        page_.set_line_height(line_spacing_);
        page_.set_vertical_units(units_per_inch_);
    }

  private:
    // step() is private, and the base class calls it from read().
    friend JobReader;

    void step() {
        const std::uint8_t c = next();
        switch (c) {
            case '\r':
                column_ = 0, x_ = 0;
                return;
            case '\n':
                // A line feed also returns to the left edge, so a job may end its lines with or
                // without a carriage return.
                y_ += line_spacing_, column_ = 0, x_ = 0;
                return;
            case '\f':
                end_page();
                return;
            case '\b':
                column_ = std::max(0, column_ - 1);
                return;
            case '\t':
                // Moves to the next multiple of 8, even from a tab stop: column 3 goes to 8,
                // column 8 to 16.
                column_ = (column_ / 8 + 1) * 8;
                return;
            case kEsc:
                command();
                return;
            case kCondensed:
                condensed_ = true;
                return;
            case kCondensedOff:
                condensed_ = false;
                return;
            default:
                break;
        }
        // Control bytes not handled above print nothing and take no column.
        if (c < 0x20) return;
        // Condensed pica is 10 * 12 / 7, about 17.14 characters an inch; condensed elite is about
        // 20.57.
        page_.note_pitch(condensed_ ? pitch_ * kCondensedFactor : pitch_);
        page_.put_character(y_, column_, c);
        ++column_;
        x_ = -1;  // the dot position follows the characters again
    }

    void end_page() {
        page_.eject();
        if (!page_.empty()) pages_.push_back(std::move(page_));
        // The old page may have been moved from, so a fresh one takes its place and needs the line
        // height and vertical unit again. Line spacing, pitch and condensed mode carry over to the
        // next page; the position does not. With canvas_dpi_ at 0, the first image of the new page
        // sets its resolution.
        page_ = PrintedPage();
        page_.set_line_height(line_spacing_);
        page_.set_vertical_units(units_per_inch_);
        y_ = 0, column_ = 0, x_ = 0, canvas_dpi_ = 0;
    }

    void command() {
        const std::uint8_t c = next();
        switch (c) {
            case '3':
                // The parameter is in vertical units: 36 is 1/6 inch when there are 216 to the
                // inch.
                line_spacing_ = next();
                page_.set_line_height(line_spacing_);
                return;
            case '2':
                line_spacing_ = units_per_inch_ / 6;
                page_.set_line_height(line_spacing_);
                return;
            case '0':
                line_spacing_ = units_per_inch_ / 8;
                page_.set_line_height(line_spacing_);
                return;
            case 'J':
                // Moves the paper only; the column and the dot position stay as they are.
                y_ += next();
                return;
            case '@':
                line_spacing_ = units_per_inch_ / 6;
                pitch_ = kPica, condensed_ = false;
                return;
            case 'P':
                pitch_ = kPica;
                return;
            case 'M':
                pitch_ = kElite;
                return;
            case 'g':
                pitch_ = kMicron;
                return;
            case kCondensed:
                condensed_ = true;
                return;
            case '!': {
                const std::uint8_t mode = next();
                // Bit 0 chooses elite over pica and bit 2 condensed, so 05h gives condensed elite.
                // Other bits of the mode byte have no effect here.
                pitch_ = mode & 0x01 ? kElite : kPica;
                condensed_ = (mode & 0x04) != 0;
                return;
            }
            case '$': {
                const int n = next() | (next() << 8);
                column_ = n / 6;  // 1/60 inch, characters of 1/10 inch
                // The offset of 2 keeps even n = 0 clear of -1, which means "after characters".
                // The dots are worked out later, in image(), since the canvas resolution may not
                // be set yet. For n = 90, column_ is 15 and x_ is -92; on a 120 dpi canvas image()
                // turns that into dot 180.
                x_ = -2 - n;      // absolute, in 1/60 inch
                return;
            }
            case '*': {
                const std::uint8_t m = next();
                image(image_mode(m));
                return;
            }
            case 'Z':
                image({240, 1});
                return;
            case 'K':
                image({60, 1});
                return;
            case 'L':
                image({120, 1});
                return;
            case 'Y':
                image({120, 1});
                return;
            default:
                // This may carry at_ past the end of a job that is cut short; more() and next()
                // compare with the size, so reading just stops.
                at_ += static_cast<std::size_t>(parameter_count(c));
                return;
        }
    }

    // The columns of one bit image at the print position.
    void image(ImageMode mode) {
        const int columns = next() | (next() << 8);
        // The column count has been taken from the job by now. Returning here also keeps a
        // dots_per_inch of 0 out of the divisions below.
        if (mode.bytes_per_column == 0) return;
        // The first image on a page fixes the canvas resolution; later ones are scaled to it.
        if (canvas_dpi_ == 0) {
            canvas_dpi_ = mode.dots_per_inch;
            page_.set_resolution(canvas_dpi_, units_per_inch_);
        }
        // Blanks before the image move it by a tenth of an inch each.
        int x = x_ >= 0 ? x_ : x_ == -1 ? column_ * canvas_dpi_ / 10 : (-2 - x_) * canvas_dpi_ / 60;
        // Rows of a 24-dot image lie one unit apart, those of an 8-dot image 1/72 inch, which is 3
        // units at 216 an inch.
        const int pin_step = mode.bytes_per_column == 3 ? 1 : units_per_inch_ / 72;
        // The size test ends the loop when the job runs out before the announced columns do.
        for (int col = 0; col < columns && at_ < job_.size(); ++col) {
            // On a 120 dpi canvas, column 3 of a 60 dpi image lands 6 dots from x, and columns 2
            // and 3 of a 240 dpi image both land 1 dot from it.
            const int dot_x = x + col * canvas_dpi_ / mode.dots_per_inch;
            for (int b = 0; b < mode.bytes_per_column; ++b) {
                // The top bit is the highest dot: in a 24-dot column, bit 2 of the second byte is
                // row 10.
                const std::uint8_t bits = next();
                for (int bit = 0; bit < 8; ++bit)
                    if (bits & (0x80 >> bit))
                        page_.set_dot(dot_x, static_cast<int>(y_) + (b * 8 + bit) * pin_step);
            }
        }
        // An image that follows directly continues at the right edge of this one.
        x_ = x + columns * canvas_dpi_ / mode.dots_per_inch;
    }

    int units_per_inch_ = 180;
    long line_spacing_ = 30, y_ = 0;
    int column_ = 0;
    int x_ = 0;  // dots; -1: after characters, below -1: an absolute position in 1/60 inch
    // Dots per inch of the current page's canvas; 0 until its first image.
    int canvas_dpi_ = 0;
    double pitch_ = kPica;
    bool condensed_ = false;
};

}  // namespace

std::vector<PrintedPage> read_escp_job(const std::vector<std::uint8_t>& job) {
    // The reader keeps a reference to the job, which outlives it here; the pages are moved out.
    return EscpReader(job).read();
}

}  // namespace gtd::preview
