#pragma once
// The invoice: stored as its own dot-matrix print image, 1739 bytes of code page 866 text
// (lines ended by CR LF) between the line-spacing commands ESC "3" n and FF ESC "3" m, with
// every field at a fixed place of the image; kept scrambled as doc\NNNNN.imn.
#include <array>
#include <cstdint>
#include <optional>

#include "formats/declaration_record.hpp"
#include "platform/dos/clock.hpp"
#include "platform/dos/files.hpp"

namespace gtd::output {

inline constexpr std::size_t kInvoiceSize = 1739;
using InvoiceImage = std::array<std::uint8_t, kInvoiceSize>;
using InvoiceField = formats::Field<kInvoiceSize>;

// Bytes 0-2 and 1735-1738: the line spacing of the print and its reset.
inline constexpr std::size_t kSpacingByte = 2, kSpacingResetByte = 1738;

struct InvoiceLayout {
    using F = InvoiceField;
    using E = formats::Encoding;
    F number{218, 5, "", E::digits};
    F day{298, 2, "", E::digits};
    F month{301, 2, "", E::digits};
    F year{304, 2, "", E::digits};
    F supplier_1{98, 30, "", E::text};
    F supplier_2{177, 30, "", E::text};
    F supplier_code{256, 8, "", E::digits};  // ОКПО
    F payer_1{415, 40, "", E::text};
    F payer_2{494, 40, "", E::text};
    F recipient_1{573, 40, "", E::text};
    F recipient_2{652, 40, "", E::text};
    F carrier{726, 30, "", E::text};  // "Через"
    F power_of_attorney{775, 14, "", E::text};
    F goods_1{1036, 29, "", E::text};
    F goods_2{1115, 29, "", E::text};
    F price{1081, 10, "", E::decimal};
    F quantity{1074, 6, "", E::decimal};
    F unit{1066, 7, "", E::text};
    F sum{1092, 14, "", E::amount};
    // Computed places, and the VAT rate as the form shows it in "(20%)".
    F vat{1329, 14, "", E::amount};
    F total{1487, 14, "", E::amount};
    // The words to the end of the line: the form's 52 places and the 4 blanks after them, so
    // that "грн." and "коп." fit where full words do not (stored images have blanks there).
    F amount_in_words{1604, 56, "", E::text};
    F vat_rate{1291, 2, "", E::digits};
};
inline constexpr InvoiceLayout kInvoice{};

// One field of the invoice editor, in the order Tab goes through them.
struct InvoiceScreenField {
    InvoiceField field;
    std::uint8_t column = 0, row = 0;
    bool recalculates = false;  // leaving it computes sum, VAT and total
};
inline constexpr std::array<InvoiceScreenField, 19> kInvoiceScreenFields = {{
    {kInvoice.number, 29, 4},
    {kInvoice.day, 42, 4},
    {kInvoice.month, 45, 4},
    {kInvoice.year, 48, 4},
    {kInvoice.supplier_1, 13, 7},
    {kInvoice.supplier_2, 13, 8},
    {kInvoice.supplier_code, 61, 7},
    {kInvoice.payer_1, 14, 10},
    {kInvoice.payer_2, 14, 11},
    {kInvoice.recipient_1, 14, 13},
    {kInvoice.recipient_2, 14, 14},
    {kInvoice.carrier, 9, 16},
    {kInvoice.power_of_attorney, 61, 16},
    {kInvoice.goods_1, 10, 18},
    {kInvoice.goods_2, 10, 19},
    {kInvoice.price, 10, 21, true},
    {kInvoice.quantity, 54, 21, true},
    {kInvoice.unit, 13, 22},
    {kInvoice.sum, 54, 22, true},
}};

// The empty form: frame, captions, blank fields, the line-spacing bytes still zero.
InvoiceImage blank_invoice();

// A new invoice: the number and today's date in the empty form.
InvoiceImage new_invoice(std::uint16_t number, const dos::Date& today);

std::optional<InvoiceImage> load_invoice(dos::Files& files, std::uint16_t number);
// 0 or the DOS error (the stored invoice is then unchanged).
dos::Error save_invoice(dos::Files& files, std::uint16_t number, const InvoiceImage& invoice);

}  // namespace gtd::output
