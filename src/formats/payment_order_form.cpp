#include "formats/payment_order_form.hpp"

#include "formats/payment_order_record.hpp"

namespace gtd::output {

namespace {

constexpr PlaceSource one_line(OrderField f) {
    return {f.offset, static_cast<std::uint8_t>(f.width), static_cast<std::uint8_t>(f.width)};
}

enum Place : std::uint8_t {
    number,
    date,
    payer,
    payer_code,
    payer_account,
    payer_bank,
    payer_bank_code,
    recipient,
    recipient_code,
    recipient_account,
    recipient_bank,
    recipient_bank_code,
    amount,
    receipt_date,
    purpose_1,
    purpose_2,
    purpose_3,
    words_1,
    words_2,
};

constexpr PlaceSource kSources[] = {
    one_line(kOrder.number),
    one_line(kOrder.date_in_words),
    one_line(kOrder.payer),
    one_line(kOrder.payer_code),
    one_line(kOrder.payer_account),
    one_line(kOrder.payer_bank),
    one_line(kOrder.payer_bank_code),
    one_line(kOrder.recipient),
    one_line(kOrder.recipient_code),
    one_line(kOrder.recipient_account),
    one_line(kOrder.recipient_bank),
    one_line(kOrder.recipient_bank_code),
    one_line(kOrder.amount),
    one_line(kOrder.receipt_date),
    one_line(kOrder.purpose.line(1)),
    one_line(kOrder.purpose.line(2)),
    one_line(kOrder.purpose.line(3)),
    {kPrintedWordsAt, kWordsLine1DotMatrix, kWordsLine1Laser},
    {kPrintedWordsAt + kWordsLine1Laser, kWordsLine2, kWordsLine2},
};
static_assert(std::size(kSources) == kOrderPlaces);

constexpr Stroke P(std::uint8_t row, std::uint8_t column, Place p) {
    return {row, column, Ink::place, {}, p};
}
constexpr Stroke T(std::uint8_t row, std::uint8_t column, std::string_view text) {
    return {row, column, Ink::text, text};
}
constexpr Stroke S(std::uint8_t row, std::uint8_t column, std::string_view text) {
    return {row, column, Ink::small, text};
}

constexpr std::uint8_t kWidth = 88;
constexpr std::uint8_t kDivider = 59;  // between the parties and their accounts

constexpr Stroke kStrokes[] = {
    {0, 14, Ink::wide, "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ  N"},
    P(0, 59, number),
    P(0, 68, date),
    {2, 0, Ink::rule, "┌─┐"},
    S(3, 2, "Плательщик"),
    P(3, 14, payer),
    T(3, 46, "Код"),
    P(3, 50, payer_code),
    T(3, kDivider, "│"),
    T(3, 61, "Д Е Б Е Т"),
    S(4, 2, "Банк плательщика"),
    P(4, 19, payer_bank),
    T(4, kDivider, "│"),
    T(4, 61, "Счет N"),
    P(4, 68, payer_account),
    T(5, kDivider, "│"),
    T(5, 61, "МФО"),
    P(5, 68, payer_bank_code),
    {6, 0, Ink::rule, "├─┤"},
    S(7, 2, "Получатель"),
    P(7, 14, recipient),
    T(7, 47, "Код"),
    P(7, 51, recipient_code),
    T(7, kDivider, "│"),
    T(7, 61, "К Р Е Д И Т"),
    S(8, 2, "Банк получателя"),
    P(8, 19, recipient_bank),
    T(8, kDivider, "│"),
    T(8, 61, "Счет N"),
    P(8, 68, recipient_account),
    T(9, kDivider, "│"),
    T(9, 61, "МФО"),
    P(9, 68, recipient_bank_code),
    {10, 0, Ink::rule, "├─┤"},
    T(11, 2, "С У М М А"),
    P(11, 14, amount),
    S(11, 34, "Дата получения товара, оказания услуг"),
    P(11, 72, receipt_date),
    S(12, 2, "Сумма прописью"),
    P(12, 18, words_1),
    P(13, 2, words_2),
    {14, 0, Ink::rule, "├─┤"},
    S(15, 2, "Назначение платежа, наименование товара, выполнение работ, оказание услуг,"),
    S(16, 2, "NN и суммы товарных документов :"),
    P(17, 16, purpose_1),
    P(18, 16, purpose_2),
    P(19, 16, purpose_3),
    {20, 0, Ink::rule, "└─┘"},
    S(22, 2, "Подписи клиента"),
    S(22, 34, "Проведено банком"),
    S(22, 62, "Подписи банка"),
    T(24, 2, "_______________"),
    T(24, 34, "\"___\" __________ ____ г."),
    T(24, 62, "_______________"),
};

constexpr Drawing kDrawing{kStrokes, kSources, kWidth, 25, 2, 20};

}  // namespace

const Drawing& order_drawing() {
    return kDrawing;
}

}  // namespace gtd::output
