#pragma once
// The host's boxes: message, yes/no question, input line, text window and progress box. Each
// is a framed window centred over rows 0-23 with its text one blank inside the frame.
#include <cstddef>
#include <cstdint>

#include "hostapi/host.hpp"
#include "shell/console.hpp"
#include "shell/field_editor.hpp"

namespace gtd::shell {

// host function 27h: the lines of text until a key or click, then the box closes
void show_message(Console& console, ByteSpan text);

// host function 1Dh: "Да" / "Нет" under the question; answer::yes, answer::no or
// answer::escape. Left, Right, Tab and Shift-Tab move the mark (on "Да" at first), Enter
// takes the marked answer, Y y Д д say yes, N n Н н no, Esc and the right button cancel, a
// click on an answer takes it.
std::uint16_t ask_yes_no(Console& console, ByteSpan question);

// host function 31h: a line of up to `maximum` characters (cut to the buffer and the
// screen); Enter gives 1 and the text without trailing blanks, zero-terminated; Esc or the
// right button 0 with the buffer untouched.
std::uint16_t input_box(Console& console, FieldEditor& editor, MutableBytes buffer,
                        std::uint16_t maximum);

// host functions 0Fh and 3Dh: the lines in a window of that colour, left open; the window's
// position (its top left frame corner: line i from 1 is on row top + i, from column left + 2)
Host::Position open_text_window(Console& console, ByteSpan lines, std::uint8_t colour);

// host functions 03h and 36h
class ProgressBox {
  public:
    void open(Console& console, ByteSpan text, std::uint8_t colour);
    // Writes the new text into the box while it is open (cut to its width).
    void renew(Console& console, ByteSpan text);

  private:
    std::size_t depth_ = 0;  // window stack depth with the box on top; 0: none
    Rect rect_{};
    std::uint8_t colour_ = 0;
};

}  // namespace gtd::shell
