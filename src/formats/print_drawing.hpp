#pragma once
// A printed form drawn once as rows of strokes at character columns, and what the printers
// make of it: the ESC/P template of a dot-matrix printer (captions, frame and blank data
// places in one stream), and for a PCL laser printer the form as a download file plus a
// template of cursor positions with the data places. A field map of (length, source offset,
// template offset) triples fills either template from a record.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/text/bytes.hpp"

namespace gtd::output {

enum class Ink : std::uint8_t {
    text,   // plain caption
    small,  // small caption (ESC S 0 ... ESC T)
    wide,   // double width (ESC W 1 ... ESC W 0), two columns a character
    place,  // a data place, printed emphasised (ESC G ... ESC H)
    rule,   // text = left corner, line, right corner: across the whole width
};

struct Stroke {
    std::uint8_t row = 0, column = 0;
    Ink ink = Ink::text;
    std::string_view text = {};  // UTF-8
    std::uint8_t place = 0;      // Ink::place: index into the drawing's sources
};

// Where a data place takes its bytes from, and how many of them each printer prints.
struct PlaceSource {
    std::uint16_t offset = 0;  // in the record
    std::uint8_t dot_matrix_length = 0, laser_length = 0;
};

struct Drawing {
    std::span<const Stroke> strokes;  // by row, then column
    std::span<const PlaceSource> sources;
    std::uint8_t width = 0;  // columns, frame included
    std::uint8_t rows = 0;
    // Rows strictly between these two get the frame's sides "│" (rule rows excepted).
    std::uint8_t frame_top = 0, frame_bottom = 0;
};

struct MapEntry {
    std::uint16_t length = 0, source_offset = 0, template_offset = 0;
};

struct PrintTemplate {
    std::vector<std::uint8_t> bytes;
    std::vector<MapEntry> map;
};

// ESC M, the rows ended by CR LF, then ESC P and a form feed.
PrintTemplate dot_matrix_template(const Drawing& drawing);
// The laser printer's cursor positions with their places, ended by a form feed.
PrintTemplate laser_template(const Drawing& drawing);
// The laser form's download file: reset, the page and font, every caption and frame line.
std::vector<std::uint8_t> laser_form(const Drawing& drawing);

// The template with the record's bytes copied into its places.
std::vector<std::uint8_t> filled(const PrintTemplate& t, ByteSpan record);

}  // namespace gtd::output
