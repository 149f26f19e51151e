/*
 * Builds text forms from a drawing and a map. compile_drawing makes the bytes of the sheet and
 * notes where each field run lies, parse_map reads what fills the fields, and compile_text_form
 * pairs the two by position and gives each copy its target offset. write_text_forms does this for
 * a table of forms and writes the results, while drawn_lines works apart from them and returns the
 * drawing's plain lines. Offsets are noted while the sheet grows, so nothing may be inserted ahead
 * of a noted run afterwards.
 */
#include "mkroot/text_forms_data.hpp"

#include <algorithm>
#include <array>

#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using output::FieldCopy;
using output::FieldSource;

constexpr std::uint8_t kEsc = 0x1B, kCr = 0x0D, kLf = 0x0A, kFormFeed = 0x0C;
// A field is a run of one mark, so the second mark lets two fields touch: @@@## is a field of 3
// and a field of 2.
constexpr std::uint8_t kFieldMark = '@', kTouchingFieldMark = '#';
// Places in the form's lists. compile_text_form adds copies of its own to the first two, and the
// third bounds the lists it searches for places to cross out.
constexpr std::size_t kLineSpacingList = 0, kCrossOutList = 5, kTotalsList = 4;

struct Marker {
    std::string_view name;
    // A view made from a literal ends before its first zero byte, so a command containing one
    // would be cut. In the table ESC and a letter such as E are separate literals, because in
    // "\x1BE" the E would be read as one more hex digit.
    std::string_view bytes;
};
// The printer commands a drawing may hold; {LS} is ESC 3 with its value put in at print time.
constexpr Marker kMarkers[] = {
    {"E",
     "\x1B"
     "E"},
    {"F",
     "\x1B"
     "F"},
    {"SI", "\x0F"},
    {"DC2", "\x12"},
    {"S0",
     "\x1B"
     "S0"},
    {"T",
     "\x1B"
     "T"},
    {"M",
     "\x1B"
     "M"},
    {"P",
     "\x1B"
     "P"},
    {"CR", "\r"},
    {"FF", "\x0C"},
    {"LS",
     "\x1B"
     "3 "},
};

struct Run {
    // target is the byte offset in the sheet. line and column count from 0 on the drawing, so
    // messages add 1 to the line.
    std::size_t target, width, line, column;
};

struct Compiled {
    std::vector<std::uint8_t> sheet;
    std::vector<Run> runs;
    std::vector<std::size_t> spacing_targets;
};

void append(std::vector<std::uint8_t>& to, std::string_view bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// A laser sheet has neither drawn text nor line ends to bring a field to its place, so each run
// gets its own PCL cursor position.
void laser_position(std::vector<std::uint8_t>& to, const Run& run) {
    append(to, "\x1B*p" + std::to_string(laser_column_x(run.column)) + "X");
    append(to, "\x1B*p" + std::to_string(laser_line_y(run.line)) + "Y");
}

// The drawing's lines (code page 866) made into the form of the style.
Built<Compiled> compile_drawing(const std::vector<std::uint8_t>& text, FormStyle style) {
    Compiled out;
    // The length is given because the view would otherwise stop before the zero byte.
    if (style == FormStyle::data_only) append(out.sheet, std::string_view("\x1BJ\0", 3));
    if (style == FormStyle::laser) {
        append(out.sheet, kLaserPageSetup);
        append(out.sheet, "\x1B(9005X");
    }
    std::size_t line = 0, at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != kCr) ++end;
        // kept is the sheet length up to the line's last field or form feed, and data_only cuts
        // the blanks behind it. "Name: @@@@ kg" gives 6 blanks, a field of 4 and 3 blanks for "
        // kg"; the last 3 are cut, which leaves 10 bytes before CR LF.
        std::size_t column = 0, line_start = out.sheet.size(), kept = line_start;
        bool ends_page = false, first_pass = true;
        for (std::size_t i = at; i < end;) {
            const std::uint8_t c = text[i];
            if (c == '{') {
                const std::size_t close =
                    std::find(text.begin() + static_cast<std::ptrdiff_t>(i),
                              text.begin() + static_cast<std::ptrdiff_t>(end), '}') -
                    text.begin();
                const std::string name(text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       text.begin() + static_cast<std::ptrdiff_t>(close));
                const auto marker = std::find_if(std::begin(kMarkers), std::end(kMarkers),
                                                 [&](const Marker& m) { return m.name == name; });
                // Both tests are needed: without a closing brace close equals end, and an unclosed
                // {E would still give the known name E.
                if (close >= end || marker == std::end(kMarkers)) {
                    return dos::failure(
                        Diagnostic{"", static_cast<int>(line + 1), "unknown marker"});
                }
                if (name == "FF") ends_page = true;
                // The printer goes back over the same line, so columns restart at 0, and data_only
                // adds no blanks for text struck over the first pass.
                if (name == "CR") column = 0, first_pass = false;
                if (style == FormStyle::printed) {
                    // Noted before the append: the command is ESC, 3 and a blank, so the size plus
                    // 2 is the offset of the blank that the value replaces.
                    if (name == "LS") out.spacing_targets.push_back(out.sheet.size() + 2);
                    append(out.sheet, marker->bytes);
                } else if (name == "FF" && style == FormStyle::data_only) {
                    out.sheet.push_back(kFormFeed);
                    kept = out.sheet.size();
                }
                // A marker takes up no column.
                i = close + 1;
                continue;
            }
            if (c == kFieldMark || c == kTouchingFieldMark) {
                std::size_t width = 0;
                while (i + width < end && text[i + width] == c) ++width;
                Run run{0, width, line, column};
                // The cursor command goes out before target is taken; otherwise the value would be
                // copied over the command.
                if (style == FormStyle::laser) laser_position(out.sheet, run);
                run.target = out.sheet.size();
                out.runs.push_back(run);
                out.sheet.insert(out.sheet.end(), width, ' ');
                kept = out.sheet.size();
                column += width;
                i += width;
                continue;
            }
            // Laser puts out nothing for drawn text but still counts its column, from which later
            // fields are positioned.
            if (style == FormStyle::printed)
                out.sheet.push_back(c);
            else if (style == FormStyle::data_only && first_pass)
                out.sheet.push_back(' ');
            ++column;
            ++i;
        }
        if (style == FormStyle::data_only) out.sheet.resize(std::max(kept, line_start));
        // A form feed already ends the line, and laser fields are placed by cursor moves, so
        // neither needs a line end.
        if (style != FormStyle::laser && !ends_page) {
            out.sheet.push_back(kCr);
            out.sheet.push_back(kLf);
        }
        // Relies on dos_text putting LF after CR. A last line without a line end moves at beyond
        // the size, which ends the loop.
        at = end + 2;  // past CR LF
        ++line;
    }
    // One form feed a sheet, at its end: a printer ejects a sheet for each.
    if (style == FormStyle::laser) out.sheet.push_back(kFormFeed);
    return {std::move(out)};
}

