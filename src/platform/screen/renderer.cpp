#include "platform/screen/renderer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/text/cp866.hpp"

namespace gtd::screen {
namespace {

// The VGA text-mode palette, by DOS colour.
constexpr std::array<std::uint32_t, 16> kVgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void append_number(std::string& out, int n) {
    out += std::to_string(n);
}

void move_to(std::string& out, int column, int row) {
    out += "\x1b[";
    append_number(out, row + 1);
    out += ';';
    append_number(out, column + 1);
    out += 'H';
}

void append_rgb(std::string& out, int selector, std::uint32_t rgb) {
    append_number(out, selector);
    out += ";2;";
    append_number(out, int(rgb >> 16));
    out += ';';
    append_number(out, int((rgb >> 8) & 0xFF));
    out += ';';
    append_number(out, int(rgb & 0xFF));
}

// Foreground: the low nibble; background: the high nibble, bit 7 a bright background.
void colours(std::string& out, std::uint8_t attr, bool true_colour) {
    int fg = attr & 0x0F, bg = attr >> 4;
    out += "\x1b[";
    if (true_colour) {
        append_rgb(out, 38, kVgaColours[std::size_t(fg)]);
        out += ';';
        append_rgb(out, 48, kVgaColours[std::size_t(bg)]);
    } else {
        int f = ansi_colour(fg), b = ansi_colour(bg);
        append_number(out, f < 8 ? 30 + f : 90 + f - 8);
        out += ';';
        append_number(out, b < 8 ? 40 + b : 100 + b - 8);
    }
    out += 'm';
}

}  // namespace

std::string Renderer::frame(const VideoBuffer& video) {
    std::string cells;
    if (!valid_) cells += "\x1b[0m\x1b[2J";
    int column_at = -1, row_at = -1, attr_at = -1;  // where the terminal's cursor and SGR are
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            Cell cell = video.at(column, row);
            if (valid_ && shown_.at(column, row) == cell) continue;
            if (column != column_at || row != row_at)
                move_to(cells, origin_column_ + column, origin_row_ + row);
            if (cell.attr != attr_at) colours(cells, cell.attr, options_.true_colour);
            cp866::append_utf8(cells, cp866::to_glyph(cell.ch));
            attr_at = cell.attr;
            row_at = row;
            // After the last column the terminal waits to wrap: position again.
            column_at = column + 1 < kColumns ? column + 1 : -1;
        }
    bool cursor_changed = !valid_ || video.cursor != shown_.cursor;
    std::string out;
    if (video.cursor.visible) {
        // Hidden while cells are drawn, so it does not run along the changes.
        if (!cells.empty() && valid_ && shown_.cursor.visible) out += "\x1b[?25l";
        out += cells;
        if (!cells.empty() || cursor_changed) {
            move_to(out, origin_column_ + video.cursor.column, origin_row_ + video.cursor.row);
            out += "\x1b[?25h";
        }
    } else {
        out += cells;
        if (cursor_changed && (!valid_ || shown_.cursor.visible)) out += "\x1b[?25l";
    }
    shown_ = video;
    valid_ = true;
    return out;
}

std::string size_notice(int columns, int rows) {
    auto size = [](int c, int r) { return std::to_string(c) + " \u00d7 " + std::to_string(r); };
    // The notice's two clauses, in words; a size stays on one line.
    const std::vector<std::vector<std::string>> clauses = {
        {"gtd", "needs", "a", "terminal", "of", "at", "least", size(kColumns, kRows) + ";"},
        {"this", "one", "is", size(columns, rows)}};
    // The multiplication sign is one column wide and two bytes long.
    auto width = [](const std::string& line) {
        int n = 0;
        for (unsigned char c : line) n += (c & 0xC0) != 0x80;
        return n;
    };
    // Words into lines of at most `columns`, each clause beginning a line unless all fits.
    auto wrap = [&](bool clause_lines) {
        std::vector<std::string> lines(1);
        for (const auto& clause : clauses) {
            if (clause_lines && !lines.back().empty()) lines.emplace_back();
            for (const std::string& word : clause) {
                if (!lines.back().empty() && width(lines.back()) + 1 + width(word) > columns)
                    lines.emplace_back();
                lines.back() += (lines.back().empty() ? "" : " ") + word;
            }
        }
        return lines;
    };
    std::vector<std::string> lines = wrap(false);
    if (lines.size() > 1) lines = wrap(true);
    std::string out = "\x1b[0m\x1b[2J";
    int top = std::max(0, (rows - int(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && top + int(i) < rows; ++i) {
        move_to(out, std::max(0, (columns - width(lines[i])) / 2), top + int(i));
        out += lines[i];
    }
    return out;
}

}  // namespace gtd::screen
