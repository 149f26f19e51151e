// Opening the form: the field marks of the declaration type, the type's class, the defaults of
// a new document, the dictionaries of boxes 2 and 8, the key-bar hook, screen 1.
#include <algorithm>
#include <array>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/exchange_rates.hpp"
#include "kit/key_bar_hook.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/form_keys.hpp"
#include "programs/declar/safety_copy.hpp"

namespace gtd::editor {

namespace {

using formats::kHeader;

constexpr std::size_t kVatRateEntry = 8;

inline constexpr auto kDollarCode = "001"_cp;

// The mark of the screen 1 field over a header field (the box 22/23 fields are all there).
std::optional<FieldMark> header_field_mark(const FormEditor& editor, formats::HeaderField f) {
    // Marks and descriptors of a screen share one index, and marks[0] belongs to screen 1. Without
    // a field over this offset the result is empty, and the defaults that depend on it are
    // skipped.
    const auto fields = formats::screen_fields(1);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].record == formats::RecordKind::header && fields[i].offset == f.offset)
            return editor.marks[0][i];
    return std::nullopt;
}

bool header_field_equals(const formats::HeaderRecord& header, formats::HeaderField f,
                         ByteSpan text) {
    // The lengths must agree as well as the bytes: a three-character code does not equal a longer
    // field that starts with it.
    auto bytes = formats::field_bytes(header, f);
    return std::equal(bytes.begin(), bytes.end(), text.begin(), text.end());
}

// The type's marks from dat\graf.dat, when it has an entry for box 1; fields the type does
// not use are blanked, on every goods item.
void load_field_marks(FormEditor& editor) {
    auto& header = editor.session.declaration.header;
    formats::DeclarationType type{};
    // The key is read as one run of bytes from the first part of box 1, as long as the type
    // itself.
    auto box1 = ByteSpan(header).subspan(kHeader.box1_part1.offset, type.size());
    std::copy(box1.begin(), box1.end(), type.begin());
    editor.type_marks = formats::load_type_field_marks(editor.host.dos().files, type);
    // Without an entry for the type the built-in marks set by open stay in force and nothing is
    // blanked.
    if (!editor.type_marks) return;
    const auto& entry = editor.type_marks->entry;
    editor.session.declaration.type =
        formats::TypeFlags{entry.duty, entry.excise, entry.vat, entry.type_class};
    // Stored in the header because open reads the class from there to choose the dictionaries of
    // boxes 2 and 8.
    header[kHeader.type_class.offset] = entry.type_class;
    // An entry without a field-state area still gives the flags and class above, but leaves the
    // marks and the texts as they are.
    if (!editor.type_marks->area) return;
    for (int s = 1; s <= formats::kScreenCount; ++s) {
        auto& marks = editor.marks[static_cast<std::size_t>(s - 1)];
        for (std::size_t n = 0; n < marks.size(); ++n)
            marks[n] = editor.type_marks->area->get(s, n);
    }
    for (int s = 1; s <= formats::kScreenCount; ++s) {
        const auto fields = formats::screen_fields(s);
        const auto& marks = editor.marks[static_cast<std::size_t>(s - 1)];
        for (std::size_t n = 0; n < fields.size(); ++n) {
            if (marks[n].state != formats::field_state::not_used) continue;
            const auto& field = fields[n];
            // The header exists once, so its field is blanked here and the goods item pass is
            // skipped.
            if (field.record == formats::RecordKind::header) {
                auto text = field_text(field, header, editor.session.declaration.work_item);
                std::fill(text.begin(), text.end(), formats::kBlank);
                continue;
            }
            // Blanking the work copy alone would leave old text in the other goods items, so the
            // change goes through each of them.
            editor.session.declaration.change_every_goods_item([&](formats::GoodsItemRecord& item) {
                auto text = field_text(field, header, item);
                std::fill(text.begin(), text.end(), formats::kBlank);
            });
        }
    }
}

