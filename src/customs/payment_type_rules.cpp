/*
 * Collects the payment rules for a declaration read from storage. The VAT rate comes from the
 * descrambled settings file, while box 1 of the header selects the type that supplies flags, class
 * and field marks. The header is changed as well as read: the class is stored in it, where
 * duty_code looks for it, so this must run before the payment steps.
 */
#include "customs/payment_type_rules.hpp"

#include <algorithm>

#include "customs/field_marks.hpp"
#include "formats/payment_table.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"

namespace gtd::editor {

namespace {
constexpr std::string_view kSystemSettings = "cnf\\system.cnf";
constexpr std::size_t kVatRateEntry = 8;
}  // namespace

PaymentRules stored_type_rules(dos::Files& files, formats::HeaderRecord& header, bool fee_shares,
                               bool class8_without_invoice) {
    PaymentRules rules;
    rules.fee_shares = fee_shares;
    rules.class8_without_invoice = class8_without_invoice;
    // The rate stays blank when the settings file cannot be read or lacks the entry.
    rules.vat_rate.fill(' ');
    if (const auto stored = files.read_file(kSystemSettings); stored.ok()) {
        const auto plain = formats::descrambled(stored.value);
        if (const auto rate = formats::settings_value(plain, kVatRateEntry, rules.vat_rate.size()))
            std::copy(rate->begin(), rate->end(), rules.vat_rate.begin());
    }
    formats::DeclarationType type{};
    const auto box1 = std::span<const std::uint8_t>(header).subspan(
        formats::kHeader.box1_part1.offset, type.size());
    std::copy(box1.begin(), box1.end(), type.begin());
    FormMarks marks = builtin_marks();
    // With no stored type, the flags keep their defaults and the header its former class. A type
    // without a marks area still sets both but keeps the built-in marks.
    if (const auto found = formats::load_type_field_marks(files, type)) {
        rules.flags = PaymentFlags{found->entry.duty, found->entry.excise, found->entry.vat};
        header[formats::kHeader.type_class.offset] = found->entry.type_class;
        if (found->area)
            for (int s = 1; s <= formats::kScreenCount; ++s) {
                // Screens count from 1 in the stored area and from 0 in marks.
                auto& screen = marks[static_cast<std::size_t>(s - 1)];
                for (std::size_t n = 0; n < screen.size(); ++n) screen[n] = found->area->get(s, n);
            }
    }
    rules.marks = PaymentMarks(marks);
    return rules;
}

}  // namespace gtd::editor
