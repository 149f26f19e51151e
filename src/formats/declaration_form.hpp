#pragma once
// The three screens of the form: fixed 80 x 25 pictures of the paper declaration and, per
// screen, the list of field descriptors laid over them in list order. Screen 1 holds boxes 1
// to 30 and the box 22/23 details, screen 2 one goods item (boxes 31 to 47), screen 3 boxes
// 47а to 54 and A to D. One table serves the form editor, the field marks of dat\graf.dat and
// the installation builder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::formats {

// The layout number of every declaration written under these screens (dat\039.dat describes it).
inline constexpr std::uint8_t kLayoutNumber = 39;

inline constexpr int kScreenCount = 3;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr std::size_t kPictureSize = kScreenColumns * kScreenRows;  // 2000 bytes
inline constexpr int kKeyLineRow = 24;  // the function-key line, drawn by the form editor

// Field states as dat\graf.dat stores them (the first value of each pair).
namespace field_state {
inline constexpr std::uint16_t used = 1;
inline constexpr std::uint16_t not_used = 2;  // blanked when the form opens, painted as unused
}  // namespace field_state

// Field marks (the second value of each pair, and the built-in marks of the lists).
namespace field_mark {
inline constexpr std::uint16_t editable = 0xB0;
inline constexpr std::uint16_t computed = 0xFD;  // shown, written by the program
// Any other value is shown only; the lists use these three.
inline constexpr std::uint16_t shown = 0x20;
inline constexpr std::uint16_t shown_fixed = 0x7E;
inline constexpr std::uint16_t shown_blank = 0x00;
}  // namespace field_mark

enum class RecordKind : std::uint8_t { header, goods_item };

// Lookup kind as the descriptor stores it.
enum class LookupKind : std::uint8_t {
    none = 0,
    dictionary = 1,        // lookup_file names the dictionary (empty: the boxes 2/8 rule)
    code_selection = 2,    // dat\_tarsel.exe on box 33
    document_chooser = 3,  // lookup_file names the box 44 line's remembered-lines file
};

// Which copy list a dictionary lookup uses: dictionary record fields into record fields.
enum class CopyList : std::uint8_t {
    none,
    box7_office,
    box2_partner,  // dat\imp.dat or dat\exp.dat by the type's class
    box8_partner,  // the other one of the two
    box11_country,
    box15_country,
    box16_country,
    box17_country,
    box18_country,
    box21_country,
    box20_terms,
    box20_payment_form,
    box22_currency,
    costs_currency,
    box24_transaction,
    box25_transport,
    box26_transport,
    box29_office,
    box41_weight_unit,
    box41_additional_unit,
    box34_country,
    box36_preference,
    box36_vat_preference,
    box37_part1,
    box37_part2,
    box37_part3,
    box47a_kind,  // dat\dnalg.dat filtered by box 1
    box49_warehouse,
    box_b_line1_account,
    box_b_line2_account,
    box_b_line3_account,
    box_b_line4_account,
    box54_representative,
};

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

struct FieldDescriptor {
    RecordKind record = RecordKind::header;
    std::uint16_t offset = 0;  // in the header record or the goods item record
    std::uint8_t width = 0;    // characters per line
    std::uint8_t lines = 1;
    std::uint8_t column = 0;  // of the first character, 0-79
    std::uint8_t row = 0;     // 0-24
    bool digits_only = false;
    std::uint16_t builtin_mark = field_mark::shown;  // when graf.dat has no entry for the type
    LookupKind lookup = LookupKind::none;
    std::string_view lookup_file;  // DOS path, e.g. "dat\\earth.dat"
    CopyList copy_list = CopyList::none;
    LeaveAction leave = LeaveAction::none;
    std::string_view help_topic;  // without the blanks that pad it to 12 characters

    constexpr std::size_t size() const { return std::size_t{lines} * width; }
    constexpr std::size_t end() const { return offset + size(); }
};

// Descriptors of screen 1-3 in list order (66, 87 and 79); empty for any other number.
std::span<const FieldDescriptor> screen_fields(int screen);

// The picture of screen 1-3, 80 x 25 code page 866 characters without attributes; row 24 is
// blank (the form editor draws the key line). Any other number gives a blank picture.
std::span<const std::uint8_t, kPictureSize> screen_picture(int screen);

// The picture data as stored: screen 1, screen 3, screen 2 at offsets 0, 2000 and 4000.
std::span<const std::uint8_t, kPictureSize * kScreenCount> picture_data();

// The dictionary of the boxes 2/8 rule: below class 6 box 2 takes dat\imp.dat and box 8
// dat\exp.dat, from class 6 on the other way round. Empty for any other copy list.
constexpr std::string_view partner_dictionary(CopyList list, std::uint8_t type_class) {
    constexpr std::string_view importers = "dat\\imp.dat", exporters = "dat\\exp.dat";
    bool below_six = type_class < 6;
    if (list == CopyList::box2_partner) return below_six ? importers : exporters;
    if (list == CopyList::box8_partner) return below_six ? exporters : importers;
    return {};
}

// The record bytes a descriptor edits (lines x width from its offset).
constexpr std::span<std::uint8_t> field_text(const FieldDescriptor& field,
                                             formats::HeaderRecord& header,
                                             formats::GoodsItemRecord& goods_item) {
    std::span<std::uint8_t> record = field.record == RecordKind::header
                                         ? std::span<std::uint8_t>(header)
                                         : std::span<std::uint8_t>(goods_item);
    return record.subspan(field.offset, field.size());
}

}  // namespace gtd::formats
