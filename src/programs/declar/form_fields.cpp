/*
 * Picks the field table of screen 1, 2 or 3; any other number, such as 0 or 4, gives an empty
 * span.
 */
#include "programs/declar/form_fields.hpp"

#include "programs/declar/form_places.hpp"

namespace gtd::editor {

std::span<const FormField> form_fields(int screen) {
    switch (screen) {
        case 1:
            return screen1_form_fields();
        case 2:
            return screen2_form_fields();
        case 3:
            return screen3_form_fields();
        default:
            return {};
    }
}

}  // namespace gtd::editor