struct MapEntry {
    std::size_t list;
    // Still without its target, which compile_text_form takes from the matching run.
    FieldCopy copy;
};

Built<std::vector<MapEntry>> parse_map(std::string_view map) {
    std::vector<MapEntry> entries;
    for (const SourceLine& line : data_lines(map)) {
        auto bad = [&](const std::string& why) {
            return dos::failure(Diagnostic{"map", line.number, why});
        };
        auto parts = split(line.text, '|');
        if (parts.size() != 2) return bad("not list | source:width");
        auto list = whole_number(parts[0]);
        auto colon = parts[1].find(':');
        if (!list || *list < 0 || colon == std::string_view::npos) return bad("malformed");
        auto width = whole_number(parts[1].substr(colon + 1));
        const std::string_view source = parts[1].substr(0, colon);
        if (!width || *width <= 0 || source.empty()) return bad("malformed width");
        FieldCopy copy;
        copy.length = static_cast<std::uint16_t>(*width);
        // H or G with a number is an offset into the header or the goods item: "1 | H12:30" puts a
        // copy of 30 characters from header offset 12 in list 1. Anything else must name a derived
        // text, of which a part may be taken but no more than its width.
        if ((source[0] == 'H' || source[0] == 'G') && whole_number(source.substr(1))) {
            copy.source = source[0] == 'H' ? FieldSource::header : FieldSource::goods_item;
            copy.offset = static_cast<std::uint16_t>(*whole_number(source.substr(1)));
        } else if (const auto* d = output::derived_text(source); d && *width <= d->width) {
            copy.source = FieldSource::derived;
            copy.offset = d->offset;
        } else {
            return bad("unknown source " + std::string(source));
        }
        entries.push_back({static_cast<std::size_t>(*list), copy});
    }
    return {std::move(entries)};
}

// Judges by source and offset alone. For such a copy compile_text_form adds a second one with the
// same target and length that brings the cross-out text.
bool is_cross_out_place(const FieldCopy& c) {
    constexpr std::array<std::uint16_t, 5> kPlaces = {974, 0, 3, 6, 9};  // item number, code
    return c.source == FieldSource::goods_item &&
           std::find(kPlaces.begin(), kPlaces.end(), c.offset) != kPlaces.end();
}

}  // namespace

