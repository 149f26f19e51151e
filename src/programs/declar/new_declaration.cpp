/*
 * Sets up a new declaration with one goods item, fills in its starting values and opens the form
 * on it. prepare_new_declaration blanks the records, then lays down the fixed values, those from
 * the system settings, the chosen type, the number and the declarant's details, in that order. Its
 * result tells new_declaration_job whether to open the form, end normally after a cancelled choice
 * or end with the fatal code.
 */
#include "programs/declar/new_declaration.hpp"

#include <array>
#include <initializer_list>

#include "formats/declaration_counter.hpp"
#include "formats/declaration_form.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/scramble.hpp"
#include "kit/exit_code.hpp"
#include "kit/file_read.hpp"
#include "programs/declar/form_entry.hpp"

namespace gtd::editor {

namespace {

using formats::HeaderField;
using formats::kGoodsItem;
using formats::kHeader;

// Boxes every new declaration starts with.
inline constexpr auto kOne = "1"_cp;
inline constexpr auto kSheets = " 1"_cp;
inline constexpr auto kSlash = "/"_cp;
inline constexpr auto kFirstSheet = "00001"_cp;
inline constexpr auto kAccountLetter = "в"_cp;
inline constexpr auto kNoContainer = "0"_cp;
inline constexpr auto kKilogram = "166"_cp;
// Padded on the left, so the number stands at the right edge of its three characters.
inline constexpr auto kFirstItemNumber = "  1"_cp;

struct FixedDefault {
    HeaderField field;
    ByteSpan text;
};
const FixedDefault kFixedDefaults[] = {
    {kHeader.box7_slash, kSlash},
    {kHeader.box5_items, kOne},
    {kHeader.declaration_number_slash, kSlash},
    {kHeader.declaration_sheet, kFirstSheet},
    {kHeader.box3_sheets, kSheets},
    {kHeader.box9_account_letter, kAccountLetter},
    {kHeader.box19_container, kNoContainer},
    {kHeader.box41_weight_unit, kKilogram},
};

// A settings entry whose first bytes (as many as the field is wide) fill a field.
struct SettingsDefault {
    std::size_t entry;
    HeaderField field;
};
// Entry numbers belong to one settings file: 10 is the box 7 code here but the licence letter of
// box 14 in the declarant's table below.
constexpr SettingsDefault kSystemDefaults[] = {
    {10, kHeader.box7_code},
    {12, kHeader.box54_place},
    {13, kHeader.box54_representative.line(1)},
    {14, kHeader.box54_representative.line(2)},
    {15, kHeader.box54_representative.line(3)},
    {7, kHeader.national_currency_letters},
};
constexpr SettingsDefault kDeclarantDefaults[] = {
    {5, kHeader.box14_code},
    {1, kHeader.box14_name.line(1)},
    {2, kHeader.box14_name.line(2)},
    {3, kHeader.box14_account},
    {4, kHeader.box14_date},
    {10, kHeader.box14_licence_letter},
    {9, kHeader.box14_licence_number},
    {11, kHeader.box14_last_code},
    {6, kHeader.box28_bank_details.line(1)},
    {7, kHeader.box28_bank_details.line(2)},
    {8, kHeader.box28_bank_details.line(3)},
};

void fill_from(formats::HeaderRecord& header, const SettingsText& settings,
               std::span<const SettingsDefault> defaults) {
    // An entry that yields no value leaves its field untouched, which for a new declaration means
    // blank unless an earlier step filled it.
    for (const auto& d : defaults)
        if (auto value = settings.value(d.entry, d.field.width))
            formats::put_field(header, d.field, *value);
}

// The type record as the chooser hands it over: the status byte, then field 1 with box 1 as
// letters (3), one character, the digit, one character, the regime (3).
constexpr std::size_t kTypeCode = 1;
constexpr std::size_t kDictionaryHeaderRead = 1024;
constexpr std::size_t kChooserAnswer = 2048;

}  // namespace

Preparation choose_declaration_type(EditorSession& session) {
    std::array<std::uint8_t, kDictionaryHeaderRead> header{};
    auto got = common::read_whole_file(session.host, kDeclarationTypesPath, header);
    if (!got) return Preparation::fatal;
    // The file is stored scrambled while the chooser takes its header in plain form, so just the
    // bytes actually read are unscrambled and handed on.
    formats::descramble(MutableBytes(header).first(*got));
    std::array<std::uint8_t, kChooserAnswer> record{};
    record.fill(formats::kBlank);
    if (session.host.choose_record(kDeclarationTypesPath, ByteSpan(header).first(*got), record) !=
        kDone)
        return Preparation::cancelled;
    const ByteSpan code = ByteSpan(record).subspan(kTypeCode);
    std::size_t at = 0;
    // With widths of 3, 1 and 3 the parts are read from 0, 4 and 6 of the code, each step adding
    // the width and the one character between.
    for (auto part : {kHeader.box1_part1, kHeader.box1_part2, kHeader.box1_part3}) {
        formats::put_field(session.declaration.header, part, code.subspan(at, part.width));
        at += part.width + 1u;  // the character between two parts is skipped
    }
    return Preparation::ready;
}

void show_next_declaration_number(EditorSession& session) {
    auto number = formats::peek_declaration_number(session.host.dos().files);
    // If the counter cannot be read, the digits of 0 are shown and the preparation carries on.
    formats::put_field(session.declaration.header, kHeader.declaration_number,
                       formats::number_digits(number.value_or(0)));
}

Preparation prepare_new_declaration(EditorSession& session) {
    session.declaration.release_declaration();
    session.declaration.new_document = true;
    if (!read_settings(session.host, kSystemSettingsPath, session.system))
        return Preparation::fatal;
    // The declaration gets its first item here, and current_item is set to match; the work item
    // filled below is that item's content.
    if (!session.declaration.items.append()) return Preparation::fatal;
    session.declaration.current_item = 1;
    // Blanking has to come before any default is written, or it would wipe them out.
    formats::blank_record(session.declaration.header);
    formats::blank_record(session.declaration.work_item);

    // The last digit of the year: 1997 is 97 years since 1900 and gives '7', 2003 is 103 and gives
    // '3'.
    formats::put_field(
        session.declaration.header, kHeader.box7_year_digit,
        std::array{static_cast<std::uint8_t>('0' + session.today.year_since_1900 % 10)});
    for (const auto& d : kFixedDefaults)
        formats::put_field(session.declaration.header, d.field, d.text);
    formats::put_field(session.declaration.work_item, kGoodsItem.box32_item_number,
                       kFirstItemNumber);
    fill_from(session.declaration.header, session.system, kSystemDefaults);

    // The type is asked before the number and the declarant's settings are read, so a cancelled
    // choice needs neither. The declaration is released first, and the outcome is then passed on
    // unchanged.
    if (auto chosen = choose_declaration_type(session); chosen != Preparation::ready) {
        session.declaration.release_declaration();
        return chosen;
    }

    session.declaration.file_number = 0;
    show_next_declaration_number(session);
    // These settings are needed only for the fill below and stay local, while the system settings
    // are kept in the session.
    SettingsText declarant;
    if (!read_settings(session.host, kDeclarantSettingsPath, declarant)) return Preparation::fatal;
    fill_from(session.declaration.header, declarant, kDeclarantDefaults);
    session.declaration.header[kHeader.layout_number.offset] = formats::kLayoutNumber;
    // Until now the item's values were written to the work item alone; storing comes after the
    // last of them so that the item in the list has them too.
    session.declaration.store_work_item();
    return Preparation::ready;
}

int new_declaration_job(EditorSession& session) {
    switch (prepare_new_declaration(session)) {
        case Preparation::ready:
            return open_form(session);
        case Preparation::cancelled:
            // Backing out of the type list is an ordinary way to finish, so it does not return the
            // fatal code.
            return common::kExitNormal;
        case Preparation::fatal:
            break;
    }
    return common::kExitFatal;
}

}  // namespace gtd::editor
