#pragma once
// Showing a form screen: its picture in the form colour, the function-key line, and every field
// over it in the colour of its mark, or filled with the not-used marker when the declaration
// type does not use it.
#include <cstdint>
#include <span>

#include "customs/field_marks.hpp"
#include "formats/declaration_form.hpp"
#include "hostapi/host.hpp"

namespace gtd::editor {

// The form's colours: indexes of colour group 4 (host function 07h).
namespace form_colour {
inline constexpr std::uint16_t group = 4;
inline constexpr std::uint16_t picture = 0x17;
inline constexpr std::uint16_t key_labels = 0x15;
inline constexpr std::uint16_t editable = 0x1A;
inline constexpr std::uint16_t editable_ecu_rate = 0x2A;  // the ECU rate on the goods screen
inline constexpr std::uint16_t shown = 0x19;
inline constexpr std::uint16_t not_used = 0x18;
}  // namespace form_colour
// Row 24 outside the ten label areas.
inline constexpr std::uint8_t kKeyLineAttribute = 0x0F;

// What a screen shows its fields from.
struct FormView {
    int screen = 1;
    std::span<const FieldMark> marks;  // one per descriptor of the screen
    formats::HeaderRecord* header = nullptr;
    formats::GoodsItemRecord* goods_item = nullptr;
    std::uint8_t not_used_marker = 0xB0;
};

// The whole screen: picture, key line, fields.
void show_form_screen(Host& host, const FormView& view);
// Field i (from 0) of the screen painted again.
void show_form_field(Host& host, const FormView& view, std::size_t i);

}  // namespace gtd::editor
