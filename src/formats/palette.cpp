#include "formats/palette.hpp"

#include <algorithm>
#include <string_view>

namespace gtd::shell {

namespace {

constexpr std::string_view kWindowColourFile = "dat\\eva.pal";
// What an unknown group or element answers: grey on black shows on any screen.
constexpr std::uint8_t kPlainAttribute = 0x07;

// Built-in element colours: white on blue windows, black on grey bars.
constexpr std::array<std::uint8_t, kWindowElements> kDefaultElements = [] {
    std::array<std::uint8_t, kWindowElements> a{};
    a.fill(0x1F);
    a[0x01] = 0x1C;  // calendar: Saturday and Sunday
    a[0x04] = 0x3F;  // progress and wait messages
    a[0x08] = 0x70;
    a[0x0A] = 0x1E;  // field titles
    a[element::message] = 0x4F;
    a[element::question] = 0x3F;
    a[element::input] = 0x3F;
    a[element::key_labels] = 0x30;
    a[0x17] = 0x17;  // form pictures
    a[0x18] = 0x18;  // fields the declaration type does not use
    a[0x19] = 0x1B;  // shown fields
    a[0x1A] = 0x1E;  // editable fields
    a[0x1D] = 0x1E;  // column titles
    a[0x1F] = 0x3F;
    a[element::bar] = 0x70;
    a[element::field_editing] = 0x70;
    a[0x2A] = 0x1A;
    return a;
}();

}  // namespace

void Palette::load() {
    elements_ = kDefaultElements;
    if (auto bytes = files_.read_file(kWindowColourFile); bytes.ok()) {
        std::size_t n = std::min(bytes.value.size(), elements_.size());
        std::copy_n(bytes.value.begin(), n, elements_.begin());
    }
    loaded_ = true;
}

std::uint8_t Palette::colour(std::uint16_t group, std::uint16_t index) {
    switch (group) {
        case colour_group::window:
            if (!loaded_) load();
            return index < elements_.size() ? elements_[index] : kPlainAttribute;
        case colour_group::take_colours:
            load();
            return 0;
        case colour_group::host_palette:
            return 0;  // the terminal keeps its own palette
        default:
            return kPlainAttribute;
    }
}

}  // namespace gtd::shell
