#include "programs/colors/palette.hpp"

#include <algorithm>
#include <string_view>

#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/tool_keys.hpp"
#include "programs/colors/common.hpp"

namespace gtd::tools::colors {

namespace {

using common::Step;

constexpr std::string_view kVgaFile = "dat\\vga.pal";
constexpr std::string_view kEgaFile = "dat\\ega.pal";

constexpr auto kHelpTopic = "palitra     "_cp;
constexpr auto kCurrentColour = "Текущий цвет: "_cp;
constexpr auto kNumber = "    Номер: "_cp;
constexpr auto kCode = "  Код: "_cp;
constexpr std::array<std::array<std::uint8_t, 7>, 3> kComponentLabels = {"Красный"_cp, "Зеленый"_cp,
                                                                         "Синий  "_cp};
constexpr common::KeyLabelRow kKeyLabels = {
    "Помощь"_cp, "Цвет  "_cp, "Спектр"_cp, "Больше"_cp, "Меньше"_cp,
    "Ярче  "_cp, "Темнее"_cp, "Отмена"_cp, "Сохран"_cp, "Выход "_cp,
};

// Sixteen boxes of 20 x 4 cells, four to a row from row 1.
constexpr int kBoxWidth = 20, kBoxHeight = 4, kBoxesPerRow = 4, kFirstBoxRow = 1;
constexpr std::uint8_t kDot = 0xFA, kCurrentFill = '*';
constexpr int kInfoRow = 18;
// The red, green and blue scales: "|", a dot for each value 0-63, "|"; "+" marks the value.
constexpr int kFirstScaleRow = 20, kScaleColumn = 0, kLabelColumn = 67;
constexpr int kLabelWidth = static_cast<int>(kComponentLabels[0].size());
constexpr std::uint8_t kBright = 0x0F, kGrey = 0x07;
constexpr Rect kDrawingArea{0, 1, screen::kColumns - 1, screen::kRows - 2};
constexpr int kComponents = 3;

constexpr std::uint8_t kStandardPalette[kPaletteRegisters] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

struct PaletteEditor {
    Host& host;
    Registers registers = standard_registers();
    int current = 0;    // palette register 0-15
    int component = 0;  // red, green, blue

