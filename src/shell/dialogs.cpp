/*
 * Builds the host's boxes from the same two steps: open_box() puts a framed window on the stack
 * and put_lines() writes the text into it. The message, question and input boxes then wait for the
 * user and close their window before returning. The text window and the progress box stay open, so
 * the caller has to see to their closing. ProgressBox remembers its place on the stack to know
 * whether it may still draw.
 */
#include "shell/dialogs.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

constexpr int kMargin = 1;                // blank between the frame and the text
constexpr int kTextOffset = 1 + kMargin;  // text column after the left frame

constexpr auto kYes = " Да "_cp;
constexpr auto kNo = " Нет "_cp;
constexpr int kButtonGap = 4;
constexpr auto kInputTitle = " ВВОД "_cp;
// The frame and the blank take two columns on each side, four in all.
constexpr int kInputMaximum = screen::kColumns - 2 * kTextOffset;

struct AnswerKey {
    std::uint8_t ch;
    std::uint16_t answer;
};
// Bytes are compared as they are, with no folding of case, so both cases of each letter are
// listed.
constexpr std::array<AnswerKey, 8> kAnswerKeys = {{
    {'Y', answer::yes},
    {'y', answer::yes},
    {"Д"_cp[0], answer::yes},
    {"д"_cp[0], answer::yes},
    {'N', answer::no},
    {'n', answer::no},
    {"Н"_cp[0], answer::no},
    {"н"_cp[0], answer::no},
}};

// A framed box with a shadow on the window stack.
Rect open_box(Console& con, int inner_width, int inner_height, std::uint8_t colour) {
    Rect r = centred_box(inner_width + 2 * kMargin, inner_height);
    con.windows.open(r);
    con.windows.frame(r, colour);
    con.windows.shadow();
    return r;
}

// Text never reaches the frame: lines are cut at the right margin, and lines that would fall on
// the bottom frame or below are dropped.
void put_lines(Console& con, Rect r, const std::vector<ByteSpan>& lines, int first_row,
               std::uint8_t colour) {
    int room = r.width() - 2 * kTextOffset;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int row = first_row + static_cast<int>(i);
        if (row >= r.bottom) break;
        // A negative room would turn into a huge size here, hence the limit at 0.
        ByteSpan line = lines[i].first(std::min<std::size_t>(lines[i].size(), std::max(room, 0)));
        con.video.put(r.left + kTextOffset, row, line, colour);
    }
}

}  // namespace

void show_message(Console& con, ByteSpan text) {
    auto lines = split_lines(until_zero(text));
    std::uint8_t colour = con.palette.window(element::message);
    Rect r = open_box(con, widest(lines), static_cast<int>(lines.size()), colour);
    put_lines(con, r, lines, r.top + 1, colour);
    con.keys.read_key();
    con.windows.close();
}

std::uint16_t ask_yes_no(Console& con, ByteSpan question) {
    auto lines = split_lines(until_zero(question));
    std::uint8_t colour = con.palette.window(element::question);
    std::uint8_t marked_colour = con.palette.window(element::bar);
    int buttons_width = static_cast<int>(kYes.size() + kNo.size()) + kButtonGap;
    // One blank row and the row of answers: with 3 lines of text rows is 5, the text takes top + 1
    // to top + 3 and the answers stand on top + 5.
    int rows = static_cast<int>(lines.size()) + 2;
    Rect r = open_box(con, std::max(widest(lines), buttons_width), rows, colour);
    put_lines(con, r, lines, r.top + 1, colour);
    int button_row = r.top + rows;
    // The pair is centred as one block of 4 + 4 + 5 = 13 columns: in a box 20 wide "Да" starts at
    // left + 3 and "Нет" at left + 11.
    int yes_column = r.left + (r.width() - buttons_width) / 2;
    int no_column = yes_column + static_cast<int>(kYes.size()) + kButtonGap;

    bool yes_marked = true;
    // Cancelling only has to end the loop, since this is already its answer.
    std::uint16_t result = answer::escape;
    // Both answers are drawn again on each pass, which is how a moved mark becomes visible.
    for (bool asking = true; asking;) {
        con.video.put(yes_column, button_row, kYes, yes_marked ? marked_colour : colour);
        con.video.put(no_column, button_row, kNo, yes_marked ? colour : marked_colour);
        key::Code k = con.keys.read_key();
        if (k == kMouseKey) {
            MouseState m = con.keys.mouse();
            if ((m.buttons & screen::button::right) != 0) {
                asking = false;
            } else if (m.row == button_row) {
                // The column just past an answer no longer belongs to it, so a click in the gap
                // matches neither and the question stays.
                auto on = [&](int column, std::size_t width) {
                    return m.column >= column && m.column < column + static_cast<int>(width);
                };
                if (on(yes_column, kYes.size())) result = answer::yes, asking = false;
                if (on(no_column, kNo.size())) result = answer::no, asking = false;
            }
            continue;
        }
        switch (k) {
            case key::Left:
            case key::Right:
            case key::Tab:
            case key::ShiftTab:
                // With two answers every move is a swap, whatever its direction.
                yes_marked = !yes_marked;
                continue;
            case key::Enter:
                result = yes_marked ? answer::yes : answer::no;
                asking = false;
                continue;
            case key::Esc:
                asking = false;
                continue;
            default:
                break;
        }
        if (key::character(k) == 0) continue;
        // A letter answers at once, wherever the mark stands; other characters change nothing.
        for (const AnswerKey& a : kAnswerKeys)
            if (a.ch == key::character(k)) result = a.answer, asking = false;
    }
    con.windows.close();
    return result;
}

