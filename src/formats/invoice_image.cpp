/*
 * Makes, loads and saves the invoice as one fixed-size image of printer bytes: a line-spacing
 * command, the form's rows in code page 866, then a form feed and another spacing command. New
 * invoices start from the blank form, and their number and date are written over it at the offsets
 * in kInvoice. Since these offsets are fixed, the length of the rows is part of the stored layout.
 * Loading and saving build the path from the invoice number in the same way.
 */
#include "formats/invoice_image.hpp"

#include <algorithm>
#include <string_view>

#include "formats/declaration_file.hpp"
#include "formats/document_store.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::output {

namespace {

constexpr std::uint8_t kEsc = 0x1B, kFormFeed = 0x0C;
// The first row follows ESC, "3" and the spacing value. The laser form counts rows from the same
// start, with 79 bytes a row for these 77 characters and CR LF.
constexpr std::size_t kFirstLine = 3;
constexpr std::size_t kLineWidth = 77;  // characters, CR LF follows
constexpr std::size_t kLastBytes = 4;   // FF ESC "3" m

// The form as printed, its fields left blank (their places are in kInvoice).
constexpr std::string_view kForm[] = {
    "┌───────────────────────────────────────────────────────────────────────────┐",
    "│Поставщик:                                       Н А К Л А Д Н А Я         │",
    "│                                                      N                    │",
    "│О К П О                                              от    -  -            │",
    "├───────────────────────────────────────────────────────────────────────────┤",
    "│Плательщик:                                                                │",
    "│                                                                           │",
    "│Получатель:                                                                │",
    "│                                                                           │",
    "│Через:                                       Доверенность N                │",
    "└──┬─┬─────────────────────────────┬───────┬──────┬──────────┬──────────────┤",
    "   │N│     Наименование            │Ед.изм.│ Кол. │   Цена   │   Сумма      │",
    "   ├─┼─────────────────────────────┼───────┼──────┼──────────┼──────────────┤",
    "   │1│                             │       │      │          │              │",
    "   │ │                             │       │      │          │              │",
    "   ├─┼─────────────────────────────┼───────┼──────┼──────────┼──────────────┤",
    "   │2│ В том числе НДС (20%)       │       │      │          │              │",
    "   ├─┼─────────────────────────────┼───────┼──────┼──────────┼──────────────┤",
    "   │ │ И Т О Г О                   │       │      │          │              │",
    "   └─┴─────────────────────────────┴───────┴──────┴──────────┴──────────────┘",
    "   Итого на сумму                                                            ",
    " Отпустил  _______________________       Получил  _____________________",
};

// Counts characters, not UTF-8 bytes: next_utf8 moves i on by a whole character, so a frame corner
// of three bytes counts as one, as it does in code page 866.
constexpr std::size_t encoded_length(std::string_view utf8) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++chars) cp866::next_utf8(utf8, i);
    return chars;
}

// 3 bytes before the rows, 4 after them and CR LF for each: 21 rows of 77 characters and a last
// one of 71 give 7 + 21 * 79 + 73 = 1739.
constexpr std::size_t form_size() {
    std::size_t n = kFirstLine + kLastBytes;
    for (auto line : kForm) n += encoded_length(line) + 2;
    return n;
}
static_assert(form_size() == kInvoiceSize, "the invoice form must fill the 1739-byte image");
// Only the first row is checked by itself. An edit of kForm must keep each row above the last at
// 77 characters, or the fields below it no longer meet their offsets.
static_assert(encoded_length(kForm[0]) == kLineWidth);

// Keeps the last two decimal digits with a leading zero: 7 gives "07", 123 gives "23".
std::array<std::uint8_t, 2> two_digits(unsigned v) {
    return {static_cast<std::uint8_t>('0' + v / 10 % 10), static_cast<std::uint8_t>('0' + v % 10)};
}

}  // namespace

InvoiceImage blank_invoice() {
    // Zero-filled, which leaves the two spacing values, bytes 2 and 1738, at 0; the code below
    // never sets them.
    InvoiceImage image{};
    image[0] = kEsc;
    image[1] = '3';
    std::size_t at = kFirstLine;
    for (auto line : kForm) {
        const auto bytes = cp866::encode(line);
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
        // The position moves by the encoded length, as the UTF-8 length of a row is greater.
        at += bytes.size();
        image[at++] = '\r';
        image[at++] = '\n';
    }
    image[at++] = kFormFeed;
    image[at++] = kEsc;
    image[at++] = '3';
    return image;
}

InvoiceImage new_invoice(std::uint16_t number, const dos::Date& today) {
    InvoiceImage image = blank_invoice();
    formats::put_field(image, kInvoice.number, formats::number_digits(number));
    // Day, month and year go in separately, so the dashes printed in the form between them stay.
    formats::put_field(image, kInvoice.day, two_digits(today.day));
    formats::put_field(image, kInvoice.month, two_digits(today.month));
    // Only the last two digits of the year are kept: 2005 becomes "05".
    formats::put_field(image, kInvoice.year, two_digits(today.year % 100));
    return image;
}

std::optional<InvoiceImage> load_invoice(dos::Files& files, std::uint16_t number) {
    auto plain = load_document(files, document_path(number, kInvoiceExtension), kInvoiceSize);
    if (!plain) return std::nullopt;
    InvoiceImage image;
    // Fills the whole image, which is why it needs no initial value; it relies on load_document
    // giving at least the size asked for.
    std::copy_n(plain->begin(), kInvoiceSize, image.begin());
    return image;
}

dos::Error save_invoice(dos::Files& files, std::uint16_t number, const InvoiceImage& invoice) {
    // The store's error is passed on unchanged, so the caller has to check it to know whether the
    // invoice was kept.
    return save_document(files, document_path(number, kInvoiceExtension), invoice);
}

}  // namespace gtd::output
