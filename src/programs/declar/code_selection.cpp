/*
 * Links the commodity code box of a goods item to the separate code selection program and to the
 * goods archive. select_commodity_code passes the item's rates in a byte block, runs the program
 * and, on a choice, lets take_choice copy the result into the work item. commodity_code_left and
 * description_left compare box33_code with box33_code_loaded, which take_choice sets alike, to
 * notice a code changed since. A changed code is not looked up directly: keys are queued so that
 * the F2 path runs on it.
 */
#include "programs/declar/code_selection.hpp"

#include <algorithm>
#include <array>

#include "customs/rate_slots.hpp"
#include "formats/bytes.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/goods_archive.hpp"
#include "formats/goods_code.hpp"
#include "formats/selection_block.hpp"
#include "kit/program_files.hpp"
#include "kit/save_texts.hpp"
#include "platform/text/digits.hpp"
#include "programs/declar/form_editor_hooks.hpp"

namespace gtd::editor {

namespace {

namespace sel = formats::selection;
using formats::kGoodsItem;
using formats::kHeader;

// The editor hands over 1024 bytes; code selection reads and rewrites the first 260.
constexpr std::size_t kHandOver = 1024;
constexpr std::uint16_t kDescriptionParagraphs = sel::kDescriptionSize / 16;
constexpr std::uint16_t kCallerArea = 0x0728;  // 40 columns, 7 rows
constexpr std::size_t kDescriptionLines = 7, kDescriptionWidth = 40;
constexpr std::string_view kUnitsDictionary = "dat\\measure.dat";
constexpr std::size_t kUnitNameField = 3;

using text::is_digit;

bool blank(std::span<const std::uint8_t> text) {
    return std::all_of(text.begin(), text.end(), [](std::uint8_t c) { return c == ' '; });
}

// The unit name (field 3 of dat\measure.dat) of the additional unit, into box 31's unit.
void take_unit_name(FormEditor& editor) {
    auto& item = editor.session.declaration.work_item;
    const auto unit = formats::field_bytes(item, kGoodsItem.box41_unit_code);
    if (blank(unit)) return;
    auto dictionary = formats::DictionaryFile::open(editor.host.dos().files, kUnitsDictionary,
                                                    dos::OpenMode::read);
    if (!dictionary.ok()) return;
    const auto& header = dictionary.value.header();
    // Field 3 sits at index 2, so three fields must exist before its offset is read.
    if (header.fields.size() < kUnitNameField) return;
    const auto records = dictionary.value.live_records();
    if (!records) return;
    const std::size_t key_at = header.fields[0].offset,
                      name_at = header.fields[kUnitNameField - 1].offset;
    for (const auto& r : *records) {
        // A record too short for either field is passed over, which keeps the comparison and the
        // subspan below within its bytes.
        if (key_at + unit.size() > r.bytes.size() ||
            name_at + kGoodsItem.box31_quantity_unit.width > r.bytes.size())
            continue;
        if (!std::equal(unit.begin(), unit.end(),
                        r.bytes.begin() + static_cast<std::ptrdiff_t>(key_at)))
            continue;
        formats::put_field(
            item, kGoodsItem.box31_quantity_unit,
            std::span(r.bytes).subspan(name_at, kGoodsItem.box31_quantity_unit.width));
        // The first match wins; with no match the unit in box 31 stays as it was.
        return;
    }
}

// What a chosen code brings into the goods item.
void take_choice(FormEditor& editor, const std::array<std::uint8_t, kHandOver>& block,
                 ByteSpan descriptions) {
    auto& item = editor.session.declaration.work_item;
    tariff::take_rate_slots(item, block);
    // Read after take_rate_slots has worked on the item, so the test below sees the flags as that
    // call leaves them.
    const auto flags = item[kGoodsItem.item_flags.offset];

    const auto code = std::span(block).subspan(sel::kChosenCode.offset, sel::kChosenCode.width);
    const auto shown = formats::display_code(code);
    formats::put_field(item, kGoodsItem.box33_code, shown);
    auto description = formats::field_bytes(item, kGoodsItem.box31_description);
    for (std::size_t line = 0; line < kDescriptionLines; ++line)
        std::copy_n(
            descriptions.begin() + static_cast<std::ptrdiff_t>(line * sel::kDescriptionLine),
            kDescriptionWidth,
            description.begin() + static_cast<std::ptrdiff_t>(line * kDescriptionWidth));
    if (flags & 1) take_unit_name(editor);
    // Equal to box33_code from here on, so leaving box 33 recalculates instead of starting code
    // selection again.
    formats::put_field(item, kGoodsItem.box33_code_loaded, shown);
}

}  // namespace

void select_commodity_code(FormEditor& editor) {
    Host& host = editor.host;
    auto& arena = host.dos().arena;
    auto buffer = arena.allocate(kDescriptionParagraphs);
    // Without the description buffer the program is not started and the item stays as it was.
    if (!buffer.ok()) return;
    const auto& item = editor.session.declaration.work_item;
    const auto& type = editor.session.declaration.type;
    std::array<std::uint8_t, kHandOver> block;
    block.fill(' ');
    block[0] = type.duty;
    block[1] = type.excise;
    block[2] = type.vat;
    block[3] = type.type_class;
    std::copy_n(item.begin() + kGoodsItem.excise_percent.offset, sel::kExciseArea.width,
                block.begin() + sel::kExciseArea.offset);
    std::copy_n(item.begin() + kGoodsItem.duty_preferential_percent.offset, sel::kDutyArea.width,
                block.begin() + sel::kDutyArea.offset);
    // Set to cancelled beforehand, so a run that writes no status counts as a cancel.
    formats::put_u16(block, sel::kStatus.offset, sel::kCancelled);
    // The program gets only the segment; the descriptions are read back from offset 0 of it.
    formats::put_u16(block, sel::kDescriptionSegment.offset, buffer.value);
    formats::put_u16(block, sel::kCallerArea.offset, kCallerArea);
    host.exchange_put(block);
    host.run_program(common::program_file::code_selection);
    host.exchange_get(block);
    // Only a chosen code changes the item: a cancel leaves even its rate areas as they were.
    if (formats::get_u16(block, sel::kStatus.offset) == sel::kChosen)
        take_choice(editor, block, arena.bytes(FarPtr{buffer.value, 0}, sel::kDescriptionSize));
    (void)arena.free(buffer.value);  // its own block: freeing it cannot fail
    editor.after_program();
    // block is a local array, so the status can still be read after the arena buffer is freed.
    if (formats::get_u16(block, sel::kStatus.offset) == sel::kChosen) host.push_key(key::Tab);
}

void commodity_code_left(FormEditor& editor) {
    auto& item = editor.session.declaration.work_item;
    const auto code = formats::field_bytes(item, kGoodsItem.box33_code);
    const auto loaded = formats::field_bytes(item, kGoodsItem.box33_code_loaded);
    if (std::equal(code.begin(), code.end(), loaded.begin())) {
        hook::recalculate_all(editor);
        return;
    }
    // Without two leading digits no code selection starts, and nothing is recalculated either.
    if (!is_digit(code[0]) || !is_digit(code[1])) return;
    // Code selection runs on the typed code: back into box 33, F2, F6, the code, Enter, and
    // a second Enter on the item when all 9 digits are there.
    Host& host = editor.host;
    for (key::Code k : {key::Up, key::F2, key::F6}) host.push_key(k);
    for (std::uint8_t c : code) host.push_key(c);
    host.push_key(key::Enter);
    const auto digits = formats::code_of_display(code);
    // A point in third place marks the display form, which code_of_display reduces to its digits;
    // otherwise the first 9 characters are taken as typed.
    const bool display = code.size() > 2 && code[2] == '.';
    const std::span<const std::uint8_t> typed =
        display ? std::span<const std::uint8_t>(digits) : code.first(9);
    if (formats::code_digit_count(typed) == formats::kCodeDigits) host.push_key(key::Enter);
}

void description_left(FormEditor& editor) {
    const auto& header = editor.session.declaration.header;
    if (formats::field_is_blank(header, kHeader.box4_specifications)) return;
    auto& item = editor.session.declaration.work_item;
    const auto code = formats::field_bytes(item, kGoodsItem.box33_code);
    const auto loaded = formats::field_bytes(item, kGoodsItem.box33_code_loaded);
    // The description belongs to the code loaded before. Once the code differs it is blanked, and
    // the next test then ends the method, so the old text never reaches the archive under the new
    // code.
    if (!std::equal(code.begin(), code.end(), loaded.begin()))
        formats::blank_field(item, kGoodsItem.box31_description);
    if (formats::field_is_blank(item, kGoodsItem.box31_description)) return;
    namespace archive = formats::goods_archive;
    // The record is packed in a fixed order: description, code, excise area, duty area, then the
    // two flag bytes. Each copy returns where the next one starts.
    archive::Record record;
    auto at = record.begin();
    for (formats::GoodsField f : {kGoodsItem.box31_description, kGoodsItem.box33_code})
        at = std::copy_n(item.begin() + f.offset, f.width, at);
    at = std::copy_n(item.begin() + kGoodsItem.excise_percent.offset, sel::kExciseArea.width, at);
    at = std::copy_n(item.begin() + kGoodsItem.duty_preferential_percent.offset,
                     sel::kDutyArea.width, at);
    *at++ = item[kGoodsItem.item_flags.offset];
    *at = item[kGoodsItem.unit_flags.offset];
    // Both failures only show a message; the goods item keeps its description.
    switch (archive::append_new(editor.host.dos().files, record)) {
        case archive::Appended::kept:
            break;
        case archive::Appended::unreadable:
            editor.host.message(common::file_read_error(archive::kPath));
            break;
        case archive::Appended::not_written:
            editor.host.message(common::kDiskWriteError);
            break;
    }
}

}  // namespace gtd::editor
