#pragma once
// The form's fields as the editor lays them over the three screens: each record descriptor of
// formats/declaration_form.hpp (list order, which record field, kind, mark, lookup) with where
// it stands on the screen, its help topic and what leaving it does.
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/declaration_form.hpp"

namespace gtd::editor {

// Routine run when a field is left.
enum class LeaveAction : std::uint8_t {
    none,
    okpo_check,           // box 2, 8 and 9 codes: check digit of the 8-digit code
    okpo_rni_code,        // goods "ОКПО РНИ": check digit, then into every goods item
    registration_number,  // "Рег N" parts: date checks, copy to sender or recipient
    date_day,             // day part of a date: 1-31 or blank, else the whole date is blanked
    date_month,           // month part of a date: 1-12 or blank, else the whole date is blanked
    date_year,            // year part, the last one typed: the whole date checked
    date,                 // a whole 8-character date: both checks and the two slashes
    goods_item_count,     // box 5
    box4_specifications,  // box 4
    box18_transport,      // box 21 takes box 18's text when its own starts with a blank
    box18_country,        // copied into box 21's country
    container_flag,       // box 19: the word "Контейнер" into every goods item
    contract_currency,    // rate looked up in dat\chas.dat, then recalculation
    contract_rate,        // rate stored in dat\chas.dat, then recalculation
    dollar_rate,          // stored in dat\chas.dat
    costs_currency,       // additional costs currency: rate looked up, recalculation
    costs_rate,           // additional costs rate: rate stored, recalculation
    ecu_rate,             // stored in dat\chas.dat
    recalculation,        // values, packages and payment lines: the whole calculation
    weight,               // decimals padded to three places, then recalculation
    item_payments,        // box 47 of the current goods item alone
    commodity_code,       // box 33 changed
    document_line,        // box 44 text lines 1-7: the line prefix
    goods_archive,        // box 31
};

// A record descriptor with its place on the screen.
struct FormField : formats::FieldDescriptor {
    std::uint8_t column = 0;  // of the first character, 0-79
    std::uint8_t row = 0;     // 0-23
    LeaveAction leave = LeaveAction::none;
    std::string_view help_topic;  // without the blanks that pad it to 12 characters
};

// The fields of screen 1-3 in list order, one for each of formats::screen_fields(screen);
// empty for any other number.
std::span<const FormField> form_fields(int screen);

}  // namespace gtd::editor
