/*
 * Collects characters and dots as a job reader places them, in any order, and gives them back as
 * text or single dots. Text rows sit in a map sorted by vertical position, and dot rows grow only
 * as far as something was printed. The choice between the PCL and ESC/P readers is made here too,
 * from the job's bytes.
 */
#include "preview/printed_page.hpp"

#include <algorithm>

#include "platform/text/cp866.hpp"

namespace gtd::preview {

namespace {
constexpr std::uint8_t kBlank = ' ';
constexpr int kLargestDimension = 20000;  // dots: more than any sheet of paper
// More blank lines than any printout leaves between two printed rows; a damaged job that jumps
// further is shown with this many, not with billions.
constexpr long kMostBlankLines = 1000;
}  // namespace

void PrintedPage::put_character(long y, int column, std::uint8_t ch) {
    // Checked before the row is looked up, since the lookup creates it: a dropped character leaves
    // no empty row behind.
    if (column < 0 || column >= kLargestDimension) return;
    auto& row = rows_[y];
    if (row.size() <= static_cast<std::size_t>(column)) row.resize(column + 1, kBlank);
    if (ch != kBlank) row[column] = ch;
}

void PrintedPage::set_dot(int x, int y) {
    if (has_paper() && (x < 0 || y < 0 || x >= paper_width_ || y >= paper_height_)) {
        ++dots_off_paper_;
        return;
    }
    if (x < 0 || y < 0 || x >= kLargestDimension || y >= kLargestDimension) return;
    // Rows above a new lowest dot come into being empty, and each row is only as long as its
    // rightmost dot needs.
    if (dots_.size() <= static_cast<std::size_t>(y)) dots_.resize(y + 1);
    auto& row = dots_[y];
    if (row.size() <= static_cast<std::size_t>(x)) row.resize(x + 1, false);
    row[x] = true;
    width_ = std::max(width_, x + 1);
}

bool PrintedPage::dot(int x, int y) const {
    if (y < 0 || y >= height() || x < 0) return false;
    const auto& row = dots_[y];
    return static_cast<std::size_t>(x) < row.size() && row[x];
}

std::string PrintedPage::text() const {
    std::string out;
    std::optional<long> previous;
    for (const auto& [y, row] : rows_) {
        if (previous) {
            // Rows are in order: their distance taken unsigned holds however far apart they lie.
            const unsigned long farthest = (kMostBlankLines + 2) * line_height_;
            // Capped two lines past the blank-line limit, so the rounding below cannot overflow
            // and the clamp still yields the full limit.
            const unsigned long distance = std::min(
                static_cast<unsigned long>(y) - static_cast<unsigned long>(*previous), farthest);
            // Rounded to the nearest line: at line height 33, a distance of 100 gives 116 / 33 = 3
            // lines, so 2 blank ones. Rows closer than half a line give 0, clamped to no blank
            // line.
            const long lines = static_cast<long>((distance + line_height_ / 2) / line_height_);
            out.append(static_cast<std::size_t>(std::clamp(lines - 1, 0L, kMostBlankLines)), '\n');
        }
        previous = y;
        std::size_t end = row.size();
        while (end > 0 && row[end - 1] == kBlank) --end;
        for (std::size_t i = 0; i < end; ++i) cp866::append_utf8(out, cp866::to_unicode(row[i]));
        out += '\n';
    }
    return out;
}

bool job_is_pcl(const std::vector<std::uint8_t>& job) {
    static constexpr std::uint8_t kPclMarks[][3] = {
        {0x1B, '*', 'p'}, {0x1B, '(', 's'}, {0x1B, ')', 's'}, {0x1B, '&', 'l'}};
    // One mark anywhere in the job is enough.
    return std::any_of(std::begin(kPclMarks), std::end(kPclMarks), [&](const auto& mark) {
        return std::search(job.begin(), job.end(), std::begin(mark), std::end(mark)) != job.end();
    });
}

std::vector<PrintedPage> read_job(const std::vector<std::uint8_t>& job) {
    return job_is_pcl(job) ? read_pcl_job(job) : read_escp_job(job);
}

}  // namespace gtd::preview
