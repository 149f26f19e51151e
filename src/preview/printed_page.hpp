#pragma once
// One sheet as a printer would have put it on paper: characters at their rows and columns
// and, for bit-image printing, the dots.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gtd::preview {

class PrintedPage {
  public:
    // A character at a column of the text row at vertical position y (any unit, the same for
    // the whole page). A blank never covers a printed character.
    void put_character(long y, int column, std::uint8_t ch);
    // The vertical distance of one text line, for the blank lines between rows.
    void set_line_height(long height) { line_height_ = height > 0 ? height : line_height_; }
    // How many of the vertical units of put_character make an inch.
    void set_vertical_units(int per_inch) { units_per_inch_ = per_inch > 0 ? per_inch : 1; }
    // Characters per inch of a text row; a page keeps the narrowest pitch printed on it, so
    // that its widest row stays within the paper.
    void note_pitch(double characters_per_inch) {
        characters_per_inch_ = std::max(characters_per_inch_, characters_per_inch);
    }

    // A dot of a bit image, in dots of the page's resolution. On a page of known paper size a
    // dot outside the paper is not printed but counted.
    void set_dot(int x, int y);
    void set_resolution(int across, int down) { dots_across_ = across, dots_down_ = down; }
    // The sheet's size in dots: the page is then shown as the whole sheet, blank or not.
    void set_paper(int width, int height) { paper_width_ = width, paper_height_ = height; }

    // The sheet left the printer (a form feed, a reset). The last sheet of a job that ends
    // without one is still in the printer: the next job prints on in it.
    void eject() { ejected_ = true; }
    bool ejected() const { return ejected_; }

    bool has_dots() const { return !dots_.empty(); }
    bool has_paper() const { return paper_width_ > 0 && paper_height_ > 0; }
    int paper_width() const { return paper_width_; }
    int paper_height() const { return paper_height_; }
    long dots_off_paper() const { return dots_off_paper_; }
    bool empty() const { return rows_.empty() && dots_.empty(); }
    int width() const { return width_; }
    int height() const { return static_cast<int>(dots_.size()); }
    bool dot(int x, int y) const;
    int dots_across() const { return dots_across_; }
    int dots_down() const { return dots_down_; }

    // The text rows as they lie on paper: vertical position, cp866 characters by column.
    const std::map<long, std::vector<std::uint8_t>>& rows() const { return rows_; }
    int vertical_units() const { return units_per_inch_; }
    double characters_per_inch() const {
        return characters_per_inch_ > 0 ? characters_per_inch_ : 10;
    }

    // The text rows in UTF-8, top to bottom, blank lines where the paper moved further than
    // a line, trailing blanks removed.
    std::string text() const;

  private:
    std::map<long, std::vector<std::uint8_t>> rows_;
    long line_height_ = 1;
    int units_per_inch_ = 180;
    double characters_per_inch_ = 0;  // 0: none noted, pica
    std::vector<std::vector<bool>> dots_;
    int width_ = 0;
    int dots_across_ = 180, dots_down_ = 180;
    int paper_width_ = 0, paper_height_ = 0;
    long dots_off_paper_ = 0;
    bool ejected_ = false;
};

// True when a job holds PCL cursor, font or page commands: a laser printer's job.
bool job_is_pcl(const std::vector<std::uint8_t>& job);
// Every page of a job, ESC/P or PCL (told apart by job_is_pcl).
std::vector<PrintedPage> read_job(const std::vector<std::uint8_t>& job);
std::vector<PrintedPage> read_escp_job(const std::vector<std::uint8_t>& job);
std::vector<PrintedPage> read_pcl_job(const std::vector<std::uint8_t>& job);

}  // namespace gtd::preview
