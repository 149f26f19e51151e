#pragma once
// An 80 x 25 terminal in memory (libvterm): the renderer's bytes go in, cells come out with
// exact colour indices.
#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace gtd::screen::testing {

struct TerminalCell {
    char32_t ch = 0;
    int foreground = -1, background = -1;  // palette index; -1: default or RGB
    std::uint32_t foreground_rgb = 0, background_rgb = 0;
};

class VirtualTerminal {
  public:
    VirtualTerminal();
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void feed(std::string_view bytes);
    TerminalCell cell(int column, int row) const;
    // The row as UTF-8, trailing blanks removed.
    std::string row_text(int row) const;
    int cursor_column() const;
    int cursor_row() const;
    bool cursor_visible() const { return modes_.cursor_visible; }
    bool alternate_screen() const { return modes_.alternate_screen; }

    struct Modes {
        bool cursor_visible = true, alternate_screen = false;
    };

  private:
    VTerm* vt_;
    VTermScreen* screen_;
    Modes modes_;
};

}  // namespace gtd::screen::testing
