#pragma once
// Colours the host gives out (host function 07h). Group 4 are the window elements: element N
// is byte N of dat\eva.pal, read once from the root; elements the file lacks keep the host's
// built-in colours.
#include <array>
#include <cstdint>

#include "platform/dos/files.hpp"

namespace gtd::shell {

// Group 4 elements the host itself draws with (programs use the others for their windows).
namespace element {
inline constexpr std::uint8_t message = 0x0B;        // message box
inline constexpr std::uint8_t question = 0x0C;       // yes/no box
inline constexpr std::uint8_t input = 0x11;          // input box
inline constexpr std::uint8_t viewer = 0x13;         // text viewer
inline constexpr std::uint8_t key_labels = 0x15;     // label areas of row 24
inline constexpr std::uint8_t chooser = 0x16;        // dictionary chooser
inline constexpr std::uint8_t menu = 0x1B;           // main menu
inline constexpr std::uint8_t bar = 0x21;            // current line, marked button
inline constexpr std::uint8_t field_editing = 0x29;  // the field being edited
}  // namespace element

// Groups of host function 07h.
namespace colour_group {
inline constexpr std::uint16_t host_palette = 1;  // put the host's screen palette back
inline constexpr std::uint16_t take_colours = 2;  // read dat\eva.pal again
inline constexpr std::uint16_t window = 4;        // window element colours
}  // namespace colour_group

// dat\eva.pal: byte k (from 1) is the attribute of window element k.
inline constexpr std::size_t kWindowElements = 43;
// dat\eva.dat: one record per element, its caption and from offset 25 its element number as
// decimal text.
inline constexpr std::size_t kElementRecordSize = 32;
inline constexpr std::size_t kCaptionWidth = 25;
inline constexpr std::uint8_t kKeyBarDigitAttribute = 0x0F;  // row 24 outside the label areas

class Palette {
  public:
    explicit Palette(dos::Files& files) : files_(files) {}
    // host function 07h: the colour of an element; the other groups answer 0 once done
    std::uint8_t colour(std::uint16_t group, std::uint16_t index);
    std::uint8_t window(std::uint8_t index) { return colour(colour_group::window, index); }

  private:
    void load();
    dos::Files& files_;
    std::array<std::uint8_t, kWindowElements> elements_{};
    bool loaded_ = false;
};

}  // namespace gtd::shell
