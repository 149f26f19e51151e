/*
 * Maps a screen number to the descriptor table of that screen, with an empty span for a number
 * outside 1 to 3.
 */
#include "formats/declaration_form.hpp"

#include "formats/declaration_form_rows.hpp"

namespace gtd::formats {

std::span<const FieldDescriptor> screen_fields(int screen) {
    switch (screen) {
        case 1:
            return screen1_fields();
        case 2:
            return screen2_fields();
        case 3:
            return screen3_fields();
        default:
            return {};
    }
}

}  // namespace gtd::formats
