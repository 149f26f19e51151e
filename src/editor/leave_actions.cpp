/*
 * Does the work that is due when the user leaves a form field. run_leave_action compares the
 * field's leave action with a table and calls the one function paired with it. These functions
 * edit the session in place: the header, the current goods item held in work_item, or the whole
 * set of goods items through change_every_goods_item. Currency, rate, weight and payment fields,
 * the item count, the commodity code and the goods archive are handed on to the editor's hooks.
 */
#include "editor/leave_actions.hpp"

#include <algorithm>
#include <optional>

#include "editor/form_editor_hooks.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "common/check_digit.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kMonthAt = 3;  // the month part behind the day and its slash
constexpr std::size_t kFirstSlash = 2, kSecondSlash = 5;
constexpr int kLastDay = 31, kLastMonth = 12;

inline constexpr auto kContainerWord = "Контейнер"_cp;
inline constexpr auto kOkpoRniWords = "ОКПО РНИ"_cp;
inline constexpr auto kNoCode = "000000000000"_cp;
constexpr std::uint8_t kContainerYes = '1';

// The value of a two-character number part; nullopt when it holds no digit or anything else.
std::optional<int> part_value(ByteSpan part) {
    // Blanks are skipped wherever they stand, so "5 " and " 5" both give 5, while "  " gives
    // nullopt and not 0.
    int value = 0;
    bool digit = false;
    for (auto b : part) {
        if (b == ' ') continue;
        if (b < '0' || b > '9') return std::nullopt;
        value = value * 10 + (b - '0');
        digit = true;
    }
    if (!digit) return std::nullopt;
    return value;
}

// A part without a value fails like one out of range, and because counting starts at 1, "00" fails
// too.
bool in_range(std::optional<int> v, int last) {
    return v && *v >= 1 && *v <= last;
}

// The result is a view and not a copy, so what is written through it lands in the session's record
// at once.
std::span<std::uint8_t> record_of(FormEditor& editor, const FieldDescriptor& field) {
    return field.record == RecordKind::header ? std::span<std::uint8_t>(editor.session.header)
                                              : std::span<std::uint8_t>(editor.session.work_item);
}

// A sound date gets its two slashes; any other is blanked whole.
void check_date_at(std::span<std::uint8_t> record, std::size_t start) {
    // A date that would run past the end of the record is left as it is; without this test subspan
    // would reach outside the buffer.
    if (start + kDateWidth > record.size()) return;
    auto date = record.subspan(start, kDateWidth);
    // The test does not look at the separators, so whatever was typed at positions 2 and 5 is
    // overwritten: "05 11 97" becomes "05/11/97".
    if (!date_is_sound(date)) {
        std::fill(date.begin(), date.end(), formats::kBlank);
        return;
    }
    date[kFirstSlash] = '/';
    date[kSecondSlash] = '/';
}

void enterprise_code(FormEditor& editor, const FieldDescriptor& field) {
    // A wrong code only brings up a message. The field keeps its text and the caller carries on,
    // so okpo_rni_code still spreads the code afterwards.
    if (common::check_enterprise_code(editor.text_of(field)) != kDone)
        editor.host.message(kWrongEnterpriseCode);
}

// The code and the words in front of it on every goods item alike.
void okpo_rni_code(FormEditor& editor, const FieldDescriptor& field) {
    enterprise_code(editor, field);
    const auto code = formats::field_bytes(editor.session.work_item, kGoodsItem.okpo_rni_code);
    const formats::GoodsItemRecord source = editor.session.work_item;
    // Decided once before the loop, so that the items all get the same answer. An empty code is
    // spread as well: clearing it on one item clears code and words on the others.
    const bool filled = !formats::field_is_blank(source, kGoodsItem.okpo_rni_code);
    change_every_goods_item(editor.session, [&](formats::GoodsItemRecord& item) {
        formats::put_field(item, kGoodsItem.okpo_rni_code, code);
        if (filled)
            formats::put_field(item, kGoodsItem.okpo_rni_words, kOkpoRniWords);
        else
            formats::blank_field(item, kGoodsItem.okpo_rni_words);
    });
}

