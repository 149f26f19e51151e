/*
 * Carries out the work due when the operator leaves a form field, and checks all the form's dates
 * in one pass. run_leave_action finds the field's leave action in a table and calls its handler;
 * the handlers share one signature. They write straight into the session's header and work item,
 * or go through change_every_goods_item where a value must be the same on each item. The date
 * handlers work back from a part's offset to the start of its date and meet in check_date_at,
 * which check_every_date also uses. Goods item and payment actions are passed on to the hooks.
 */
#include "programs/declar/leave_actions.hpp"

#include <algorithm>
#include <optional>

#include "customs/check_digit.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "programs/declar/form_editor_hooks.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kMonthAt = 3;  // the month part behind the day and its slash
constexpr std::size_t kYearAt = 6;   // the year part behind the month and its slash
constexpr std::size_t kFirstSlash = 2, kSecondSlash = 5;
constexpr int kLastDay = 31, kLastMonth = 12;

inline constexpr auto kContainerWord = "Контейнер"_cp;
inline constexpr auto kOkpoRniWords = "ОКПО РНИ"_cp;
inline constexpr auto kNoCode = "000000000000"_cp;
constexpr std::uint8_t kContainerYes = '1';

// The value of a two-character number part; nullopt when it holds no digit or anything else.
std::optional<int> part_value(ByteSpan part) {
    // Blanks are skipped wherever they stand, so " 5" and "5 " both give 5, while "1/" gives no
    // value because of the slash.
    int value = 0;
    bool digit = false;
    for (auto b : part) {
        if (b == ' ') continue;
        if (b < '0' || b > '9') return std::nullopt;
        value = value * 10 + (b - '0');
        digit = true;
    }
    // Without this a part of two blanks would come back as 0 and could not be told from a typed
    // "00".
    if (!digit) return std::nullopt;
    return value;
}

bool in_range(std::optional<int> v, int last) {
    return v && *v >= 1 && *v <= last;
}

bool part_is_blank(ByteSpan part) {
    return std::all_of(part.begin(), part.end(), [](std::uint8_t b) { return b == ' '; });
}

// A part typed with something other than a number of 1 to `last`; a blank part is not yet
// typed and so not wrong.
bool part_is_wrong(ByteSpan part, int last) {
    return !part_is_blank(part) && !in_range(part_value(part), last);
}

// The parts of a date a check looks at.
enum class DateParts : std::uint8_t { day, month, whole };

// A typed part out of its range blanks the whole date; a date with its day and month sound gets
// its two slashes; a date with a part not yet typed stays as the operator left it.
void check_date_at(std::span<std::uint8_t> record, std::size_t start, DateParts parts) {
    // A date that would run past the end of the record is left alone, since the subspan below
    // needs all eight bytes to be there.
    if (start + kDateWidth > record.size()) return;
    auto date = record.subspan(start, kDateWidth);
    const auto day = date.subspan(0, 2), month = date.subspan(kMonthAt, 2);
    // Only the parts asked for can condemn the date. With DateParts::day, "15" and month "13" is
    // not wrong yet: the date stays as typed until the month or the whole date is checked. Day
    // "32" blanks all eight characters, the year included.
    const bool wrong = (parts != DateParts::month && part_is_wrong(day, kLastDay)) ||
                       (parts != DateParts::day && part_is_wrong(month, kLastMonth));
    if (wrong) {
        std::fill(date.begin(), date.end(), formats::kBlank);
        return;
    }
    // Both parts must hold a number before the slashes go in: "05 03 97" becomes "05/03/97", but
    // with the month still blank nothing is written.
    if (!date_is_sound(date)) return;
    date[kFirstSlash] = '/';
    date[kSecondSlash] = '/';
}

// Returns a view of the live record, not a copy, so what a check writes lands directly in the
// declaration. Any field outside the header is taken from the work item, the goods item being
// edited.
std::span<std::uint8_t> record_of(FormEditor& editor, const FormField& field) {
    return field.record == formats::RecordKind::header
               ? std::span<std::uint8_t>(editor.session.declaration.header)
               : std::span<std::uint8_t>(editor.session.declaration.work_item);
}

// A failed check only shows the message; the code stays in the record as typed.
void enterprise_code(FormEditor& editor, const FormField& field) {
    if (common::check_enterprise_code(editor.text_of(field)) != kDone)
        editor.host.message(kWrongEnterpriseCode);
}

