// Screen 1: where boxes 1 to 30 and the box 22/23 details stand, their help topics and what
// leaving them does, in list order.
#include "formats/declaration_form_screen1.hpp"
#include "programs/declar/form_places.hpp"

namespace gtd::editor {

namespace {

using namespace places;
using formats::kHeader;
using formats::form_screen1::kDeliveryDate;
using formats::form_screen1::kRegistration;
using formats::form_screen1::kRegistrationDate;
using L = LeaveAction;

// The order of rows must follow form_screen1::kFields, because the join compares the two lists
// index by index. Positions are column first, then row, both from 0: {74, 1} is column 74 on row
// 1. Where a leave action is wanted without a help topic, as for box 12, an empty topic has to be
// written out, since the action is the last argument. The two dates are treated differently: the
// parts of the registration date share the action of the registration number, while the delivery
// date has separate actions for day, month and year.
constexpr FieldPlace kPlaces[] = {
    place(kHeader.box1_part1, {47, 1}),
    place(kHeader.box1_part2, {51, 1}),
    place(kHeader.box1_part3, {53, 1}),
    place(kHeader.box_a, {53, 3}, "grafa_a"),
    place(kHeader.box7_code, {74, 1}, "grafa_7"),
    place(kHeader.box2_code, {27, 1}, "grafa_2", L::okpo_check),
    place(kHeader.box2_name, {2, 2}, "grafa_2"),
    place(kRegistration.office, {8, 6}, "help_fr", L::registration_number),
    place(kRegistration.year, {11, 6}, "help_fr", L::registration_number),
    place(kRegistration.number, {16, 6}, "help_fr", L::registration_number),
    place(kRegistrationDate.day, {27, 6}, "help_fr", L::registration_number),
    place(kRegistrationDate.month, {30, 6}, "help_fr", L::registration_number),
    place(kRegistrationDate.year, {33, 6}, "help_fr", L::registration_number),
    place(kHeader.box8_code, {27, 7}, "grafa_8", L::okpo_check),
    place(kHeader.box8_name, {2, 8}, "grafa_8"),
    place(kHeader.box3_sheets, {47, 3}),
    place(kHeader.box4_specifications, {47, 5}, "grafa_4", L::box4_specifications),
    place(kHeader.box5_items.part(0, 2, formats::Encoding::digits), {39, 8}, "grafa_5",
          L::goods_item_count),
    place(kHeader.box6_packages, {37, 11}, "grafa_6", L::recalculation),
    place(kHeader.box9_code, {71, 7}, "grafa_9", L::okpo_check),
    place(kHeader.box9_name, {44, 8}, "grafa_9"),
    place(kHeader.box9_account_letter, {44, 10}, "grafa_9"),
    place(kHeader.box9_account, {47, 10}, "grafa_9"),
    place(kHeader.box9_bank_code, {70, 10}, "grafa_9"),
    place(kHeader.box10_country, {59, 12}),
    place(kHeader.box11_country_code, {59, 13}, "grafa_11"),
    place(kHeader.box12_customs_value, {67, 12}, "", L::recalculation),
    place(kHeader.box13, {67, 13}),
    place(kHeader.box15_country_code, {58, 15}, "grafa_15"),
    place(kHeader.box15_country_name, {62, 15}),
    place(kHeader.box16_country_code, {58, 16}),
    place(kHeader.box16_country_name, {62, 16}),
    place(kHeader.box17_country_code, {58, 17}, "grafa_17"),
    place(kHeader.box17_country_name, {62, 17}),
    place(kHeader.box18_transport, {14, 13}, "grafa_18", L::box18_transport),
    place(kHeader.box18_country, {40, 13}, "grafa_18", L::box18_country),
    place(kHeader.box21_transport, {14, 14}, "grafa_21"),
    place(kHeader.box21_country, {40, 14}, "grafa_21"),
    place(kHeader.box19_container, {5, 15}, "grafa_19", L::container_flag),
    place(kHeader.box20_terms_code, {12, 15}, "grafa_20"),
    place(kHeader.box20_terms_letters, {15, 15}),
    place(kHeader.box20_place, {19, 15}, "grafa_20"),
    place(kDeliveryDate.day, {32, 15}, "grafa_20", L::date_day),
    place(kDeliveryDate.month, {35, 15}, "grafa_20", L::date_month),
    place(kDeliveryDate.year, {38, 15}, "grafa_20", L::date_year),
    place(kHeader.box20_payment_form, {41, 15}, "grafa_20"),
    place(kHeader.box22_currency_code, {4, 17}, "grafa_22", L::contract_currency),
    place(kHeader.box22_currency_letters, {16, 17}),
    place(kHeader.box23_contract_rate, {20, 17}, "grafa_23", L::contract_rate),
    place(kHeader.box23_dollar_rate, {34, 17}, "", L::dollar_rate),
    place(kHeader.box22_currency_letters_shown, {24, 18}),
    place(kHeader.box22_contract_value, {29, 18}, "grafa_22", L::recalculation),
    place(kHeader.costs_currency_code, {18, 19}, "grafa_22_1", L::costs_currency),
    place(kHeader.costs_rate, {29, 19}, "grafa_22_1", L::costs_rate),
    place(kHeader.costs_currency_letters, {23, 20}),
    place(kHeader.transport_insurance, {29, 20}, "grafa_22_1", L::recalculation),
    place(kHeader.box22_invoice_total, {29, 21}, "", L::recalculation),
    place(kHeader.cif_daf_adjustment, {29, 22}, "grafa_46", L::recalculation),
    place(kHeader.adjustment_letters, {24, 22}),
    place(kHeader.box24_transaction, {59, 19}, "grafa_24"),
    place(kHeader.box25_border_transport, {77, 19}, "grafa_25"),
    place(kHeader.box26_inland_transport, {77, 20}, "grafa_26"),
    place(kHeader.box27_loading_place, {45, 20}),
    place(kHeader.box29_office_code, {53, 21}, "grafa_29"),
    place(kHeader.box29_office_name, {59, 21}),
    place(kHeader.box30_inspection_place, {60, 22}),
};

// The row count of the place table fixes N, and the descriptor list must have the same length. As
// this is a constexpr initializer, reaching a throw inside the join stops the build. Swapping the
// rows of box2_code and box2_name, for example, fails at index 5, where the offsets no longer
// agree. The join does not look at columns, rows, topics or actions, so a mistake in those passes
// it.
constexpr auto kFields = join_places<std::size(kPlaces)>(formats::form_screen1::kFields, kPlaces);
// Widths come from the record descriptors, so widening a record field can fail here although no
// place was changed. Box 1 shows the limits: its parts start at columns 47, 51 and 53 of row 1, so
// the first may be at most four wide and the second at most two. Box 25 at column 77 may take
// three characters before it passes the 80th column. A cell is numbered row times columns plus
// column, so {27, 1} begins at 1 * 80 + 27 = 107.
static_assert(places_fit(kFields));

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run and
// nothing is built per call.
std::span<const FormField> screen1_form_fields() {
    return kFields;
}

}  // namespace gtd::editor
