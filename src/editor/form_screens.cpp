/*
 * Picks the descriptor list by screen number; a number outside 1 to 3 gives an empty span, so
 * loops over it do nothing.
 */
#include "editor/form_screens.hpp"

#include "editor/form_field_rows.hpp"

namespace gtd::editor {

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

}  // namespace gtd::editor