std::uint16_t input_box(Console& con, FieldEditor& editor, MutableBytes buffer,
                        std::uint16_t maximum) {
    // Without a single byte there is no room even for the closing zero, so no box is opened.
    if (buffer.empty()) return 0;
    // One byte is kept for the closing zero: a buffer of 20 with a maximum of 30 takes 19
    // characters.
    int capacity = std::min<int>({maximum, static_cast<int>(buffer.size()) - 1, kInputMaximum});
    std::uint8_t colour = con.palette.window(element::input);
    Rect r = open_box(con, std::max(capacity, static_cast<int>(kInputTitle.size())), 1, colour);
    draw_title(con.video, r, kInputTitle);
    // Typing goes into this line of blanks and reaches the buffer only on Enter, so cancelling
    // leaves the buffer as it was.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max(capacity, 0)), ' ');
    FieldEdit field{static_cast<std::uint8_t>(r.left + kTextOffset),
                    static_cast<std::uint8_t>(r.top + 1), line,
                    static_cast<std::uint8_t>(line.size())};
    std::uint16_t result = 0;
    // Any other key or click that ends the edit leads back into the editor, with resume set.
    for (;;) {
        FieldEditEnd end = editor.edit(con, field);
        field.resume = true;
        if (end.key == key::Esc) break;
        if (end.mouse && (con.keys.mouse().buttons & screen::button::right) != 0) break;
        if (end.key == key::Enter) {
            // n is at most the capacity, so buffer[n] lies inside the buffer. A line of blanks
            // gives an empty string and still returns 1.
            std::size_t n = line.size();
            while (n > 0 && line[n - 1] == ' ') --n;
            std::copy_n(line.begin(), n, buffer.begin());
            buffer[n] = 0;
            result = 1;
            break;
        }
    }
    con.windows.close();
    return result;
}

Host::Position open_text_window(Console& con, ByteSpan text, std::uint8_t colour) {
    auto lines = split_lines(until_zero(text));
    Rect r = open_box(con, widest(lines), static_cast<int>(lines.size()), colour);
    put_lines(con, r, lines, r.top + 1, colour);
    return Host::Position{r.left, r.top};
}

void ProgressBox::open(Console& con, ByteSpan text, std::uint8_t colour) {
    auto lines = split_lines(until_zero(text));
    // An empty text still gets one row, so that renew() has somewhere to write.
    rect_ = open_box(con, widest(lines), static_cast<int>(std::max<std::size_t>(lines.size(), 1)),
                     colour);
    colour_ = colour;
    put_lines(con, rect_, lines, rect_.top + 1, colour);
    // Taken after opening, so it counts the box itself and cannot be mistaken for 0.
    depth_ = con.windows.depth();
}

void ProgressBox::renew(Console& con, ByteSpan text) {
    // Only the box itself, while it is the top window.
    if (depth_ == 0 || con.windows.depth() != depth_ || *con.windows.top() != rect_) return;
    // Wipes the inside first, or a shorter text would leave the end of the old one standing. The
    // box keeps its size, and lines beyond it are dropped.
    con.video.fill(rect_.left + 1, rect_.top + 1, rect_.right - 1, rect_.bottom - 1,
                   screen::Cell{' ', colour_});
    put_lines(con, rect_, split_lines(until_zero(text)), rect_.top + 1, colour_);
}

}  // namespace gtd::shell