// The code and the words in front of it on every goods item alike.
void okpo_rni_code(FormEditor& editor, const FormField& field) {
    // The outcome of the check is not used here, so a code that drew the message is still copied
    // to the goods items.
    enterprise_code(editor, field);
    const auto code =
        formats::field_bytes(editor.session.declaration.work_item, kGoodsItem.okpo_rni_code);
    const formats::GoodsItemRecord source = editor.session.declaration.work_item;
    // Decided once, before the items are changed, so all of them get the same answer: the words
    // where there is a code, blanks where there is none.
    const bool filled = !formats::field_is_blank(source, kGoodsItem.okpo_rni_code);
    editor.session.declaration.change_every_goods_item([&](formats::GoodsItemRecord& item) {
        formats::put_field(item, kGoodsItem.okpo_rni_code, code);
        if (filled)
            formats::put_field(item, kGoodsItem.okpo_rni_words, kOkpoRniWords);
        else
            formats::blank_field(item, kGoodsItem.okpo_rni_words);
    });
}

void container_flag(FormEditor& editor, const FormField&) {
    // One character decides: '1' writes the word, and anything else, a blank included, clears it.
    const bool container =
        editor.session.declaration.header[kHeader.box19_container.offset] == kContainerYes;
    editor.session.declaration.change_every_goods_item([&](formats::GoodsItemRecord& item) {
        if (container)
            formats::put_field(item, kGoodsItem.container_word, kContainerWord);
        else
            formats::blank_field(item, kGoodsItem.container_word);
    });
}

// "Рег N": its date checked, its separators written (or blanked with an empty number), then
// the number belongs to the sender when box 2 has a code, else to a recipient with one.
void registration_number(FormEditor& editor, const FormField&) {
    auto& header = editor.session.declaration.header;
    const auto reg = kHeader.registration_edit;
    constexpr std::uint16_t kDateAt = 16;  // behind the 2 + 4 + 8 digits and their separators
    constexpr std::uint16_t kSeparators[] = {2, 7, 18, 21};
    constexpr std::uint8_t kSeparatorChars[] = {'-', '/', '/', '/'};
    // The date comes first because a wrong one is blanked here; a field that held nothing but a
    // wrong date then counts as empty below.
    check_date_at(header, reg.offset + kDateAt, DateParts::whole);
    auto number = formats::field_bytes(header, reg);
    // The separators are taken out before the blank test, otherwise those left from an earlier
    // pass would make an emptied number look filled. Positions 2 and 7 divide the number; 18 and
    // 21 are the date's own slashes, 16 + 2 and 16 + 5.
    for (std::size_t i = 0; i < std::size(kSeparators); ++i) number[kSeparators[i]] = ' ';
    const bool blank = formats::field_is_blank(header, reg);
    for (std::size_t i = 0; i < std::size(kSeparators); ++i)
        number[kSeparators[i]] = blank ? ' ' : kSeparatorChars[i];
    // The source is read from a copy so that put_field does not read from the record it is
    // writing. Box 2 wins when both codes are filled, and with neither code the number is copied
    // nowhere.
    const formats::HeaderRecord copy = header;
    if (!formats::field_is_blank(header, kHeader.box2_code))
        formats::put_field(header, kHeader.box2_registration, formats::field_bytes(copy, reg));
    else if (!formats::field_is_blank(header, kHeader.box8_code))
        formats::put_field(header, kHeader.box8_registration, formats::field_bytes(copy, reg));
}

void date_day(FormEditor& editor, const FormField& field) {
    check_date_at(record_of(editor, field), field.offset, DateParts::day);
}

void date_month(FormEditor& editor, const FormField& field) {
    // The month stands three characters into its date, so a month at offset 103 belongs to the
    // date starting at 100. The guard keeps the subtraction from going below zero.
    if (field.offset >= kMonthAt)
        check_date_at(record_of(editor, field), field.offset - kMonthAt, DateParts::month);
}

// The year is the last part typed: the whole date is checked.
void date_year(FormEditor& editor, const FormField& field) {
    if (field.offset >= kYearAt)
        check_date_at(record_of(editor, field), field.offset - kYearAt, DateParts::whole);
}

void whole_date(FormEditor& editor, const FormField& field) {
    check_date_at(record_of(editor, field), field.offset, DateParts::whole);
}

// Box 4, the sheets of goods specifications: the goods item's code does not count.
void box4_specifications(FormEditor& editor, const FormField&) {
    // An empty box leaves the item's codes as they are; a filled one overwrites both of them, and
    // only on the current work item.
    if (formats::field_is_blank(editor.session.declaration.header, kHeader.box4_specifications))
        return;
    formats::put_field(editor.session.declaration.work_item, kGoodsItem.box33_code, kNoCode);
    formats::put_field(editor.session.declaration.work_item, kGoodsItem.box33_code_loaded, kNoCode);
}

