// PCL jobs of the laser printers: characters placed by cursor positioning in 1/300 inch, with
// font downloads and the other commands stepped over.
#include <cmath>
#include <cstddef>
#include <string>

#include "preview/printed_page.hpp"

namespace gtd::preview {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr double kUnitsPerInch = 300;
// Until a job says otherwise: condensed characters (17.14 per inch) on lines of 1/9 inch.
constexpr double kDefaultAdvance = 17.5, kDefaultLineHeight = 100.0 / 3;

class PclReader {
  public:
    explicit PclReader(const std::vector<std::uint8_t>& job) : job_(job) { new_page(); }

    std::vector<PrintedPage> read() {
        while (at_ < job_.size()) step();
        if (!page_.empty()) pages_.push_back(std::move(page_));
        return std::move(pages_);
    }

  private:
    std::uint8_t next() { return at_ < job_.size() ? job_[at_++] : 0; }
    bool more() const { return at_ < job_.size(); }

    void new_page() {
        page_ = PrintedPage();
        page_.set_line_height(static_cast<long>(std::lround(line_height_)));
        page_.set_vertical_units(static_cast<int>(kUnitsPerInch));
        x_ = 0, y_ = 0;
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
                if (!page_.empty()) pages_.push_back(std::move(page_));
                new_page();
                return;
            case kEsc:
                command();
                return;
            default:
                break;
        }
        if (c < 0x20) return;
        page_.note_pitch(kUnitsPerInch / advance_);
        page_.put_character(std::lround(y_), static_cast<int>(std::lround(x_ / advance_)), c);
        x_ += advance_;
    }

    // ESC, a parameterised character (21h-2Fh), a group character, then values each ended by
    // a parameter letter: lower case goes on, upper case ends the command.
    void command() {
        const std::uint8_t parameterised = next();
        if (parameterised < 0x21 || parameterised > 0x2F) return;  // ESC E, ESC 9 ...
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
            at_ = std::min(job_.size(), at_ + static_cast<std::size_t>(std::max(0.0, n)));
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
        } else if (parameterised == '&' && group == 'l' && upper == 'D' && n > 0) {
            line_height_ = kUnitsPerInch / n;
            page_.set_line_height(static_cast<long>(std::lround(line_height_)));
        } else if (parameterised == '(' && group == 's' && upper == 'H' && n > 0) {
            advance_ = kUnitsPerInch / n;
        }
    }

    const std::vector<std::uint8_t>& job_;
    std::size_t at_ = 0;
    std::vector<PrintedPage> pages_;
    PrintedPage page_;
    double x_ = 0, y_ = 0;
    double advance_ = kDefaultAdvance, line_height_ = kDefaultLineHeight;
};

}  // namespace

std::vector<PrintedPage> read_pcl_job(const std::vector<std::uint8_t>& job) {
    return PclReader(job).read();
}

}  // namespace gtd::preview
