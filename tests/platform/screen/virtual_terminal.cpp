/*
 * Runs bytes through a libvterm terminal and reads back the resulting screen. feed() parses the
 * bytes, after which cell() and row_text() read the screen and the cursor methods read libvterm's
 * state. Cursor visibility and the alternate screen arrive through settermprop(), which records
 * them in modes_.
 */
#include "platform/screen/virtual_terminal.hpp"

#include <vterm.h>

#include "platform/text/cp866.hpp"

namespace gtd::screen::testing {
namespace {

int settermprop(VTermProp prop, VTermValue* value, void* user) {
    auto* modes = static_cast<VirtualTerminal::Modes*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) modes->cursor_visible = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) modes->alternate_screen = value->boolean != 0;
    return 1;
}

const VTermScreenCallbacks kCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = settermprop,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

void colour(const VTermColor& c, int& index, std::uint32_t& rgb) {
    // Default colours leave index at -1 and rgb at 0, the values a new TerminalCell starts with.
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return;
    if (VTERM_COLOR_IS_INDEXED(&c)) {
        index = c.indexed.idx;
    } else {
        rgb = std::uint32_t(c.rgb.red) << 16 | std::uint32_t(c.rgb.green) << 8 | c.rgb.blue;
    }
}

}  // namespace

VirtualTerminal::VirtualTerminal() : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // Registered before the reset so that the properties it reports reach modes_. The stored
    // address stays good because the class cannot be copied.
    vterm_screen_set_callbacks(screen_, &kCallbacks, &modes_);
    // Without this libvterm has no second buffer to switch to for the alternate screen.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() {
    // Also frees screen_, which belongs to vt_.
    vterm_free(vt_);
}

void VirtualTerminal::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

TerminalCell VirtualTerminal::cell(int column, int row) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{.row = row, .col = column}, &c);
    TerminalCell out;
    // An empty cell has a zero character and is given out as a blank.
    out.ch = c.chars[0] ? char32_t(c.chars[0]) : U' ';
    colour(c.fg, out.foreground, out.foreground_rgb);
    colour(c.bg, out.background, out.background_rgb);
    return out;
}

std::string VirtualTerminal::row_text(int row) const {
    std::string text;
    for (int column = 0; column < 80; ++column) cp866::append_utf8(text, cell(column, row).ch);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int VirtualTerminal::cursor_column() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

int VirtualTerminal::cursor_row() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

}  // namespace gtd::screen::testing
