#pragma once
// The three screens of the form: fixed 80 x 25 pictures of the paper declaration and, per
// screen, the list of field descriptors in list order: which run of the header or goods item
// record each box is, its kind, built-in mark and lookup. Screen 1 holds boxes 1 to 30 and
// the box 22/23 details, screen 2 one goods item (boxes 31 to 47), screen 3 boxes 47а to 54
// and A to D. The list order is the order of the field marks in dat\graf.dat; one table serves
// the form editor, the payment calculation and the installation builder. Where each box
// stands on the screen, its help topic and what leaving it does are the form editor's.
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

struct FieldDescriptor {
    RecordKind record = RecordKind::header;
    std::uint16_t offset = 0;  // in the header record or the goods item record
    std::uint8_t width = 0;    // characters per line
    std::uint8_t lines = 1;
    bool digits_only = false;
    std::uint16_t builtin_mark = field_mark::shown;  // when graf.dat has no entry for the type
    LookupKind lookup = LookupKind::none;
    std::string_view lookup_file;  // DOS path, e.g. "dat\\earth.dat"
    CopyList copy_list = CopyList::none;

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