    std::uint8_t& selected() { return registers.palette[static_cast<std::size_t>(current)]; }
    std::array<std::uint8_t, 3>& colour() { return registers.colour[selected() & 0x3F]; }
    void change_component(int by) {
        std::uint8_t& c = colour()[static_cast<std::size_t>(component)];
        c = static_cast<std::uint8_t>(std::clamp(c + by, 0, int{kMostComponent}));
    }
    void change_brightness(int by) {
        for (std::uint8_t& c : colour())
            c = static_cast<std::uint8_t>(std::clamp(c + by, 0, int{kMostComponent}));
    }
    void select_register(int by) {
        selected() =
            static_cast<std::uint8_t>((selected() + by + kColourRegisters) % kColourRegisters);
    }
    void select_colour(int by) { current = (current + by + kPaletteRegisters) % kPaletteRegisters; }
    // The host puts its own palette back (the terminal never blinks and has one character
    // set, so nothing else is to switch); the registers are then the standard ones again.
    void cancel() {
        host.colour(kHostPalette, 0);
        registers = standard_registers();
    }
    void save() {
        if (save_file(host, kVgaFile, vga_file(registers)))
            save_file(host, kEgaFile, registers.palette);
    }
    void draw();
    void click(MouseState m);
};

void PaletteEditor::draw() {
    screen::VideoBuffer& v = host.video();
    v.fill(kDrawingArea.left, kDrawingArea.top, kDrawingArea.right, kDrawingArea.bottom,
           screen::Cell{' ', kGrey});
    for (int i = 0; i < kPaletteRegisters; ++i) {
        const int left = kBoxWidth * (i % kBoxesPerRow);
        const int top = kFirstBoxRow + kBoxHeight * (i / kBoxesPerRow);
        v.fill(left, top, left + kBoxWidth - 1, top + kBoxHeight - 1,
               screen::Cell{i == current ? kCurrentFill : kDot, static_cast<std::uint8_t>(i)});
    }

    int column = 0;
    auto put = [&](ByteSpan text) {
        v.put(column, kInfoRow, text, kGrey);
        column += static_cast<int>(text.size());
    };
    put(kCurrentColour);
    put(kColourNames[static_cast<std::size_t>(current)]);
    put(kNumber);
    put(two_digits(current));
    put(kCode);
    put(two_digits(selected() & 0x3F));

    for (int c = 0; c < kComponents; ++c) {
        const int row = kFirstScaleRow + c;
        std::array<std::uint8_t, kMostComponent + 3> scale;
        scale.fill(kDot);
        scale.front() = scale.back() = '|';
        scale[std::min<std::size_t>(colour()[static_cast<std::size_t>(c)], kMostComponent) + 1] =
            '+';
        v.put(kScaleColumn, row, scale, kBright);
        v.put(kLabelColumn, row, kComponentLabels[static_cast<std::size_t>(c)],
              c == component ? kBright : kGrey);
    }
}

// A box selects its colour, a label its component, a scale's dots that component's value.
void PaletteEditor::click(MouseState m) {
    const int box_row = (m.row - kFirstBoxRow) / kBoxHeight;
    if (m.row >= kFirstBoxRow && box_row < kPaletteRegisters / kBoxesPerRow) {
        current = box_row * kBoxesPerRow + m.column / kBoxWidth;
        return;
    }
    const int c = m.row - kFirstScaleRow;
    if (c < 0 || c >= kComponents) return;
    if (m.column >= kLabelColumn && m.column < kLabelColumn + kLabelWidth) component = c;
    if (m.column > kScaleColumn && m.column <= kScaleColumn + kMostComponent + 1)
        colour()[static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(m.column - kScaleColumn - 1);
}

constexpr common::KeyAction<PaletteEditor> kActionKeys[] = {
    {key::F2, common::call<&PaletteEditor::select_colour, 1>},
    {key::Tab, common::call<&PaletteEditor::select_colour, 1>},
    {key::ShiftTab, common::call<&PaletteEditor::select_colour, -1>},
    {key::F3,
     [](PaletteEditor& s) {
         s.component = (s.component + 1) % kComponents;
         return Step::go_on;
     }},
    {key::F4, common::call<&PaletteEditor::change_component, 1>},
    {key::F5, common::call<&PaletteEditor::change_component, -1>},
    {key::F6, common::call<&PaletteEditor::change_brightness, 1>},
    {key::F7, common::call<&PaletteEditor::change_brightness, -1>},
    {key::PgDn, common::call<&PaletteEditor::select_register, 1>},
    {key::PgUp, common::call<&PaletteEditor::select_register, -1>},
    {key::F8, common::call<&PaletteEditor::cancel>},
    {key::F9, common::call<&PaletteEditor::save>},
    {key::F1, common::show_help<kHelpTopic>},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

key::Code next_key(PaletteEditor& s) {
    s.draw();
    return common::read_key_or_click(s.host, [&s](const MouseState& m) {
        s.click(m);
        return key::Code{0};
    });
}

}  // namespace

Registers standard_registers() {
    Registers r;
    for (int n = 0; n < kColourRegisters; ++n)
        for (int c = 0; c < kComponents; ++c) {
            // Red, green, blue are bits 2, 1, 0 at two thirds and bits 5, 4, 3 at one third.
            const int bit = kComponents - 1 - c;
            r.colour[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>((n >> bit & 1) * 42 + (n >> (bit + 3) & 1) * 21);
        }
    std::copy(std::begin(kStandardPalette), std::end(kStandardPalette), r.palette.begin());
    r.palette.back() = 0;
    return r;
}

std::array<std::uint8_t, kColourRegisters * 3> vga_file(const Registers& r) {
    std::array<std::uint8_t, kColourRegisters * 3> bytes{};
    for (std::size_t n = 0; n < r.colour.size(); ++n)
        std::copy(r.colour[n].begin(), r.colour[n].end(), bytes.begin() + n * 3);
    return bytes;
}

Registers saved_registers(Host& host) {
    Registers r = standard_registers();
    std::array<std::uint8_t, kColourRegisters * 3> vga{};
    if (read_start(host, kVgaFile, vga) == vga.size())
        for (std::size_t n = 0; n < r.colour.size(); ++n)
            for (std::size_t c = 0; c < kComponents; ++c)
                r.colour[n][c] = std::min(vga[n * kComponents + c], kMostComponent);
    Registers from_file = r;
    if (read_start(host, kEgaFile, from_file.palette) == from_file.palette.size())
        r.palette = from_file.palette;
    return r;
}

void run_screen_palette(Host& host) {
    PaletteEditor s{host, saved_registers(host)};
    common::set_key_labels(host, kKeyLabels);
    // The registers start from the palette files as saved, so a second F9 keeps what the
    // first stored. The screen under the drawing comes back at the end.
    host.open_window(kDrawingArea);
    common::run_key_loop(kActionKeys, s, [&s] { return next_key(s); });
    host.close_window();
    host.colour(kTakeColours, 0);
}

}  // namespace gtd::tools::colors