void container_flag(FormEditor& editor, const FieldDescriptor&) {
    // Only the character '1' means yes. Anything else, a blank included, takes the word off the
    // goods items again.
    const bool container = editor.session.header[kHeader.box19_container.offset] == kContainerYes;
    change_every_goods_item(editor.session, [&](formats::GoodsItemRecord& item) {
        if (container)
            formats::put_field(item, kGoodsItem.container_word, kContainerWord);
        else
            formats::blank_field(item, kGoodsItem.container_word);
    });
}

// "Рег N": its date checked, its separators written (or blanked with an empty number), then
// the number belongs to the sender when box 2 has a code, else to a recipient with one.
void registration_number(FormEditor& editor, const FieldDescriptor&) {
    auto& header = editor.session.header;
    const auto reg = kHeader.registration_edit;
    constexpr std::uint16_t kDateAt = 16;  // behind the 2 + 4 + 8 digits and their separators
    // The last two places are the slashes of the date itself: 16 + 2 = 18 and 16 + 5 = 21. The
    // first two divide the digit groups in front of it.
    constexpr std::uint16_t kSeparators[] = {2, 7, 18, 21};
    constexpr std::uint8_t kSeparatorChars[] = {'-', '/', '/', '/'};
    // This has to come before the separators are written: an unsound date is blanked over its full
    // width, slashes included, and would otherwise wipe out two of them.
    check_date_at(header, reg.offset + kDateAt);
    auto number = formats::field_bytes(header, reg);
    // Separators left from an earlier visit would make an empty number look filled, so they are
    // cleared before the blank test and written back only if something else remains.
    for (std::size_t i = 0; i < std::size(kSeparators); ++i) number[kSeparators[i]] = ' ';
    const bool blank = formats::field_is_blank(header, reg);
    for (std::size_t i = 0; i < std::size(kSeparators); ++i)
        number[kSeparators[i]] = blank ? ' ' : kSeparatorChars[i];
    // The number is read from a copy because put_field writes into the same header the bytes come
    // from.
    const formats::HeaderRecord copy = header;
    // With codes in both boxes only box 2 receives the number; with neither, it stays in the edit
    // field alone. A blank number is copied too and so clears the box.
    if (!formats::field_is_blank(header, kHeader.box2_code))
        formats::put_field(header, kHeader.box2_registration, formats::field_bytes(copy, reg));
    else if (!formats::field_is_blank(header, kHeader.box8_code))
        formats::put_field(header, kHeader.box8_registration, formats::field_bytes(copy, reg));
}

void date_day(FormEditor& editor, const FieldDescriptor& field) {
    // The field begins with the day, so its own offset is also the start of the date.
    check_date_at(record_of(editor, field), field.offset);
}

void date_month(FormEditor& editor, const FieldDescriptor& field) {
    // The date starts three characters before its month, so a month field at offset 43 checks the
    // date at 40. The test keeps the subtraction from going below the start of the record.
    if (field.offset >= kMonthAt) check_date_at(record_of(editor, field), field.offset - kMonthAt);
}

// Box 4, the sheets of goods specifications: the goods item's code does not count.
void box4_specifications(FormEditor& editor, const FieldDescriptor&) {
    if (formats::field_is_blank(editor.session.header, kHeader.box4_specifications)) return;
    // The code and its loaded counterpart are set together, so the two agree afterwards. Only the
    // current goods item is touched.
    formats::put_field(editor.session.work_item, kGoodsItem.box33_code, kNoCode);
    formats::put_field(editor.session.work_item, kGoodsItem.box33_code_loaded, kNoCode);
}

void box18_transport(FormEditor& editor, const FieldDescriptor&) {
    auto& header = editor.session.header;
    // Box 21 is filled only while its first character is blank, so an entry already there
    // survives. The country in box18_country is different: it replaces box 21 each time box 18 is
    // filled.
    if (header[kHeader.box21_transport.offset] != ' ' ||
        header[kHeader.box18_transport.offset] == ' ')
        return;
    const formats::HeaderRecord copy = header;
    formats::put_field(header, kHeader.box21_transport,
                       formats::field_bytes(copy, kHeader.box18_transport));
}