Built<output::TextForm> compile_text_form(std::string_view drawing, std::string_view map,
                                          FormStyle style) {
    auto text = dos_text(drawing);
    if (!text.ok()) return dos::failure(std::move(text.error));
    auto compiled = compile_drawing(text.value, style);
    auto entries = parse_map(map);
    // Both are read: a fault of the map is said before one of the drawing.
    if (!entries.ok()) return dos::failure(std::move(entries.error));
    if (!compiled.ok()) return dos::failure(std::move(compiled.error));
    // Fields are paired by position, so one missing map line would shift all those after it.
    if (entries.value.size() != compiled.value.runs.size()) {
        return dos::failure("the map names " + std::to_string(entries.value.size()) +
                            " fields, the drawing has " +
                            std::to_string(compiled.value.runs.size()));
    }
    output::TextForm form;
    form.sheet = std::move(compiled.value.sheet);
    // At least two lists, so list 0 is there for the line spacing even when the map does not name
    // it.
    std::size_t lists = 2;
    for (const auto& e : entries.value) lists = std::max(lists, e.list + 1);
    form.lists.resize(lists);
    for (std::size_t i = 0; i < entries.value.size(); ++i) {
        const Run& run = compiled.value.runs[i];
        FieldCopy copy = entries.value[i].copy;
        // Also catches a map with the right number of lines in the wrong order, wherever the
        // widths differ.
        if (copy.length != run.width) {
            return dos::failure("field " + std::to_string(i + 1) + " (line " +
                                std::to_string(run.line + 1) + "): the map says " +
                                std::to_string(copy.length) + " characters, the drawing has " +
                                std::to_string(run.width));
        }
        // Narrowed to 16 bits before the sheet is known to fit; the length check at the end
        // refuses a form whose targets could have wrapped.
        copy.target = static_cast<std::uint16_t>(run.target);
        form.lists[entries.value[i].list].push_back(copy);
    }
    // Used only when the drawing has {LS}, and the derived texts must then include this name.
    const auto* spacing = output::derived_text("spacing");
    for (std::size_t target : compiled.value.spacing_targets)
        form.lists[kLineSpacingList].push_back(FieldCopy{FieldSource::derived, spacing->offset, 1,
                                                         static_cast<std::uint16_t>(target)});
    if (lists > kTotalsList) {
        const auto* cross = output::derived_text("cross");
        for (std::size_t list = 1; list < kTotalsList; ++list)
            for (const FieldCopy& c : form.lists[list])
                if (is_cross_out_place(c))
                    form.lists[kCrossOutList].push_back(
                        FieldCopy{FieldSource::derived, cross->offset, c.length, c.target});
    }
    if (form.sheet.size() > 0xFFFF) return dos::failure("the form is longer than 65535 bytes");
    return {std::move(form)};
}

Built<> write_text_forms(dos::Files& files, const fs::path& data_dir) {
    struct Source {
        std::string_view drawing, map, variant;
        FormStyle style;
        char sheet;
    };
    // variant and sheet make the file name: ru and 1 give dat\formru1.dat. Drawings that share a
    // map, such as td1.txt and md2.txt, must have the same fields in the same order and widths.
    constexpr Source kForms[] = {
        {"td1.txt", "main.map.txt", "ru", FormStyle::printed, '1'},
        {"td2.txt", "additional.map.txt", "ru", FormStyle::printed, '2'},
        {"md2.txt", "main.map.txt", "ua", FormStyle::printed, '1'},
        {"md3.txt", "additional.map.txt", "ua", FormStyle::printed, '2'},
        {"td1.txt", "main.map.txt", "ov", FormStyle::data_only, '1'},
        {"td2.txt", "additional.map.txt", "ov", FormStyle::data_only, '2'},
        {"td1.txt", "main.map.txt", "lr", FormStyle::laser, '1'},
        {"td2.txt", "additional.map.txt", "lr", FormStyle::laser, '2'},
        {"md2.txt", "main.map.txt", "lu", FormStyle::laser, '1'},
        {"md3.txt", "additional.map.txt", "lu", FormStyle::laser, '2'},
    };
    const fs::path folder = data_dir / "forms";
    for (const Source& s : kForms) {
        auto drawing = read_source(folder / s.drawing);
        if (!drawing.ok()) return dos::failure(std::move(drawing.error));
        auto map = read_source(folder / s.map);
        if (!map.ok()) return dos::failure(std::move(map.error));
        auto form = compile_text_form(drawing.value, map.value, s.style);
        // The drawing is named for faults of the map too; those carry the word map in their own
        // text.
        if (!form.ok()) return dos::failure(std::string(s.drawing) + ": " + form.error.text());
        const std::string path =
            "dat\\form" + std::string(s.variant) + std::string(1, s.sheet) + ".dat";
        if (files.write_file(path, output::build_text_form(form.value)) != dos::error::none)
            return dos::failure("cannot write " + path);
    }
    return {};
}

std::vector<std::vector<std::uint8_t>> drawn_lines(const std::vector<std::uint8_t>& text,
                                                   FieldRuns fields) {
    // Each CR LF opens another line, so text that ends in one gives an empty last line.
    std::vector<std::vector<std::uint8_t>> lines(1);
    bool second_pass = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.emplace_back();
            second_pass = false;
            ++i;
        } else if (c == '{') {
            // Without a closing brace this is the end of the text, and the rest is left out.
            const auto close = std::find(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                                         std::uint8_t{'}'});
            // What follows {CR} is struck over the line already collected, so it is skipped up to
            // the next line: "Total{CR}Total" gives Total once.
            if (std::string(text.begin() + static_cast<std::ptrdiff_t>(i) + 1, close) == "CR")
                second_pass = true;
            i = static_cast<std::size_t>(close - text.begin());
        } else if (!second_pass) {
            const bool field = c == '@' || c == '#';
            lines.back().push_back(field && fields == FieldRuns::blank ? ' ' : c);
        }
    }
    return lines;
}

}  // namespace gtd::mkroot
