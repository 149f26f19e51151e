// Screen 3: where boxes 47а to 54 and A to D stand, their help topics and what leaving them
// does, in list order.
#include <array>

#include "formats/declaration_form_screen3.hpp"
#include "programs/declar/form_places.hpp"

namespace gtd::editor {

namespace {

using namespace places;
namespace screen3 = formats::form_screen3;
using formats::box_b_line;
using formats::box_c_line;
using formats::kHeader;
using formats::rows::date_parts;
using L = LeaveAction;

// Box B line k on row 5 + 2k: kind, mark, separator, amount, letters, account; the second text
// on the row below.
constexpr std::array<FieldPlace, 7> box_b_places(int k) {
    // k counts from 1, as the calls in kPlaces pass it; the same k picks the record's fields and
    // the rows.
    const auto line = box_b_line(k);
    // Two rows to a line keep the second texts clear of the next line: k = 1 takes rows 7 and 8, k
    // = 4 rows 13 and 14.
    const auto row = static_cast<std::uint8_t>(5 + 2 * k);
    // The kind and the amount carry the recalculation; the mark, separator, letters, account and
    // second text are left without one.
    return {place(line.kind, {21, row}, "grafa_b", L::recalculation),
            place(line.mark, {24, row}, "grafa_b"),
            place(line.separator, {25, row}, "grafa_b"),
            place(line.amount, {26, row}, "grafa_b", L::recalculation),
            place(line.letters, {39, row}, "grafa_b"),
            place(line.account, {43, row}, "grafa_b"),
            place(line.second_line, {23, static_cast<std::uint8_t>(row + 1)}, "grafa_b")};
}

// Box C line k on row 18 + k: kind, mark, separator, number and the date in three parts.
constexpr std::array<FieldPlace, 7> box_c_places(int k) {
    const auto line = box_c_line(k);
    // One date in the record becomes three fields on the screen, each with a leave action of its
    // own for its part.
    const auto date = date_parts(line.date);
    // One row to a line: k = 1 stands on row 19, k = 4 on row 22.
    const auto row = static_cast<std::uint8_t>(18 + k);
    return {place(line.kind, {1, row}, "grafa_c"),
            place(line.mark, {4, row}, "grafa_c"),
            place(line.separator, {5, row}, "grafa_c"),
            place(line.number, {6, row}, "grafa_c"),
            place(date.day, {19, row}, "grafa_c", L::date_day),
            place(date.month, {22, row}, "grafa_c", L::date_month),
            place(date.year, {25, row}, "grafa_c", L::date_year)};
}

// The sequence here is the list's, not the screen's from top to bottom: box 48 on row 1 comes
// after box 47 on rows 4 and 5. It has 15 + 4 × 7 + 3 + 4 × 7 + 5 = 79 entries, so a field added
// to or taken from the screen's field list needs the same change at the same position here.
constexpr auto kPlaces = join(
    std::array{
        place(screen3::kLine1.kind, {1, 4}, "grafa_47", L::recalculation),
        place(screen3::kLine1.base, {5, 4}, "", L::recalculation),
        place(screen3::kLine1.rate, {18, 4}, "", L::recalculation),
        place(screen3::kLine1.sum, {28, 4}, "", L::recalculation),
        place(screen3::kLine1.letters, {41, 4}),
        place(screen3::kLine1.method, {45, 4}),
        place(screen3::kLine2.kind, {1, 5}),
        place(screen3::kLine2.base, {5, 5}, "", L::recalculation),
        place(screen3::kLine2.rate, {18, 5}, "help01", L::recalculation),
        place(screen3::kLine2.sum, {28, 5}, "", L::recalculation),
        place(screen3::kLine2.letters, {41, 5}),
        place(screen3::kLine2.method, {45, 5}),
        place(kHeader.box48_deferment, {69, 1}),
        place(kHeader.box49_warehouse, {59, 2}, "grafa_49"),
        place(kHeader.box50_principal, {48, 4}, "grafa_50"),
    },
    box_b_places(1), box_b_places(2), box_b_places(3), box_b_places(4),
    std::array{
        place(kHeader.box51_transit_office, {10, 11}),
        place(kHeader.box52_guarantee, {1, 14}),
        place(kHeader.box53_destination_office, {25, 16}),
    },
    box_c_places(1), box_c_places(2), box_c_places(3), box_c_places(4),
    std::array{
        place(kHeader.box_d, {30, 19}),
        place(kHeader.box54_date, {60, 16}, "", L::date),
        place(kHeader.box54_place, {60, 17}, "grafa_54"),
        place(kHeader.box54_representative, {51, 18}, "grafa_54"),
        place(screen3::kDeclarationNumber, {65, 22}),
    });

// The length comes from kPlaces, so it follows the list above without a number to keep in step.
constexpr auto kFields = join_places<kPlaces.size()>(screen3::kFields, kPlaces);
// Checked while compiling: a place that does not fit stops the build instead of showing up on the
// screen.
static_assert(places_fit(kFields));

}  // namespace

std::span<const FormField> screen3_form_fields() {
    // kFields has static storage, so the span returned stays valid as long as the program runs.
    return kFields;
}

}  // namespace gtd::editor