void box18_country(FormEditor& editor, const FieldDescriptor&) {
    auto& header = editor.session.header;
    if (formats::field_is_blank(header, kHeader.box18_country)) return;
    const formats::HeaderRecord copy = header;
    formats::put_field(header, kHeader.box21_country,
                       formats::field_bytes(copy, kHeader.box18_country));
}

// Lines 1-7 of box 44: the line number and a dash in front of a filled text.
void document_line(FormEditor& editor, const FieldDescriptor& field) {
    const auto box = kGoodsItem.box44_documents;
    if (field.record != RecordKind::goods_item || field.offset < box.offset ||
        field.offset >= box.end())
        return;
    // Whole-number division gives every field within a line the same number: offsets from the
    // box's start up to one line width give 1, the next line width gives 2.
    const int k = (field.offset - box.offset) / box.line_width() + 1;
    const auto line = formats::box44_line(k);
    auto& item = editor.session.work_item;
    // A line without text loses its number too, so no lone "3 -" stays behind.
    if (formats::field_is_blank(item, line.text)) {
        formats::blank_field(item, line.prefix);
        return;
    }
    const std::uint8_t prefix[] = {static_cast<std::uint8_t>('0' + k), ' ', '-'};
    formats::put_field(item, line.prefix, prefix);
}

void goods_item_count(FormEditor& editor, const FieldDescriptor&) {
    hook::goods_item_count(editor);
}
void commodity_code(FormEditor& editor, const FieldDescriptor&) {
    hook::commodity_code(editor);
}
void goods_archive(FormEditor& editor, const FieldDescriptor&) {
    hook::goods_archive(editor);
}
// Nine table entries share this function, so the action itself is passed along to say which field
// was left.
void recalculation(FormEditor& editor, const FieldDescriptor& field) {
    hook::recalculation(editor, field.leave);
}

struct LeaveEntry {
    LeaveAction action;
    void (*run)(FormEditor& editor, const FieldDescriptor& field);
};
// Each action stands here once, so the order of the rows does not matter. A whole-date field uses
// date_day, since both begin at the first character of the date.
constexpr LeaveEntry kLeaveActions[] = {
    {LeaveAction::okpo_check, enterprise_code},
    {LeaveAction::okpo_rni_code, okpo_rni_code},
    {LeaveAction::registration_number, registration_number},
    {LeaveAction::date_day, date_day},
    {LeaveAction::date_month, date_month},
    {LeaveAction::date, date_day},
    {LeaveAction::goods_item_count, goods_item_count},
    {LeaveAction::box4_specifications, box4_specifications},
    {LeaveAction::box18_transport, box18_transport},
    {LeaveAction::box18_country, box18_country},
    {LeaveAction::container_flag, container_flag},
    {LeaveAction::contract_currency, recalculation},
    {LeaveAction::contract_rate, recalculation},
    {LeaveAction::dollar_rate, recalculation},
    {LeaveAction::costs_currency, recalculation},
    {LeaveAction::costs_rate, recalculation},
    {LeaveAction::ecu_rate, recalculation},
    {LeaveAction::recalculation, recalculation},
    {LeaveAction::weight, recalculation},
    {LeaveAction::item_payments, recalculation},
    {LeaveAction::commodity_code, commodity_code},
    {LeaveAction::document_line, document_line},
    {LeaveAction::goods_archive, goods_archive},
};

}  // namespace

bool date_is_sound(ByteSpan date) {
    if (date.size() < kDateWidth) return false;
    // Day and month are tested separately, each against its own fixed limit; the last two
    // characters are not read.
    return in_range(part_value(date.subspan(0, 2)), kLastDay) &&
           in_range(part_value(date.subspan(kMonthAt, 2)), kLastMonth);
}

void run_leave_action(FormEditor& editor, const FieldDescriptor& field) {
    // A field whose action has no row here is simply left, with nothing run.
    for (const auto& entry : kLeaveActions)
        if (entry.action == field.leave) return entry.run(editor, field);
}

}  // namespace gtd::editor