// A new declaration, a copy or a type change: today's date, the rates of the day, then the
// calculation.
void new_document_defaults(FormEditor& editor) {
    auto& header = editor.session.declaration.header;
    const Today& today = editor.session.today;
    const std::uint8_t parts[] = {today.day, today.month,
                                  static_cast<std::uint8_t>(today.year_since_1900 % 100)};
    // Digits go to positions 0, 3 and 6 with a slash after the first two pairs: day 5, month 3,
    // year 96 gives 05/03/96. The year is cut to two digits, so 103 gives 03.
    std::array<std::uint8_t, 8> date{};
    for (std::size_t i = 0; i < 3; ++i) {
        date[i * 3] = static_cast<std::uint8_t>('0' + parts[i] / 10);
        date[i * 3 + 1] = static_cast<std::uint8_t>('0' + parts[i] % 10);
        if (i < 2) date[i * 3 + 2] = '/';
    }
    formats::put_field(header, kHeader.box54_date, date);

    const auto rates = formats::read_exchange_rates(editor.host.dos().files);
    const auto dollar = formats::rate_at(rates, formats::kDollarRateAt);
    const auto letters = header_field_mark(editor, kHeader.box22_currency_letters);
    // A rate missing from the file leaves its fields as they were. The dollar rate is also left
    // out when the type does not use the currency letters of box 22.
    if (dollar && letters && letters->state == formats::field_state::used) {
        formats::put_field(header, kHeader.box23_dollar_rate, *dollar);
        const auto contract_rate = header_field_mark(editor, kHeader.box23_contract_rate);
        // The contract rate takes the dollar rate only when the contract is in dollars and the
        // field is marked computed; a rate the operator may type is not overwritten.
        if (header_field_equals(header, kHeader.box22_currency_code, kDollarCode) &&
            contract_rate && contract_rate->mark == formats::field_mark::computed)
            formats::put_field(header, kHeader.box23_contract_rate, *dollar);
    }
    const auto costs_rate = header_field_mark(editor, kHeader.costs_rate);
    // The costs have their own currency code and are tested apart from box 22, so they can take
    // the dollar rate when the contract does not.
    if (dollar && header_field_equals(header, kHeader.costs_currency_code, kDollarCode) &&
        costs_rate && costs_rate->mark == formats::field_mark::computed)
        formats::put_field(header, kHeader.costs_rate, *dollar);
    // The ECU rate goes in whatever the marks say, provided the file has it.
    if (const auto ecu = formats::rate_at(rates, formats::kEcuRateAt))
        formats::put_field(header, kHeader.ecu_rate, *ecu);
    // Comes last so that the calculation finds the new date and rates in the header.
    hook::recalculate_all(editor);
}

}  // namespace

// The order matters: the built-in marks are the fallback for the type's own, and the defaults of a
// new document need both the marks and the VAT rate, so they follow them. The screen is painted at
// the end, when marks and texts are final.
void FormEditor::open() {
    screen = 1;
    reset_current_fields();
    marks = builtin_marks();
    marks_changed = false;
    load_field_marks(*this);
    start_safety_clock(session);
    host.reset_key_bar();
    if (auto vat = session.system.value(kVatRateEntry, vat_rate.size()))
        std::copy(vat->begin(), vat->end(), vat_rate.begin());
    // A stored declaration skips this and keeps its own date, rates and sums.
    if (session.declaration.new_document) new_document_defaults(*this);
    common::install_key_bar_hook(host, kFormKeyBarLines);
    // Read after load_field_marks, which may have replaced the class; without an entry for the
    // type, the class already in the header is used.
    const std::uint8_t type_class = session.declaration.header[kHeader.type_class.offset];
    box2_dictionary = formats::partner_dictionary(formats::CopyList::box2_partner, type_class);
    box8_dictionary = formats::partner_dictionary(formats::CopyList::box8_partner, type_class);
    enter_screen(1);
}

}  // namespace gtd::editor
