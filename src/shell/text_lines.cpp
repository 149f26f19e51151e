/*
 * Cuts raw byte texts into lines and works out rectangles that fit the screen. The text functions
 * return views into the caller's bytes and copy nothing, so those bytes must outlive the results.
 */
#include "shell/text_lines.hpp"

#include <algorithm>

#include "platform/screen/video_buffer.hpp"

namespace gtd::shell {

namespace {
constexpr std::uint8_t kCr = 0x0D, kLf = 0x0A;
constexpr int kBoxRows = screen::kRows - 1;
}  // namespace

ByteSpan until_zero(ByteSpan text) {
    auto zero = std::find(text.begin(), text.end(), std::uint8_t{0});
    return text.first(static_cast<std::size_t>(zero - text.begin()));
}

// "A", CR LF, CR LF, "B" gives three lines, the middle one empty. Empty text gives no lines.
std::vector<ByteSpan> split_lines(ByteSpan text) {
    std::vector<ByteSpan> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != kCr && text[i] != kLf) {
            ++i;
            continue;
        }
        lines.push_back(text.subspan(start, i - start));
        // Steps over the LF of a pair, which would otherwise add an empty line.
        if (text[i] == kCr && i + 1 < text.size() && text[i + 1] == kLf) ++i;
        start = ++i;
    }
    if (start < text.size()) lines.push_back(text.subspan(start));
    return lines;
}

int widest(const std::vector<ByteSpan>& lines) {
    std::size_t w = 0;
    for (auto line : lines) w = std::max(w, line.size());
    return static_cast<int>(w);
}

// The 2 added each way is the frame. An inside of 20 by 3 becomes 22 by 5, with its left at (80 -
// 22) / 2 = 29 and its top at (24 - 5) / 2 = 9.
Rect centred_box(int inner_width, int inner_height) {
    int width = std::clamp(inner_width + 2, 2, screen::kColumns);
    int height = std::clamp(inner_height + 2, 2, kBoxRows);
    int left = (screen::kColumns - width) / 2;
    int top = (kBoxRows - height) / 2;
    return Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                static_cast<std::uint8_t>(left + width - 1),
                static_cast<std::uint8_t>(top + height - 1)};
}

// Corners 90,5 and 10,30 come out as 10,5 and 79,24.
Rect clip(Rect r) {
    auto column = [](int c) {
        return static_cast<std::uint8_t>(std::min(c, screen::kColumns - 1));
    };
    auto row = [](int c) { return static_cast<std::uint8_t>(std::min(c, screen::kRows - 1)); };
    Rect out{column(std::min(r.left, r.right)), row(std::min(r.top, r.bottom)),
             column(std::max(r.left, r.right)), row(std::max(r.top, r.bottom))};
    return out;
}

}  // namespace gtd::shell