void box18_transport(FormEditor& editor, const FormField&) {
    auto& header = editor.session.declaration.header;
    // Box 21 is filled only while it is empty, so a value already there survives a change of box
    // 18. Emptiness is judged by the first character alone.
    if (header[kHeader.box21_transport.offset] != ' ' ||
        header[kHeader.box18_transport.offset] == ' ')
        return;
    const formats::HeaderRecord copy = header;
    formats::put_field(header, kHeader.box21_transport,
                       formats::field_bytes(copy, kHeader.box18_transport));
}

void box18_country(FormEditor& editor, const FormField&) {
    auto& header = editor.session.declaration.header;
    // Unlike the transport above, a filled country replaces whatever box 21 holds; only a blank
    // one is not carried over.
    if (formats::field_is_blank(header, kHeader.box18_country)) return;
    const formats::HeaderRecord copy = header;
    formats::put_field(header, kHeader.box21_country,
                       formats::field_bytes(copy, kHeader.box18_country));
}

// Lines 1-7 of box 44: the line number and a dash in front of a filled text.
void document_line(FormEditor& editor, const FormField& field) {
    const auto box = kGoodsItem.box44_documents;
    if (field.record != formats::RecordKind::goods_item || field.offset < box.offset ||
        field.offset >= box.end())
        return;
    // Whole-number division finds the line from any offset inside it: if lines were 40 wide,
    // offset 85 within the box would give 85 / 40 + 1 = 3, and the prefix "3 -".
    const int k = (field.offset - box.offset) / box.line_width() + 1;
    const auto line = formats::box44_line(k);
    auto& item = editor.session.declaration.work_item;
    // Clearing a line's text takes its prefix away too, so no number is left standing in front of
    // nothing.
    if (formats::field_is_blank(item, line.text)) {
        formats::blank_field(item, line.prefix);
        return;
    }
    const std::uint8_t prefix[] = {static_cast<std::uint8_t>('0' + k), ' ', '-'};
    formats::put_field(item, line.prefix, prefix);
}

void goods_item_count(FormEditor& editor, const FormField&) {
    hook::goods_item_count(editor);
}
void commodity_code(FormEditor& editor, const FormField&) {
    hook::commodity_code(editor);
}
void goods_archive(FormEditor& editor, const FormField&) {
    hook::goods_archive(editor);
}
// Several rows of the table share this handler, so the field's own action is passed along to tell
// the hook what set off the calculation.
void recalculation(FormEditor& editor, const FormField& field) {
    hook::recalculation(editor, field.leave);
}

struct LeaveEntry {
    LeaveAction action;
    void (*run)(FormEditor& editor, const FormField& field);
};
// The first matching row is the one run, so an action needs a single row; the order of the rows
// does not matter. An action without a row does nothing.
constexpr LeaveEntry kLeaveActions[] = {
    {LeaveAction::okpo_check, enterprise_code},
    {LeaveAction::okpo_rni_code, okpo_rni_code},
    {LeaveAction::registration_number, registration_number},
    {LeaveAction::date_day, date_day},
    {LeaveAction::date_month, date_month},
    {LeaveAction::date_year, date_year},
    {LeaveAction::date, whole_date},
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

// A blank part makes the date unsound here, whereas part_is_wrong lets it pass. The year and the
// separators are not looked at.
bool date_is_sound(ByteSpan date) {
    if (date.size() < kDateWidth) return false;
    return in_range(part_value(date.subspan(0, 2)), kLastDay) &&
           in_range(part_value(date.subspan(kMonthAt, 2)), kLastMonth);
}

void run_leave_action(FormEditor& editor, const FormField& field) {
    for (const auto& entry : kLeaveActions)
        if (entry.action == field.leave) return entry.run(editor, field);
}

void check_every_date(FormEditor& editor) {
    auto& declaration = editor.session.declaration;
    for (int s = 1; s <= formats::kScreenCount; ++s)
        for (const auto& field : form_fields(s)) {
            std::size_t start = field.offset;
            // A year field stands for its whole date, six characters back, so 106 leads to 100.
            // Day and month fields are skipped, as their date is reached through its year.
            if (field.leave == LeaveAction::date_year && start >= kYearAt)
                start -= kYearAt;
            else if (field.leave != LeaveAction::date)
                continue;
            if (field.record == formats::RecordKind::header)
                check_date_at(declaration.header, start, DateParts::whole);
            else
                declaration.change_every_goods_item([&](formats::GoodsItemRecord& item) {
                    check_date_at(item, start, DateParts::whole);
                });
        }
}

}  // namespace gtd::editor
