#include "formats/copy_records.hpp"

#include <algorithm>
#include <span>

namespace gtd::output {

namespace {

template <std::size_t N>
ByteSpan at(const std::array<std::uint8_t, N>& record, std::size_t offset, std::size_t width) {
    if (offset >= N) return {};
    return ByteSpan(record).subspan(offset, std::min(width, N - offset));
}

constexpr std::size_t kPaymentRows = 4, kPaymentRowStep = 110, kPaymentDocumentStep = 25;
constexpr std::size_t kDocuments = 8, kDocumentStep = 44;
constexpr std::size_t kItemPaymentRows = 3, kItemPaymentStep = 42;
constexpr ByteSpan kNothing{};
constexpr std::uint8_t kBlankByte[] = {' '};
constexpr ByteSpan kOneBlank{kBlankByte};

// Box 1's first part: a two-letter direction moves one place right.
std::array<std::uint8_t, 3> box1_direction(const formats::HeaderRecord& h) {
    if (h[4] == ' ') return {' ', h[2], h[3]};
    return {h[2], h[3], h[4]};
}

// One payment row of a goods record.
struct PaymentRow {
    ByteSpan kind, method, base, rate, sum, form, currency;
};

// The row's columns; without a row (the fourth row of a later goods item) all of them blank.
void goods_payment_row(CopyRecordWriter& w, const PaymentRow* row) {
    auto number = [&](ByteSpan PaymentRow::*part, std::size_t width, int decimals) {
        if (row)
            w.number(row->*part, width, decimals);
        else
            w.blank_number(width, decimals);
    };
    auto text = [&](ByteSpan PaymentRow::*part, std::size_t width) {
        w.text(row ? row->*part : kNothing, width);
    };
    number(&PaymentRow::kind, 3, 0);
    text(&PaymentRow::method, 1);
    number(&PaymentRow::base, 19, 2);
    number(&PaymentRow::rate, 7, 2);
    number(&PaymentRow::sum, 19, 2);
    text(&PaymentRow::form, 2);
    text(&PaymentRow::currency, 3);
}

}  // namespace

CopyRecordWriter copy_declaration_fields(const formats::HeaderRecord& h) {
    CopyRecordWriter w;
    const auto box1 = box1_direction(h);
    w.text(box1, 3);
    w.number(at(h, 5, 1), 1, 0);
    w.text(at(h, 6, 3), 3);
    w.text(at(h, 2016, 75), 75);  // box A, three lines of 25
    w.blank(25);
    w.number(kNothing, 5, 0);
    w.number(kNothing, 1, 0);
    w.number(kNothing, 6, 0);
    // Box 2: code and first line, then three lines; the last with the room after it.
    w.text(at(h, 11, 41), 41);
    w.text(at(h, 52, 33), 35, 2);
    w.text(at(h, 85, 33), 35, 2);
    w.text(at(h, 118, 33), 59, 2);
    w.number(at(h, 9, 2), 2, 0);    // box 3
    w.number(at(h, 363, 3), 4, 0);  // box 4
    w.number(at(h, 374, 2), 2, 0);  // box 5
    w.number(at(h, 377, 6), 6, 0);  // box 6
    w.text(at(h, 367, 5), 5);       // box 7
    w.text(at(h, 373, 1), 1);
    w.text(at(h, 2007, 1), 1);
    w.text(at(h, 1997, 5), 5);  // declaration number
    // Box 8, as box 2.
    w.text(at(h, 175, 41), 41);
    w.text(at(h, 216, 33), 35, 2);
    w.text(at(h, 249, 33), 35, 2);
    w.text(at(h, 282, 33), 59, 2);
    w.text(at(h, 383, 78), 78);  // box 9 code and two lines
    w.text(at(h, 482, 9), 9);
    w.text(at(h, 462, 20), 20);
    w.blank(28);
    w.number(at(h, 482, 9), 6, 0);
    w.number(at(h, 498, 3), 3, 0);     // box 11
    w.number(at(h, 1051, 19), 19, 2);  // box 12
    w.number(kNothing, 2, 0);
    w.number(at(h, 517, 8), 8, 0);  // box 14 code
    w.text(at(h, 525, 30), 35);
    w.text(at(h, 555, 30), 35);
    w.pieces({at(h, 585, 5), kOneBlank, at(h, 591, 3), at(h, 597, 5)}, 14);  // box 14 account
    w.date(at(h, 602, 8));
    w.number(at(h, 623, 3), 3, 0);  // box 15 code
    w.number(at(h, 642, 3), 3, 0);  // box 16 code
    w.number(at(h, 664, 3), 3, 0);  // box 17 code
    w.text(at(h, 686, 25), 26);     // box 18
    w.number(at(h, 711, 3), 3, 0);
    w.text(at(h, 742, 1), 1);  // box 19
    w.text(at(h, 743, 2), 2);  // box 20
    w.text(at(h, 745, 23), 23);
    w.blank(7);
    w.text(at(h, 768, 2), 2);
    w.text(at(h, 714, 25), 26);  // box 21
    w.number(at(h, 739, 3), 3, 0);
    w.number(at(h, 770, 3), 3, 0);    // box 22 currency
    w.number(at(h, 822, 12), 19, 2);  // box 22 amount
    w.number(at(h, 776, 8), 16, 8);   // exchange rate
    w.blank(1);
    w.text(at(h, 887, 2), 2);    // box 24
    w.text(at(h, 890, 2), 2);    // box 25
    w.text(at(h, 892, 2), 2);    // box 26
    w.text(at(h, 907, 30), 35);  // box 28
    w.text(at(h, 937, 30), 35);
    w.text(at(h, 967, 30), 70);
    w.number(at(h, 997, 5), 5, 0);  // box 29
    w.date(at(h, 1562, 8));         // box 48
    w.number(kNothing, 19, 2);
    w.pieces({at(h, 1581, 5), at(h, 1587, 3), at(h, 1593, 5)}, 13);
    w.blank(1);
    w.text(at(h, 1598, 31), 40);  // box 50
    w.text(at(h, 1629, 31), 48);
    for (std::size_t k = 0; k < kPaymentRows; ++k) {  // box B
        w.number(at(h, 1122 + kPaymentRowStep * k, 3), 3, 0);
        w.text(at(h, 1125 + kPaymentRowStep * k, 1), 1);
        w.number(at(h, 1127 + kPaymentRowStep * k, 12), 19, 2);
        w.text(at(h, 1689 + kPaymentDocumentStep * k, 12), 20);  // with the room after it
        w.date(at(h, 1701 + kPaymentDocumentStep * k, 8));
        w.text(at(h, 1142 + kPaymentRowStep * k, 50), 50);
    }
    w.text(at(h, 1916, 25), 25);
    w.date(at(h, 2008, 8));  // declaration date
    w.text(at(h, 1943, 25), 25);
    w.date(at(h, 2008, 8));
    return w;
}

CopyRecordWriter copy_goods_fields(const formats::HeaderRecord& h,
                                   const formats::GoodsItemRecord& g, bool first_item,
                                   const CopySettings& settings) {
    CopyRecordWriter w;
    w.text(at(h, 367, 5), 5);
    w.text(at(h, 373, 1), 1);
    w.text(at(h, 2007, 1), 1);
    w.text(at(h, 1997, 5), 5);    // declaration number
    w.text(at(g, 24, 240), 240);  // box 31, six lines of 40
    w.text(at(g, 304, 30), 30);
    w.number(at(h, 2149, 8), 8, 0);
    w.number(at(g, 334, 6), 6, 0);
    // The quantity; without one, the net weight when host setting 6 says so.
    const bool has_quantity = g[340] != ' ';
    if (has_quantity)
        w.number(at(g, 340, 10), 14, 2);
    else if (settings.net_weight_stands_in)
        w.number(at(g, 398, 10), 14, 2);
    else
        w.number(kNothing, 14, 2);
    w.number(at(g, 974, 2), 2, 0);                                      // box 32
    w.pieces({at(g, 0, 2), at(g, 3, 2), at(g, 6, 2), at(g, 9, 3)}, 9);  // box 33
    w.number(at(g, 360, 3), 3, 0);                                      // box 34
    w.number(at(g, 384, 10), 14, 2);                                    // box 35
    w.number(at(g, 394, 4), 4, 0);                                      // box 36
    w.pieces({at(h, 1026, 2), at(h, 1028, 2), at(h, 1030, 2)}, 6);      // box 37
    w.number(at(g, 398, 10), 14, 2);                                    // box 38
    w.number(at(g, 408, 7), 14, 2);                                     // box 39
    w.text(at(g, 415, 14), 14);                                         // box 40
    const bool quantity_written =
        std::any_of(g.begin() + 340, g.begin() + 350, [](std::uint8_t c) { return c != ' '; });
    if (quantity_written)
        w.number(at(g, 357, 3), 3, 0);  // box 41 unit
    else if (settings.net_weight_stands_in)
        w.number(at(h, 2146, 3), 3, 0);
    else
        w.number(kNothing, 3, 0);
    w.number(at(g, 809, 12), 19, 2);                // box 42
    for (std::size_t k = 0; k < kDocuments; ++k) {  // box 44
        w.text(at(g, 436 + kDocumentStep * k, 28), 28);
        w.date(at(g, 469 + kDocumentStep * k, 8));
    }
    w.blank(8);
    w.number(at(g, 949, 12), 19, 2);  // box 45
    w.number(at(g, 961, 12), 13, 0);  // box 46
    const ByteSpan currency(settings.currency_code);
    auto item_row = [&](std::size_t j) {
        const std::size_t r = kItemPaymentStep * j;
        const bool empty = g[821 + r] == ' ' && g[822 + r] == ' ';
        const PaymentRow row{at(g, 821 + r, 3),          at(g, 824 + r, 1),  at(g, 825 + r, 12),
                             at(g, 837 + r, 9),          at(g, 846 + r, 12), at(g, 861 + r, 2),
                             empty ? kNothing : currency};
        goods_payment_row(w, &row);
    };
    if (first_item) {  // box 47а: the customs-procedures line of the declaration
        const PaymentRow procedures{at(h, 1082, 2), kNothing,        at(h, 1084, 12),
                                    at(h, 1096, 9), at(h, 1105, 12), at(h, 1120, 2),
                                    currency};
        goods_payment_row(w, &procedures);
    }
    for (std::size_t j = 0; j < kItemPaymentRows; ++j) item_row(j);
    if (!first_item) goods_payment_row(w, nullptr);
    return w;
}

}  // namespace gtd::output
