/*
 * Runs a keyboard loop that changes the caller's text buffer in place and mirrors it on the
 * screen. The field is first clipped to the screen and the buffer and the attributes under it are
 * saved; then drawing, waiting for a key and applying it alternate until a key or click that is
 * not editing ends the loop. Each key is written to the buffer at once and nothing is undone on
 * Esc, so a caller that must be able to discard changes has to pass a copy. Cursor place and
 * insert mode stay in the editor object, which lets the next call resume them.
 */
#include "shell/field_editor.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>
#include <vector>

namespace gtd::shell {

namespace {

// A typed character (low byte) as opposed to a control, extended or Alt key.
bool is_typed(key::Code k) {
    std::uint8_t ch = key::character(k);
    return ch >= 0x20 && ch != 0x7F;
}

// The edited area: lines of `width` visible characters, `stride` apart in the buffer.
struct Area {
    MutableBytes text;
    // The stride is the field's full width, the width what the screen leaves of it: a field of 20
    // at column 70 of 80 has stride 20 and width 10.
    int stride = 0, width = 0, lines = 0;
    std::span<std::uint8_t> line(int i) const {
        return text.subspan(static_cast<std::size_t>(i * stride), static_cast<std::size_t>(width));
    }
};

void insert_at(std::span<std::uint8_t> line, int pos, std::uint8_t ch) {
    // Copied from the back because source and target overlap; at the last place nothing moves and
    // the character is just replaced.
    std::copy_backward(line.begin() + pos, line.end() - 1, line.end());
    line[static_cast<std::size_t>(pos)] = ch;
}

void delete_at(std::span<std::uint8_t> line, int pos) {
    std::copy(line.begin() + pos + 1, line.end(), line.begin() + pos);
    line.back() = ' ';
}

int after_last_non_blank(std::span<const std::uint8_t> line) {
    int n = static_cast<int>(line.size());
    while (n > 0 && line[static_cast<std::size_t>(n - 1)] == ' ') --n;
    // In a line of 10, "AB" gives 2; a full line would give 10 and is held at 9, so the cursor
    // stays inside the line.
    return std::min(n, static_cast<int>(line.size()) - 1);
}

}  // namespace

bool digits_only_accepts(std::uint8_t ch) {
    // Only single characters are checked, not their arrangement: "1-.2" passes, so callers must
    // still parse the text.
    return (text::is_digit(ch)) || ch == '.' || ch == '-' || ch == ' ';
}

FieldEditEnd FieldEditor::edit(Console& con, const FieldEdit& f) {
    // Only what lies on the screen and inside the buffer is edited.
    Area area;
    area.text = f.text;
    area.stride = f.width;
    area.width = std::min<int>(f.width, screen::kColumns - f.column);
    // The zero width is tested first because the line count divides by it.
    area.lines = f.width == 0 ? 0
                              : std::min<int>({f.lines, screen::kRows - f.row,
                                               static_cast<int>(f.text.size() / f.width)});
    // With nothing to edit a key is still awaited, so a caller looping on the result does not
    // spin.
    if (area.width <= 0 || area.lines <= 0) {
        key::Code k = con.keys.read_key();
        return FieldEditEnd{k, k == kMouseKey};
    }

    int line = 0, pos = 0;
    bool insert = false;
    if (f.resume && last_.valid && last_.column == f.column && last_.row == f.row) {
        // The remembered place matches by column and row alone; this field may be smaller than the
        // last one, hence the limits.
        line = std::min(last_.line, area.lines - 1);
        pos = std::min(last_.position, area.width - 1);
        insert = last_.insert;
    }

    std::vector<std::uint8_t> attributes;
    for (int l = 0; l < area.lines; ++l)
        for (int c = 0; c < area.width; ++c)
            attributes.push_back(con.video.at(f.column + c, f.row + l).attr);
    std::uint8_t colour = con.palette.window(element::field_editing);
    // A lit size of 0 means the whole area; cells beyond the lit part can be edited but keep their
    // own attribute.
    const int lit_width = f.lit_width ? f.lit_width : area.width;
    const int lit_lines = f.lit_lines ? f.lit_lines : area.lines;
    auto show = [&] {
        auto attr = attributes.begin();
        for (int l = 0; l < area.lines; ++l)
            for (int c = 0; c < area.width; ++c, ++attr) {
                const bool lit = c < lit_width && l < lit_lines;
                con.video.at(f.column + c, f.row + l) =
                    screen::Cell{area.line(l)[static_cast<std::size_t>(c)], lit ? colour : *attr};
            }
    };

    FieldEditEnd end;
    for (;;) {
        // Redrawing before each key lets the branches below change only the buffer and the cursor.
        show();
        con.video.cursor = screen::Cursor{f.column + pos, f.row + line, true};
        key::Code k = con.keys.read_key();
        if (k == kMouseKey) {
            end = FieldEditEnd{k, true};
            break;
        }
        if (is_typed(k)) {
            std::uint8_t ch = key::character(k);
            if (f.digits_only && !digits_only_accepts(ch)) continue;
            auto text = area.line(line);
            if (insert)
                insert_at(text, pos, ch);
            else
                text[static_cast<std::size_t>(pos)] = ch;
            if (pos < area.width - 1) {
                ++pos;
            } else if (line < area.lines - 1) {
                ++line;
                pos = 0;
            }
            continue;
        }
        bool ends = false;
        switch (k) {
            case key::Ins:
                insert = !insert;
                break;
            case key::Left:
                pos = std::max(pos - 1, 0);
                break;
            case key::Right:
                pos = std::min(pos + 1, area.width - 1);
                break;
            case key::Home:
                pos = 0;
                break;
            case key::End:
                pos = after_last_non_blank(area.line(line));
                break;
            case key::Backspace:
                // The cursor steps back first, then the character now under it goes; at the start
                // of a line nothing is joined to the line above.
                if (pos > 0) delete_at(area.line(line), --pos);
                break;
            case key::Del:
                delete_at(area.line(line), pos);
                break;
            case key::Up:
                if (line > 0)
                    --line;
                else
                    ends = true;
                break;
            case key::Down:
                if (line < area.lines - 1)
                    ++line;
                else
                    ends = true;
                break;
            case key::Enter:
                if (line < area.lines - 1) {
                    ++line;
                    pos = 0;
                } else {
                    ends = true;
                }
                break;
            default:
                ends = true;
        }
        if (ends) {
            end = FieldEditEnd{k, false};
            break;
        }
    }

    // Clicks come through here as well, so an edit ended by the mouse can be resumed too.
    last_ = Place{f.column, f.row, line, pos, insert, true};
    auto attr = attributes.begin();
    for (int l = 0; l < area.lines; ++l)
        for (int c = 0; c < area.width; ++c) {
            screen::Cell& cell = con.video.at(f.column + c, f.row + l);
            // The edited text stays on the screen; only the colours go back, in the row by row
            // order they were saved in.
            cell = screen::Cell{area.line(l)[static_cast<std::size_t>(c)], *attr++};
        }
    con.video.cursor.visible = false;
    return end;
}

}  // namespace gtd::shell
