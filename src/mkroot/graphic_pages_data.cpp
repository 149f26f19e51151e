/*
 * Compiles a character drawing of a form and its field map into a page description, and writes one
 * for the main and one for the additional page. Separate scans of the drawing gather the frame
 * segments and the texts, the latter giving labels, the title and the field runs. The runs are
 * then paired with the map entries purely by position, so the map must list the fields in reading
 * order, line by line and left to right. The title becomes the first data item, ahead of the
 * fields.
 */
#include "mkroot/graphic_pages_data.hpp"

#include <algorithm>
#include <vector>

#include "formats/form_file.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"
#include "mkroot/text_forms_data.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using output::PageLine;
using output::PageSource;
using output::PageText;

// Tenths of a millimetre: a column of the drawing, a line, and the page's margins.
constexpr int kColumnWidth10 = 148, kLineHeight = 28, kLeft = 20, kTop = 30;
// Frame lines pass through the middle of a character cell, so segment ends are moved half a column
// and half a line in from the cell's corner.
constexpr int kHalfColumn = 7, kHalfLine = 14, kTextDrop = 2;
// A field run is a stretch of one and the same mark. Two fields with no gap between them need
// different marks: @@@## is read as runs of 3 and 2 columns.
constexpr std::uint8_t kFieldMark = '@', kTouchingFieldMark = '#';
constexpr std::string_view kTitleStart = "УНIФIКОВАНИЙ";
constexpr std::string_view kTitle = "УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ (УАД)";

// Code page 866 frame characters.
constexpr std::uint8_t kHorizontal = 0xC4, kVertical = 0xB3;
constexpr std::uint8_t kJunctions[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5};

// A junction passes both the horizontal and the vertical test, whichever arms its shape has, so
// two junctions that touch in a drawing are joined by a line.
bool is_junction(std::uint8_t c) {
    return std::find(std::begin(kJunctions), std::end(kJunctions), c) != std::end(kJunctions);
}
bool is_horizontal(std::uint8_t c) {
    return c == kHorizontal || is_junction(c);
}
bool is_vertical(std::uint8_t c) {
    return c == kVertical || is_junction(c);
}
bool is_frame(std::uint8_t c) {
    return c == kHorizontal || c == kVertical || is_junction(c);
}
bool is_field(std::uint8_t c) {
    return c == kFieldMark || c == kTouchingFieldMark;
}

// Multiplies before dividing, so the fraction of the 14.8 units per column is not lost at each
// step: column 3 gives 44 + 20 = 64, column 10 gives 148 + 20 = 168.
std::int16_t x_of(std::size_t column) {
    return static_cast<std::int16_t>(static_cast<int>(column) * kColumnWidth10 / 10 + kLeft);
}
// Downwards is negative.
std::int16_t y_of(std::size_t line, int within) {
    return static_cast<std::int16_t>(-(static_cast<int>(line) * kLineHeight + kTop + within));
}

// Collects the horizontal segments line by line, then the vertical ones column by column. A
// segment ends at a junction, and the search resumes on that same junction, because it may also
// open the next box. With junctions in columns 0, 3 and 5 of a line this gives the segments 0 to 3
// and 3 to 5, the first from x 27 to x 71.
std::vector<PageLine> frame_lines(const std::vector<std::vector<std::uint8_t>>& lines) {
    std::vector<PageLine> out;
    // Lines differ in length, so a column past the end reads as a blank. The line index is not
    // checked, which is why the vertical pass compares it with lines.size() first.
    auto at = [&](std::size_t line, std::size_t column) -> std::uint8_t {
        return column < lines[line].size() ? lines[line][column] : ' ';
    };
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (std::size_t c = 0; c < lines[line].size();) {
            if (!is_horizontal(at(line, c)) || !is_horizontal(at(line, c + 1))) {
                ++c;
                continue;
            }
            // one segment from a junction to the next: the edge of one box
            std::size_t end = c + 1;
            while (!is_junction(at(line, end)) && is_horizontal(at(line, end + 1))) ++end;
            const std::int16_t y = y_of(line, kHalfLine);
            out.push_back({static_cast<std::int16_t>(x_of(c) + kHalfColumn), y,
                           static_cast<std::int16_t>(x_of(end) + kHalfColumn), y});
            c = end;
        }
    std::size_t widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.size());
    for (std::size_t c = 0; c < widest; ++c)
        for (std::size_t line = 0; line < lines.size();) {
            if (!is_vertical(at(line, c)) || line + 1 >= lines.size() ||
                !is_vertical(at(line + 1, c))) {
                ++line;
                continue;
            }
            std::size_t end = line + 1;
            while (!is_junction(at(end, c)) && end + 1 < lines.size() &&
                   is_vertical(at(end + 1, c)))
                ++end;
            const std::int16_t x = static_cast<std::int16_t>(x_of(c) + kHalfColumn);
            out.push_back({x, y_of(line, kHalfLine), x, y_of(end, kHalfLine)});
            line = end;
        }
    return out;
}

struct Run {
    std::size_t line, column, width;
};

