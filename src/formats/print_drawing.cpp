/*
 * Renders one drawing into byte streams for two kinds of printer. The dot-matrix path writes
 * captions, frame and blank places in one pass, row by row, while the laser path splits the fixed
 * form from the places and sets the cursor for each stroke. Both template builders note where each
 * place's blanks begin in their own bytes, and the fill step then overwrites those blanks from a
 * record without looking at the drawing again. Captions are converted to CP866 before their length
 * is taken, so one byte stands for one character.
 */
#include "formats/print_drawing.hpp"

#include <algorithm>
#include <string>

#include "platform/text/cp866.hpp"

namespace gtd::output {

namespace {

constexpr std::uint8_t kEsc = 0x1B, kFormFeed = 0x0C;
// PCL page: 300 dots an inch, 12 characters an inch (25 dots) and 6 lines (50 dots).
constexpr int kLaserColumnDots = 25, kLaserRowDots = 50;
constexpr int kLaserLeftDots = 75, kLaserTopDots = 150;

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& out, std::string_view ascii) {
    out.insert(out.end(), ascii.begin(), ascii.end());
}
void append(Bytes& out, ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A dot-matrix row reserves the larger of the two lengths: with lengths 10 and 14 it gets 14
// blanks, of which the map fills the first 10. The blanks written and the columns counted both
// come from here and have to agree.
std::uint8_t place_width(const PlaceSource& s) {
    return std::max(s.dot_matrix_length, s.laser_length);
}

// The characters of a rule stroke across the drawing's width.
Bytes rule_text(const Stroke& s, std::uint8_t width) {
    // Encoding first makes each corner a single byte. For width 80, column 0 and three characters,
    // the result is one left corner, 78 line bytes and one right corner. The stroke's column has
    // to be below the width.
    auto ends = cp866::encode(s.text);
    Bytes line(width - s.column, ends.size() > 1 ? ends[1] : '-');
    if (!ends.empty()) line.front() = ends[0];
    if (ends.size() > 2) line.back() = ends[2];
    return line;
}

// How far a stroke moves the print position, in normal columns. It has to match what
// dot_matrix_template emits for the same ink, or the padding before the next stroke comes out
// wrong.
int columns_of(const Stroke& s, const Drawing& d) {
    switch (s.ink) {
        case Ink::place:
            return place_width(d.sources[s.place]);
        case Ink::wide:
            return 2 * static_cast<int>(cp866::encode(s.text).size());
        case Ink::rule:
            return d.width - s.column;
        default:
            return static_cast<int>(cp866::encode(s.text).size());
    }
}

// The strokes of one row, the frame's sides added where the row lies inside the frame.
std::vector<Stroke> row_strokes(const Drawing& d, std::uint8_t row) {
    std::vector<Stroke> out;
    bool ruled = false;
    for (const Stroke& s : d.strokes)
        if (s.row == row) {
            out.push_back(s);
            ruled = ruled || s.ink == Ink::rule;
        }
    // A rule brings its own corners, so its row gets no sides. With frame_top 2 and frame_bottom
    // 10, rows 3 to 9 get them. The left side goes first and the right side last to keep the
    // strokes in column order.
    if (!ruled && row > d.frame_top && row < d.frame_bottom) {
        out.insert(out.begin(), Stroke{row, 0, Ink::text, "│"});
        out.push_back(Stroke{row, static_cast<std::uint8_t>(d.width - 1), Ink::text, "│"});
    }
    return out;
}

// Column 10, row 4 gives x = 75 + 250 = 325 and y = 150 + 200 = 350.
void position(Bytes& out, int column, int row) {
    append(out, std::string("\x1b*p") + std::to_string(kLaserLeftDots + column * kLaserColumnDots) +
                    "x" + std::to_string(kLaserTopDots + row * kLaserRowDots) + "Y");
}

}  // namespace

PrintTemplate dot_matrix_template(const Drawing& d) {
    PrintTemplate t;
    Bytes& out = t.bytes;
    out.insert(out.end(), {kEsc, 'M'});
    for (std::uint8_t row = 0; row < d.rows; ++row) {
        int column = 0;
        for (const Stroke& s : row_strokes(d, row)) {
            // The stream only moves right: after a caption ending at column 5, a stroke at 12 is
            // preceded by 7 blanks. A stroke that starts left of the current position is simply
            // appended, which is why the strokes must come sorted by column.
            if (s.column > column) out.insert(out.end(), s.column - column, ' ');
            column = std::max<int>(column, s.column);
            switch (s.ink) {
                case Ink::text:
                    append(out, cp866::encode(s.text));
                    break;
                case Ink::small:
                    out.insert(out.end(), {kEsc, 'S', 0});
                    append(out, cp866::encode(s.text));
                    out.insert(out.end(), {kEsc, 'T'});
                    break;
                case Ink::wide:
                    out.insert(out.end(), {kEsc, 'W', 1});
                    append(out, cp866::encode(s.text));
                    out.insert(out.end(), {kEsc, 'W', 0});
                    break;
                case Ink::place: {
                    const PlaceSource& source = d.sources[s.place];
                    out.insert(out.end(), {kEsc, 'G'});
                    // The offset is taken after ESC G is written, so it points at the first blank
                    // and not at the command. Offsets are 16 bits wide, so the template has to
                    // stay below 65536 bytes.
                    t.map.push_back({source.dot_matrix_length, source.offset,
                                     static_cast<std::uint16_t>(out.size())});
                    out.insert(out.end(), place_width(source), ' ');
                    out.insert(out.end(), {kEsc, 'H'});
                    break;
                }
                case Ink::rule:
                    append(out, rule_text(s, d.width));
                    break;
            }
            column += columns_of(s, d);
        }
        // A row without strokes still gets its line end, which keeps the rows below at their
        // height.
        out.insert(out.end(), {'\r', '\n'});
    }
    out.insert(out.end(), {kEsc, 'P', kFormFeed});
    return t;
}

PrintTemplate laser_template(const Drawing& d) {
    PrintTemplate t;
    for (const Stroke& s : d.strokes) {
        if (s.ink != Ink::place) continue;
        const PlaceSource& source = d.sources[s.place];
        // The cursor command must precede the map entry, whose offset is the current end of the
        // bytes. As each place is positioned absolutely, its own laser length is enough and no
        // padding is needed.
        position(t.bytes, s.column, s.row);
        t.map.push_back(
            {source.laser_length, source.offset, static_cast<std::uint16_t>(t.bytes.size())});
        t.bytes.insert(t.bytes.end(), source.laser_length, ' ');
    }
    t.bytes.push_back(kFormFeed);
    return t;
}

std::vector<std::uint8_t> laser_form(const Drawing& d) {
    Bytes out;
    // Reset, A4, 6 lines an inch, PC Cyrillic symbol set, fixed-pitch 12 characters an inch,
    // 10 point.
    append(out,
           "\x1b"
           "E"
           "\x1b&l26A"
           "\x1b&l6D"
           "\x1b(3R"
           "\x1b(s0p12h10v0s0b3T");
    for (std::uint8_t row = 0; row < d.rows; ++row)
        for (const Stroke& s : row_strokes(d, row)) {
            // The places come from laser_template, whose stream also carries the form feed; none
            // is written here.
            if (s.ink == Ink::place) continue;
            position(out, s.column, s.row);
            // Double-width text in characters of half the pitch.
            if (s.ink == Ink::wide) append(out, "\x1b(s6H");
            append(out, s.ink == Ink::rule ? rule_text(s, d.width) : cp866::encode(s.text));
            // Back to the normal pitch, or the strokes that follow would print wide too.
            if (s.ink == Ink::wide) append(out, "\x1b(s12H");
        }
    return out;
}

std::vector<std::uint8_t> filled(const PrintTemplate& t, ByteSpan record) {
    Bytes out = t.bytes;
    // Bounds are checked for each byte, so a short record fills a place partly: with source offset
    // 20, length 10 and a 25-byte record, five bytes are copied and five blanks stay.
    for (const MapEntry& e : t.map)
        for (std::uint16_t i = 0; i < e.length; ++i)
            if (e.source_offset + i < record.size() && e.template_offset + i < out.size())
                out[e.template_offset + i] = record[e.source_offset + i];
    return out;
}

}  // namespace gtd::output
