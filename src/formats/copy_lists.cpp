/*
 * Holds the tables that tell which characters of a dictionary record fill which boxes; nothing is
 * copied here, callers get the entries and apply them. Most lists are fixed and found through
 * kLists, while those of boxes 2 and 8 are chosen by the class of the declaration type. The order
 * within a table matters, because the field of its first entry is the lookup key. The tables are
 * checked while compiling, so an entry that reaches a record's CRC stops the build.
 */
#include "formats/copy_lists.hpp"

#include <algorithm>

#include "platform/text/cp866.hpp"

namespace gtd::editor {

namespace {

using formats::box_b_line;
using formats::GoodsField;
using formats::HeaderField;
using formats::kGoodsItem;
using formats::kHeader;

// Offset, width and lines come from the field's own descriptor, so the tables follow the record
// layout. The answer bit keeps its default 0, which marks a plain copy: to(3, 3,
// kHeader.box11_country_code) takes the first three characters of field 3.
constexpr CopyEntry to(std::uint16_t count, std::uint8_t field, HeaderField target) {
    return {count, field, formats::RecordKind::header, target.offset, target.width, target.lines};
}
// The type of the target picks this overload and with it the goods item record, so a table row
// never names its record.
constexpr CopyEntry to(std::uint16_t count, std::uint8_t field, GoodsField target) {
    return {count,         field,        formats::RecordKind::goods_item,
            target.offset, target.width, target.lines};
}
// The target is one bit of a flag byte and not a text box, so the count also stands in for the
// width. Several answers can share the byte as long as their masks differ, as 0x02 and 0x04 do.
constexpr CopyEntry answer(std::uint16_t count, std::uint8_t field, GoodsField flags,
                           std::uint8_t bit) {
    return {count, field, formats::RecordKind::goods_item, flags.offset, count, 1, bit};
}

// The item flags the payment calculation reads: the country of origin charges VAT on export,
// the VAT preference is conditional.
constexpr std::uint8_t kOriginAnswersYes = 0x02, kVatPreferenceAnswersYes = 0x04;

// A firm of dat\imp.dat: its code and name, and the declarant's box 9 from the same record.
constexpr CopyEntry kFirmBox9[] = {
    to(8, 9, kHeader.box9_code),
    to(70, 7, kHeader.box9_name),
    to(16, 11, kHeader.box9_account),
    to(9, 10, kHeader.box9_bank_code),
    to(4, 12, kHeader.box9_partner_field12),
};
// The code stands first, so an importer is looked up by field 5. The shared box 9 rows are
// repeated one by one because an array cannot take another array as part of its initializer.
constexpr CopyEntry kBox2Importer[] = {
    to(8, 5, kHeader.box2_code),
    to(99, 1, kHeader.box2_name),
    kFirmBox9[0],
    kFirmBox9[1],
    kFirmBox9[2],
    kFirmBox9[3],
    kFirmBox9[4],
};
// Carries the same box 9 rows as the list for box 2, so box 9 is filled whichever of the two boxes
// holds the importer.
constexpr CopyEntry kBox8Importer[] = {
    to(8, 5, kHeader.box8_code),
    to(99, 1, kHeader.box8_name),
    kFirmBox9[0],
    kFirmBox9[1],
    kFirmBox9[2],
    kFirmBox9[3],
    kFirmBox9[4],
};
// An exporter gives only a name, which is therefore also the lookup key, and box 9 is left alone.
constexpr CopyEntry kBox2Exporter[] = {to(99, 1, kHeader.box2_name)};
constexpr CopyEntry kBox8Exporter[] = {to(99, 1, kHeader.box8_name)};

constexpr CopyEntry kBox7[] = {to(5, 1, kHeader.box7_code)};
// The code goes first although it is field 3 of the dictionary; with the name in front, lookups
// would compare the typed text with field 1.
constexpr CopyEntry kBox11[] = {to(3, 3, kHeader.box11_country_code),
                                to(16, 1, kHeader.box11_country_name)};
constexpr CopyEntry kBox15[] = {to(3, 3, kHeader.box15_country_code),
                                to(16, 1, kHeader.box15_country_name)};
constexpr CopyEntry kBox16[] = {to(3, 3, kHeader.box16_country_code),
                                to(16, 1, kHeader.box16_country_name)};
constexpr CopyEntry kBox17[] = {to(3, 3, kHeader.box17_country_code),
                                to(16, 1, kHeader.box17_country_name)};
// Boxes 18 and 21 take the country's code alone, without a name.
constexpr CopyEntry kBox18[] = {to(3, 3, kHeader.box18_country)};
constexpr CopyEntry kBox21[] = {to(3, 3, kHeader.box21_country)};
constexpr CopyEntry kBox20Terms[] = {to(2, 1, kHeader.box20_terms_code),
                                     to(3, 2, kHeader.box20_terms_letters)};
constexpr CopyEntry kBox20PaymentForm[] = {to(2, 1, kHeader.box20_payment_form)};
// Field 3 is written twice, so the currency letters and the shown letters change together.
constexpr CopyEntry kBox22[] = {to(3, 2, kHeader.box22_currency_code),
                                to(3, 3, kHeader.box22_currency_letters),
                                to(3, 3, kHeader.box22_currency_letters_shown)};
// The currency of the costs also sets the letters of the adjustment, so the two cannot drift apart
// when a currency is chosen.
constexpr CopyEntry kCosts[] = {to(3, 2, kHeader.costs_currency_code),
                                to(3, 3, kHeader.costs_currency_letters),
                                to(3, 3, kHeader.adjustment_letters)};
constexpr CopyEntry kBox24[] = {to(2, 1, kHeader.box24_transaction)};
constexpr CopyEntry kBox25[] = {to(2, 1, kHeader.box25_border_transport)};
constexpr CopyEntry kBox26[] = {to(2, 1, kHeader.box26_inland_transport)};
constexpr CopyEntry kBox29[] = {to(5, 1, kHeader.box29_office_code),
                                to(24, 2, kHeader.box29_office_name)};
// The weight unit belongs to the header and so holds for the whole declaration, whereas the
// additional unit below is kept on each goods item.
constexpr CopyEntry kBox41Weight[] = {to(3, 1, kHeader.box41_weight_unit)};
constexpr CopyEntry kBox41Additional[] = {to(3, 1, kGoodsItem.box41_unit_code),
                                          to(7, 3, kGoodsItem.box31_quantity_unit)};
// Four rows copy text and the last one only sets or clears bit 0x02 of the item flags, from the
// answer in field 7.
constexpr CopyEntry kBox34[] = {
    to(3, 3, kGoodsItem.box34_country_code),
    to(16, 1, kGoodsItem.box34_country_name),
    to(3, 4, kGoodsItem.box34_country_field4),
    to(2, 6, kGoodsItem.box34_country_field6),
    answer(3, 7, kGoodsItem.item_flags, kOriginAnswersYes),
};
constexpr CopyEntry kBox36First[] = {to(2, 1, kGoodsItem.box36_preference)};
// Unlike the first preference, this one also leaves its mark in the item flags: bit 0x04, from
// field 2.
constexpr CopyEntry kBox36Second[] = {
    to(2, 1, kGoodsItem.box36_vat_preference),
    answer(3, 2, kGoodsItem.item_flags, kVatPreferenceAnswersYes),
};
// The three parts of box 37 take the same dictionary field and differ only in the line they fill,
// so each needs a list of its own.
constexpr CopyEntry kBox37Part1[] = {to(2, 1, kHeader.box37_procedure.line(1))};
constexpr CopyEntry kBox37Part2[] = {to(2, 1, kHeader.box37_procedure.line(2))};
constexpr CopyEntry kBox37Part3[] = {to(2, 1, kHeader.box37_procedure.line(3))};
constexpr CopyEntry kBox47aKind[] = {
    to(2, 2, formats::payment_line_parts(kHeader.box47a_line1).kind),
    to(7, 5, kHeader.box47a_base_fee),
    to(7, 4, kHeader.box47a_percent_rate),
    to(7, 6, kHeader.box47a_sheet_fee),
};
constexpr CopyEntry kBox49[] = {to(17, 1, kHeader.box49_warehouse)};
// One template serves the four account lines; K picks the line while compiling, so each line gets
// its own constant array.
template <int K>
constexpr CopyEntry kBoxBAccount[] = {to(35, 2, box_b_line(K).account),
                                      to(55, 3, box_b_line(K).second_line)};
constexpr CopyEntry kBox54[] = {to(81, 1, kHeader.box54_representative)};

// Pairs a list with a view of its table. The tables are constants that live as long as the
// program, so the view may be handed to callers.
struct ListEntries {
    formats::CopyList list;
    std::span<const CopyEntry> entries;
};
// The lists of boxes 2 and 8 are not here, because their tables depend on the type class;
// copy_entries picks them before it searches.
constexpr ListEntries kLists[] = {
    {formats::CopyList::box7_office, kBox7},
    {formats::CopyList::box11_country, kBox11},
    {formats::CopyList::box15_country, kBox15},
    {formats::CopyList::box16_country, kBox16},
    {formats::CopyList::box17_country, kBox17},
    {formats::CopyList::box18_country, kBox18},
    {formats::CopyList::box21_country, kBox21},
    {formats::CopyList::box20_terms, kBox20Terms},
    {formats::CopyList::box20_payment_form, kBox20PaymentForm},
    {formats::CopyList::box22_currency, kBox22},
    {formats::CopyList::costs_currency, kCosts},
    {formats::CopyList::box24_transaction, kBox24},
    {formats::CopyList::box25_transport, kBox25},
    {formats::CopyList::box26_transport, kBox26},
    {formats::CopyList::box29_office, kBox29},
    {formats::CopyList::box41_weight_unit, kBox41Weight},
    {formats::CopyList::box41_additional_unit, kBox41Additional},
    {formats::CopyList::box34_country, kBox34},
    {formats::CopyList::box36_preference, kBox36First},
    {formats::CopyList::box36_vat_preference, kBox36Second},
    {formats::CopyList::box37_part1, kBox37Part1},
    {formats::CopyList::box37_part2, kBox37Part2},
    {formats::CopyList::box37_part3, kBox37Part3},
    {formats::CopyList::box47a_kind, kBox47aKind},
    {formats::CopyList::box49_warehouse, kBox49},
    {formats::CopyList::box_b_line1_account, kBoxBAccount<1>},
    {formats::CopyList::box_b_line2_account, kBoxBAccount<2>},
    {formats::CopyList::box_b_line3_account, kBoxBAccount<3>},
    {formats::CopyList::box_b_line4_account, kBoxBAccount<4>},
    {formats::CopyList::box54_representative, kBox54},
};

// Every copy stays inside its record's boxes (the CRC is never written) and names a field.
constexpr bool entries_fit(std::span<const CopyEntry> entries) {
    for (const auto& e : entries) {
        const std::size_t boxes =
            e.record == formats::RecordKind::header ? kHeader.crc.offset : kGoodsItem.crc.offset;
        // An answer changes a single byte however many characters its field has: the last row of
        // kBox34 has count 3 but is measured as 1.
        const std::size_t written = e.is_answer() ? 1 : e.count;
        // The CRC's offset is the first byte not to be written, so three characters may start at
        // that offset less 3 but not less 2. Field 0 is refused because fields are numbered from
        // 1.
        if (e.field == 0 || e.count == 0 || e.offset + written > boxes) return false;
    }
    // An empty table would have no first entry and so no lookup key.
    return !entries.empty();
}
constexpr bool lists_fit() {
    for (const auto& l : kLists)
        if (!entries_fit(l.entries)) return false;
    // These four tables are outside kLists and have to be named here; another table kept out of
    // kLists would go unchecked unless it is added.
    return entries_fit(kBox2Importer) && entries_fit(kBox8Importer) && entries_fit(kBox2Exporter) &&
           entries_fit(kBox8Exporter);
}
static_assert(lists_fit(), "a copy list writes outside its record's boxes");

constexpr auto kYes = "Д"_cp;

}  // namespace

std::span<const CopyEntry> copy_entries(formats::CopyList list, std::uint8_t type_class) {
    // The dictionary of box 2 decides both boxes, as box 8 holds the opposite partner. The name
    // must match the one partner_dictionary returns, or the exporter's table is used for box 2.
    const bool importers_in_box2 =
        formats::partner_dictionary(formats::CopyList::box2_partner, type_class) == "dat\\imp.dat";
    // The two arrays differ in length and have no common type, so one side is turned into a span
    // and the other follows.
    if (list == formats::CopyList::box2_partner)
        return importers_in_box2 ? std::span<const CopyEntry>(kBox2Importer) : kBox2Exporter;
    if (list == formats::CopyList::box8_partner)
        return importers_in_box2 ? std::span<const CopyEntry>(kBox8Exporter) : kBox8Importer;
    const auto* found = std::find_if(std::begin(kLists), std::end(kLists),
                                     [list](const ListEntries& l) { return l.list == list; });
    // A list without a row gives an empty span, so a caller that loops over the entries does
    // nothing.
    return found == std::end(kLists) ? std::span<const CopyEntry>{} : found->entries;
}

bool answers_yes(std::span<const std::uint8_t> text) {
    // The test for an empty text must come first, since front() needs a character. Raising the
    // letter's case lets "да" and "Да" both count as yes; the rest of the text is ignored.
    return !text.empty() && cp866::upper(text.front()) == kYes.front();
}

}  // namespace gtd::editor