// Labels and the field runs; a word run goes on over single blanks.
void texts(const std::vector<std::vector<std::uint8_t>>& lines, std::vector<PageText>& labels,
           std::vector<Run>& runs, std::optional<PageText>& title) {
    const std::vector<std::uint8_t> title_start = cp866::encode(kTitleStart);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const auto& l = lines[line];
        for (std::size_t c = 0; c < l.size();) {
            const std::uint8_t ch = l[c];
            if (is_field(ch)) {
                std::size_t w = 0;
                while (c + w < l.size() && l[c + w] == ch) ++w;
                runs.push_back({line, c, w});
                c += w;
                continue;
            }
            if (ch == ' ' || is_frame(ch)) {
                ++c;
                continue;
            }
            std::size_t end = c;
            while (end < l.size()) {
                const std::uint8_t e = l[end];
                if (is_frame(e) || is_field(e)) break;
                // A blank ends the label unless another word follows directly, so "A BC  D" gives
                // the labels "A BC" and "D". The first character is neither blank, frame nor
                // field, so the label has at least one character and the scan moves on.
                if (e == ' ' && (end + 1 >= l.size() || l[end + 1] == ' ' || is_frame(l[end + 1]) ||
                                 is_field(l[end + 1])))
                    break;
                ++end;
            }
            PageText label;
            label.x = x_of(c);
            label.y = y_of(line, kTextDrop);
            label.text.assign(l.begin() + static_cast<std::ptrdiff_t>(c),
                              l.begin() + static_cast<std::ptrdiff_t>(end));
            label.length = static_cast<std::uint16_t>(label.text.size());
            // The drawing only has to begin the title correctly; its place is kept, but the full
            // wording and the length come from kTitle. The title is left out of the labels, and if
            // several texts match, the last one counts.
            if (label.text.size() >= title_start.size() &&
                std::equal(title_start.begin(), title_start.end(), label.text.begin())) {
                label.source = PageSource::text;
                label.text = cp866::encode(kTitle);
                label.length = static_cast<std::uint16_t>(label.text.size());
                title = label;
            } else {
                labels.push_back(std::move(label));
            }
            c = end;
        }
    }
}

}  // namespace

Built<output::PageDescription> compile_page_description(std::string_view drawing,
                                                        std::string_view map) {
    auto text = dos_text(drawing);
    if (!text.ok()) return dos::failure(std::move(text.error));
    const auto lines = drawn_lines(text.value, FieldRuns::kept);
    output::PageDescription page;
    page.lines = frame_lines(lines);
    std::vector<Run> runs;
    std::optional<PageText> title;
    texts(lines, page.labels, runs, title);
    if (!title) return dos::failure("the drawing has no title");
    page.data.push_back(*title);
    const auto entries = data_lines(map);
    // The pairing below goes by index alone, so a missing or extra map entry would shift the
    // fields after it; unequal counts are refused first.
    if (entries.size() != runs.size()) {
        return dos::failure("the map names " + std::to_string(entries.size()) +
                            " fields, the drawing has " + std::to_string(runs.size()));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // An entry is a list number, a bar and a source closed by a colon, as in 2|G40:. What
        // follows the colon is not used here.
        const auto parts = split(entries[i].text, '|');
        const auto list = parts.size() == 2 ? whole_number(parts[0]) : std::nullopt;
        const auto colon = parts.size() == 2 ? parts[1].find(':') : std::string_view::npos;
        if (!list || colon == std::string_view::npos) {
            return dos::failure(Diagnostic{"map", entries[i].number, "malformed"});
        }
        const std::string_view source = parts[1].substr(0, colon);
        PageText item;
        item.x = x_of(runs[i].column);
        item.y = y_of(runs[i].line, kTextDrop);
        item.length = static_cast<std::uint16_t>(runs[i].width);
        // The letter and the list number choose the record, the digits the offset in it. G40 reads
        // offset 40 of slot2 for list 2, of slot3 for list 3 and of goods_item for other lists;
        // H40 reads the header whatever the list. Other sources must be names that derived_text
        // knows.
        if ((source[0] == 'H' || source[0] == 'G') && whole_number(source.substr(1))) {
            item.offset = static_cast<std::uint16_t>(*whole_number(source.substr(1)));
            item.source = source[0] == 'H' ? PageSource::header
                          : *list == 2     ? PageSource::slot2
                          : *list == 3     ? PageSource::slot3
                                           : PageSource::goods_item;
        } else if (const auto* d = output::derived_text(source)) {
            item.source = PageSource::derived;
            item.offset = d->offset;
            if (source == "weight") item.length = output::kNotDrawn;  // not on graphic forms
        } else {
            return dos::failure(Diagnostic{"map", entries[i].number, "unknown source"});
        }
        page.data.push_back(std::move(item));
    }
    return {std::move(page)};
}

// Each page is compiled and written before the next is read, so a refusal of the second leaves the
// first file in the root.
Built<> write_graphic_pages(dos::Files& files, const fs::path& data_dir) {
    struct Source {
        std::string_view drawing, map, path;
    };
    constexpr Source kPages[] = {
        {"md2.txt", "main.map.txt", output::kMainPagePath},
        {"md3.txt", "additional.map.txt", output::kAdditionalPagePath},
    };
    for (const auto& s : kPages) {
        auto drawing = read_source(data_dir / "forms" / s.drawing);
        if (!drawing.ok()) return dos::failure(std::move(drawing.error));
        auto map = read_source(data_dir / "forms" / s.map);
        if (!map.ok()) return dos::failure(std::move(map.error));
        auto page = compile_page_description(drawing.value, map.value);
        if (!page.ok()) return dos::failure(std::string(s.drawing) + ": " + page.error.text());
        if (files.write_file(s.path, output::build_page_description(page.value)) !=
            dos::error::none)
            return dos::failure("cannot write " + std::string(s.path));
    }
    return {};
}

}  // namespace gtd::mkroot
