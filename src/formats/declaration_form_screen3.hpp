/*
 * Builds the field table of the third form screen at compile time, with entries that address the
 * header record only. The repeated lines of boxes B and C come from class templates, where the
 * line number K selects the record field and each instance offers its seven descriptors as one
 * array. The final join puts those arrays between the pieces written out by hand, which gives 15 +
 * 28 + 3 + 28 + 5 = 79 fields.
 */
#pragma once
// Screen 3: the record fields of boxes 47а to 54 and A to D, in list order.
#include <array>

#include "formats/declaration_form_rows.hpp"

namespace gtd::formats::form_screen3 {

using namespace rows;
using formats::box_b_line;
using formats::box_c_line;
using formats::kHeader;
using formats::payment_line_parts;
using C = CopyList;

// Each line of box 47a is one header field that is cut into kind, base, rate, sum, letters and
// method, so it yields six entries.
inline constexpr auto kLine1 = payment_line_parts(kHeader.box47a_line1);
inline constexpr auto kLine2 = payment_line_parts(kHeader.box47a_line2);

// Box B line k (rows 7, 9, 11, 13, the second text on the row below).
template <int K>
struct BoxB {
    // K runs from 1 to 4 here.
    static constexpr auto line = box_b_line(K);
    // Indexed by K - 1, so BoxB<3> takes box_b_line3_account. A fifth line would need a fifth
    // value, as the index would otherwise leave the array and fail to compile.
    static constexpr std::array<C, 4> accounts = {C::box_b_line1_account, C::box_b_line2_account,
                                                  C::box_b_line3_account, C::box_b_line4_account};
    static constexpr FieldDescriptor kind = header(line.kind, digits, 1, 3, 0x20, none);
    static constexpr FieldDescriptor mark = header(line.mark, text, 1, 1, 0x20, none);
    static constexpr FieldDescriptor separator = header(line.separator, text, 1, 1, 0x20, none);
    static constexpr FieldDescriptor amount = header(line.amount, digits, 1, 12, 0x20, none);
    static constexpr FieldDescriptor letters = header(line.letters, text, 1, 3, 0x20, none);
    // The four lines share one list file; only the CopyList value tells which line the choice is
    // for.
    static constexpr FieldDescriptor account =
        header(line.account, text, 1, 35, 0x20, dictionary("dat\\nalins.dat", accounts[K - 1]));
    static constexpr FieldDescriptor second_line =
        header(line.second_line, text, 1, 55, 0x20, none);
    // The order in these braces, not the order of the declarations above, sets the list order. The
    // array size follows from the number of names.
    static constexpr std::array fields{kind,    mark,    separator,  amount,
                                       letters, account, second_line};
};

// Box C line k (rows 19-22): kind, mark, separator, number and the date in three parts.
template <int K>
struct BoxC {
    static constexpr auto line = box_c_line(K);
    // Taken from line, so it must stay below it; the day, month and year descriptors use its
    // parts.
    static constexpr auto date = date_parts(line.date);
    static constexpr FieldDescriptor kind = header(line.kind, digits, 1, 3, 0x20, none);
    static constexpr FieldDescriptor mark = header(line.mark, text, 1, 1, 0x20, none);
    static constexpr FieldDescriptor separator = header(line.separator, text, 1, 1, 0x20, none);
    static constexpr FieldDescriptor number = header(line.number, text, 1, 12, 0x20, none);
    static constexpr FieldDescriptor day = header(date.day, digits, 1, 2, 0x20, none);
    static constexpr FieldDescriptor month = header(date.month, digits, 1, 2, 0x20, none);
    static constexpr FieldDescriptor year = header(date.year, digits, 1, 2, 0x20, none);
    // Seven entries per line, with the date parts last.
    static constexpr std::array fields{kind, mark, separator, number, day, month, year};
};

// Treats the declaration number and the sheet as one field, so the table shows them in a single
// entry of 11 characters.
inline constexpr auto kDeclarationNumber =
    spanning(kHeader.declaration_number, kHeader.declaration_sheet);

// Counting from 0, box B starts at 15, box 51 at 43, box C at 46 and box D at 74. The date of box
// 54 is a single field of eight digits, unlike the box C dates, which are split in three.
inline constexpr auto kFields = join(
    std::array{
        header(kLine1.kind, digits, 1, 2, 0xB0, dictionary("dat\\dnalg.dat", C::box47a_kind)),
        header(kLine1.base, digits, 1, 12, 0xFD, none),
        header(kLine1.rate, text, 1, 9, 0xFD, none),
        header(kLine1.sum, digits, 1, 12, 0xFD, none),
        header(kLine1.letters, text, 1, 3, 0xFD, none),
        header(kLine1.method, text, 1, 2, 0xFD, none),
        header(kLine2.kind, text, 1, 2, 0x00, none),
        header(kLine2.base, text, 1, 12, 0x00, none),
        header(kLine2.rate, digits, 1, 9, 0x00, none),
        header(kLine2.sum, text, 1, 12, 0x00, none),
        header(kLine2.letters, text, 1, 3, 0x00, none),
        header(kLine2.method, text, 1, 2, 0x00, none),
        header(kHeader.box48_deferment, text, 1, 10, 0x20, none),
        header(kHeader.box49_warehouse, text, 1, 17, 0x20,
               dictionary("dat\\sklad.dat", C::box49_warehouse)),
        header(kHeader.box50_principal, text, 2, 31, 0x20, none),
    },
    BoxB<1>::fields, BoxB<2>::fields, BoxB<3>::fields, BoxB<4>::fields,
    std::array{
        header(kHeader.box51_transit_office, text, 1, 8, 0x20, none),
        header(kHeader.box52_guarantee, text, 1, 17, 0x20, none),
        header(kHeader.box53_destination_office, text, 1, 24, 0x20, none),
    },
    BoxC<1>::fields, BoxC<2>::fields, BoxC<3>::fields, BoxC<4>::fields,
    std::array{
        header(kHeader.box_d, text, 4, 18, 0x20, none),
        header(kHeader.box54_date, digits, 1, 8, 0xB0, none),
        header(kHeader.box54_place, text, 1, 18, 0x20, none),
        header(kHeader.box54_representative, text, 3, 27, 0x20,
               dictionary("dat\\brok.dat", C::box54_representative)),
        header(kDeclarationNumber, text, 1, 11, 0xFD, none),
    });
// A line added to box B or C moves this total by seven.
static_assert(std::size(kFields) == 79);
// Applies to the template-made entries too, because they are already part of the joined table.
static_assert(fields_inside_records(kFields));

}  // namespace gtd::formats::form_screen3
