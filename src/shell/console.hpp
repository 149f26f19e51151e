#pragma once
// What the host's dialogues draw on and read from: the screen, its windows, row 24, the
// keyboard and mouse, the colours.
#include "formats/palette.hpp"
#include "platform/screen/video_buffer.hpp"
#include "shell/key_bar.hpp"
#include "shell/key_input.hpp"
#include "shell/window_stack.hpp"

namespace gtd::shell {

struct Console {
    screen::VideoBuffer& video;
    WindowStack& windows;
    KeyBar& key_bar;
    KeyInput& keys;
    Palette& palette;
};

}  // namespace gtd::shell
