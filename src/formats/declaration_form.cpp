/*
 * Selects the descriptor table for a screen number; numbers outside 1 to 3 give an empty span, so
 * a loop over the result simply does nothing.
 */
#include "formats/declaration_form.hpp"

#include "formats/declaration_form_screen1.hpp"
#include "formats/declaration_form_screen2.hpp"
#include "formats/declaration_form_screen3.hpp"

namespace gtd::formats {

std::span<const FieldDescriptor> screen_fields(int screen) {
    switch (screen) {
        case 1:
            return form_screen1::kFields;
        case 2:
            return form_screen2::kFields;
        case 3:
            return form_screen3::kFields;
        default:
            return {};
    }
}

}  // namespace gtd::formats
