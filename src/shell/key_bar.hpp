#pragma once
// Row 24: the ten 6-character key labels, each after its key number (key N from column
// 8 (N - 1), its label from column 8 (N - 1) + 1), and the label lines of the key-bar hook
// that follow the modifier held alone.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/palette.hpp"
#include "hostapi/types.hpp"
#include "platform/screen/modifier.hpp"
#include "platform/screen/video_buffer.hpp"

namespace gtd::shell {

inline constexpr int kKeyBarRow = 24;
inline constexpr int kKeyCount = 10;
inline constexpr int kLabelWidth = 6;
inline constexpr int kLabelPitch = 8;  // columns per key on row 24
using Label = std::array<std::uint8_t, kLabelWidth>;
using Labels = std::array<Label, kKeyCount>;

// Column of the first label character of key 1-10.
constexpr int label_column(int key_number) {
    return kLabelPitch * (key_number - 1) + 1;
}
// Key 10's number takes two columns, the one before its label area too.
constexpr int kTenthKeyNumberColumn = label_column(kKeyCount) - 2;
// The key (1-10) whose number or label holds a column of row 24.
constexpr int key_at_column(int column) {
    return column >= kTenthKeyNumberColumn ? kKeyCount : column / kLabelPitch + 1;
}

class KeyBar {
  public:
    KeyBar(screen::VideoBuffer& video, Palette& palette) : video_(video), palette_(palette) {}

    // host function 02h (a stack: saves nest)
    void save();
    // host function 09h: the labels saved last and the row as it stood then; the plain row
    // when none is saved
    void restore();
    // host function 08h
    void clear();
    // host function 19h
    void reset();
    // host function 0Bh: key 1-10, others ignored
    void set_label(int key_number, std::span<const std::uint8_t, kLabelWidth> label);
    // The hook's three lines (copied), or none.
    void install_hook(const KeyBarLines* lines);
    // A modifier was pressed or released alone: row 24 follows it while the hook is in.
    void set_held(screen::Modifier m);
    screen::Modifier held() const { return held_; }
    bool hooked() const { return hook_.has_value(); }

    // Row 24 as it stands: the labels and the cells painted (a program may paint the row
    // itself), so that putting it back gives the very line it was.
    struct Line {
        Labels labels;
        std::array<screen::Cell, screen::kColumns> cells;
    };
    Line line() const;
    void put_back(const Line& line);
    // How many saves (02h) wait for their restore.
    std::size_t saves() const { return saved_.size(); }

    // Everything a running program set, kept across a nested program start.
    struct State {
        Labels labels;
        std::vector<Line> saved;
        std::optional<std::array<std::array<std::uint8_t, screen::kColumns>, 3>> hook;
    };
    State state() const { return {labels_, saved_, hook_}; }
    void set_state(const State& s);

    // Paints row 24 from the labels: key numbers outside the label areas, labels inside.
    void draw();

  private:
    void draw_hook_line();
    screen::VideoBuffer& video_;
    Palette& palette_;
    Labels labels_{};
    std::vector<Line> saved_;
    std::optional<std::array<std::array<std::uint8_t, screen::kColumns>, 3>> hook_;
    screen::Modifier held_ = screen::Modifier::none;
};

// The host's plain label row.
const Labels& plain_labels();

}  // namespace gtd::shell
