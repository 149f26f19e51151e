// Payment orders: the copies question, the order counter, the date in words, the splitting of
// box B's texts, orders made from a declaration, and saves that fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/document_counters.hpp"
#include "formats/declaration_header.hpp"
#include "formats/document_store.hpp"
#include "formats/payment_order_form.hpp"
#include "formats/payment_order_record.hpp"
#include "formats/scramble.hpp"
#include "printing/fixture/print_fixture.hpp"
#include "programs/declar/copies_window.hpp"
#include "programs/declar/payment_order_generation.hpp"
#include "programs/declar/payment_order_print.hpp"
#include "support/fake_host.hpp"

namespace gtd::output {
namespace {

using test::Bytes;
using test::FakeHost;

std::string text(ByteSpan bytes) {
    return cp866::decode(bytes);
}

// The window keeps one digit, so typing "35" leaves 5. A result of 0 stands alike for Esc, for no
// digit and for a typed 0, and callers cannot tell these apart.
TEST(CopiesWindow, TheLastDigitCountsAndOnlyEnterAcceptsIt) {
    const struct {
        std::string typed;
        key::Code last;
        int copies;
    } cases[] = {
        {"3", key::Enter, 3}, {"", key::Esc, 0},     {"0", key::Enter, 0},
        {"", key::Enter, 0},  {"35", key::Enter, 5}, {"3", key::Esc, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FakeHost host;
        host.queue_text(cp866::encode(c.typed));
        host.queue_key(c.last);
        EXPECT_EQ(ask_copies(host), c.copies);
        // The window must be closed again on each way out, whether by Enter or by Esc.
        EXPECT_EQ(host.window_depth(), 0);
    }
}

TEST(CopiesWindow, TheRightButtonIsEscAndALeftClickChangesNothing) {
    const struct {
        std::uint16_t buttons;
        int copies;
    } cases[] = {{mouse_button::right, 0}, {mouse_button::left, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        FakeHost host;
        host.queue_text("3"_cp);
        host.queue_click(40, 12, c.buttons);
        // A left click does not end the window, so Enter has to follow it. In the right-button
        // case an extra Enter would stay in the queue and fail the script_done check.
        if (c.buttons == mouse_button::left) host.queue_key(key::Enter);
        EXPECT_EQ(ask_copies(host), c.copies);
        EXPECT_TRUE(host.script_done());
    }
}

TEST(OrderCounter, TakesTheNextNumberWithoutAFileAndKeepsTheOtherCounters) {
    const struct {
        std::string stored;  // cnf\number.cnf before; empty: no file
        std::uint16_t order;
        std::string after;
    } cases[] = {
        {"00017", 1, "0001700001"},
        {"00017000410000500009", 42, "00017000420000500009"},
        {"", 1, "0000000001"},
        {"00017xxxxx", 1, "0001700001"},
    };
    // The file holds counters of five digits side by side, and the second is the order counter. In
    // "00017000410000500009" that is 00041, so order 42 is taken and the other fifteen digits
    // stay. A short file is extended, unreadable digits count as 0, and a missing file starts with
    // 00000 for the first counter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        FakeHost host;
        if (!c.stored.empty()) host.temp_root().write("cnf\\number.cnf", c.stored);
        auto taken = take_order_number(host);
        ASSERT_TRUE(taken.ok());
        // This counter holds the last number given out: the number returned is also the one
        // stored. The declaration counter differs, since it holds the next number to use.
        EXPECT_EQ(taken.value, c.order);
        const auto after = host.temp_root().read("cnf\\number.cnf");
        EXPECT_EQ(std::string(after.begin(), after.end()), c.after);
        EXPECT_EQ(host.exclusive_depth, 0);
        // Reading, raising and writing back happen within a single exclusive section, which is
        // also left again. With two sections, another station could take the same number in
        // between.
        EXPECT_EQ(host.exclusive_sections, 1);
    }
}

TEST(OrderCounter, NeverHandsOutTheNumberOfAStoredOrder) {
    FakeHost host;
    host.temp_root().write("cnf\\number.cnf", "0001700041");
    // A single "x" is no valid order, so the name alone makes a number taken. Counting on from 41
    // passes 42 and 43 and ends at 44, which is also what gets stored.
    host.temp_root().write("doc\\00042.imp", "x");
    host.temp_root().write("doc\\00043.imp", "x");
    auto taken = take_order_number(host);
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken.value, 44);
    const auto after = host.temp_root().read("cnf\\number.cnf");
    EXPECT_EQ(std::string(after.begin(), after.end()), "0001700044");
}

TEST(OrderDate, DayWithoutZeroMonthNameAndFullYear) {
    const struct {
        dos::Date date;
        std::string words;
    } cases[] = {
        {{1996, 1, 5}, "5 января 1996   "},
        {{2026, 9, 30}, "30 сентября 2026"},
        {{1999, 5, 12}, "12 мая 1999     "},
    };
    // The text is 16 characters wide. "30 сентября 2026" fills it exactly, while "5 января 1996"
    // has 13 and is padded with three blanks.
    for (const auto& c : cases) EXPECT_EQ(text(date_in_words(c.date)), c.words);
}

TEST(BoxBTexts, RecipientAndBankAreSplitAtTheirMarks) {
    // The mark is compared as a single code page byte. In this source the letter Ф takes more than
    // one byte, so it has to be encoded first.
    const std::uint8_t slash = '/', ef = cp866::encode("Ф")[0];
    const struct {
        std::string text;
        std::uint8_t mark;
        std::size_t count;
        std::string before, after;
    } cases[] = {
        {"Гостаможсбор р/с 123456789012", slash, 12, "Гостаможсбор", "123456789012"},
        {"Госбюджет р/с 35002000000040", slash, 12, "Госбюджет", "350020000000"},
        {"Госбюджет без счета", slash, 12, "", ""},
        {"/с 1", slash, 12, "", "1"},
        {"АКБ \"Демобанк\" г. Киев МФО 300001", ef, 6, "АКБ \"Демобанк\" г. Киев", "300001"},
        {"МФО", ef, 6, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The mark stands inside an abbreviation, so a letter on either side goes with it.
        // "Госбюджет р/с 35002000000040" is cut at the slash: " р" is dropped before it and "с "
        // after it, and the first 12 of the 14 digits are kept. With no mark in the text, both
        // parts are empty.
        const auto split = split_at(cp866::encode(c.text), c.mark, c.count);
        EXPECT_EQ(text(split.before), c.before);
        EXPECT_EQ(text(split.after), c.after);
    }
}

struct Generation : testing::Test {
    test::PrintRoot root;  // the print parameters printing reads
    // A shorthand for the host inside root. It has to be declared after root, which must exist
    // before it can be referred to.
    FakeHost& host = root.host;
    formats::HeaderRecord header{};

    void SetUp() override {
        formats::blank_record(header);
        // Just the declaration counter is present, so the first order made in these tests gets
        // number 1.
        host.temp_root().write("cnf\\number.cnf", "00017");
        formats::put_field(header, formats::kHeader.declaration_number, cp866::encode("00009"));
        formats::put_field(header, formats::kHeader.box8_code, cp866::encode("21098765"));
        formats::put_field(header, formats::kHeader.box8_name, cp866::encode("ООО Импортер"));
        // Nine digits are given on purpose: the order keeps the first six, 300001, as the payer's
        // bank code.
        formats::put_field(header, formats::kHeader.box9_bank_code, cp866::encode("300001777"));
    }
    void fill_line(int k, std::string_view amount) {
        const auto line = formats::box_b_line(k);
        formats::put_field(header, line.amount, cp866::encode(amount));
        // The account and the bank are written as running text, the way box B holds them, so
        // generating an order has to split them at their marks as tested above.
        formats::put_field(header, line.account, cp866::encode("Госбюджет р/с 350020000000"));
        formats::put_field(header, line.second_line, cp866::encode("АКБ Банк МФО 300002"));
    }
    std::string reference(int k) {
        auto c = formats::box_c_line(k);
        // Takes 20 characters from the start of the number field, which covers the date after it
        // too. "п/п N 00001 20/03/26" is exactly that long.
        return text(std::span(header).subspan(c.number.offset, 20));
    }
    void answer_copies(std::string_view digits) {
        host.queue_text(cp866::encode(digits));
        host.queue_key(key::Enter);
    }
};

TEST_F(Generation, FourBlankPaymentsMakeNoOrder) {
    answer_copies("2");
    // The result counts orders made, not copies, so two copies of nothing still give 0.
    EXPECT_EQ(generate_orders(host, header), 0);
    EXPECT_TRUE(host.spooled.empty());
    EXPECT_FALSE(host.temp_root().exists("doc\\00001.imp"));
    EXPECT_EQ(reference(1), std::string(20, ' '));
}

TEST_F(Generation, EachPaymentWithAnAmountIsPrintedSavedAndReferredTo) {
    host.clock().set_date(dos::Date{2026, 3, 20});
    fill_line(2, "1500.00");
    fill_line(4, "300.00");
    answer_copies("2");
    EXPECT_EQ(generate_orders(host, header), 2);
    // The copies of one order follow each other: entries 0 and 1 belong to the first order, 2 and
    // 3 to the second.
    ASSERT_EQ(host.spooled.size(), 4u);  // two copies of each
    EXPECT_EQ(host.spooled[0].bytes, host.spooled[1].bytes);
    EXPECT_EQ(host.spooled[0].document, 9);  // filed with their declaration
    EXPECT_EQ(host.spooled[2].document, 9);
    EXPECT_EQ(reference(1), std::string(20, ' '));
    EXPECT_EQ(reference(2), "п/п N 00001 20/03/26");
    EXPECT_EQ(reference(4), "п/п N 00002 20/03/26");

    auto order = load_order(host.dos().files, 1);
    ASSERT_TRUE(order);
    const struct {
        OrderField field;
        std::string value;
    } fields[] = {
        {kOrder.number, "00001"},
        {kOrder.date_in_words, "20 марта 2026"},
        {kOrder.payer, "ООО Импортер"},
        {kOrder.payer_code, "21098765"},
        {kOrder.payer_bank_code, "300001"},
        {kOrder.recipient, "Госбюджет"},
        {kOrder.recipient_account, "350020000000"},
        {kOrder.recipient_bank, "АКБ Банк"},
        {kOrder.recipient_bank_code, "300002"},
        {kOrder.amount, "1500.00"},
        {kOrder.receipt_date, "Предоплата"},
        {kOrder.purpose.line(1), "Оплата таможенной пошлины"},
        {kOrder.purpose.line(2), "согласно декларации N 00009"},
        {kOrder.amount_in_words, "Одна тысяча пятьсот гривен 00 копеек"},
    };
    for (const auto& f : fields) {
        auto value = text(formats::field_bytes(*order, f.field));
        // Cuts the padding off the value. For a field of blanks find_last_not_of returns npos, and
        // adding 1 wraps to 0, which gives an empty text instead of an error.
        EXPECT_EQ(value.substr(0, value.find_last_not_of(' ') + 1), f.value);
    }
    const auto counters = host.temp_root().read("cnf\\number.cnf");
    EXPECT_EQ(std::string(counters.begin(), counters.end()), "0001700002");
}

TEST_F(Generation, DecliningAPrinterThatIsNotReadyStillSavesAndRefers) {
    host.clock().set_date(dos::Date{2026, 3, 20});
    fill_line(1, "10.00");
    // Here 1 means that the printer is not ready, which makes the program ask. Answering no skips
    // the printing alone: the order is still saved, counted and referred to, unlike one the
    // spooler refuses.
    host.printer_ready_answer = 1;
    host.queue_answer(answer::no);
    answer_copies("1");
    EXPECT_EQ(generate_orders(host, header), 1);
    EXPECT_TRUE(host.spooled.empty());
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(host.temp_root().exists("doc\\00001.imp"));
    EXPECT_EQ(reference(1), "п/п N 00001 20/03/26");
}

// Box C refers only to orders that were spooled and saved. A refused copy is said and ends
// the generation (the orders after it would be refused alike); an order whose save fails is
// said and not referred to, and the next one is made.
TEST_F(Generation, BoxCRefersOnlyToOrdersSpooledAndSaved) {
    host.clock().set_date(dos::Date{2026, 3, 20});
    const auto write_error = cp866::encode(" Ошибка записи на диск ");

    // The counter takes its ten bytes, then the disk is full: the order is not saved.
    fill_line(1, "10.00");
    // The ten bytes are the two counters, "0001700001". They use up the limit, so the write that
    // fails is the one for the order itself.
    host.dos().files.limit_writes(10);
    answer_copies("1");
    EXPECT_EQ(generate_orders(host, header), 0);
    host.dos().files.limit_writes(std::nullopt);
    // Printing comes before saving, so the copy is already with the spooler when the save fails.
    // The order is then missing from both the result and box C.
    EXPECT_EQ(host.spooled.size(), 1u);
    EXPECT_EQ(host.messages, std::vector<Bytes>{write_error});
    EXPECT_FALSE(host.temp_root().exists("doc\\00001.imp"));
    EXPECT_EQ(reference(1), std::string(20, ' '));

    // The spooler refuses: said once, the orders after it not made, nothing saved or referred
    // to.
    for (int k = 1; k <= 3; ++k) fill_line(k, "10.00");
    // Without this the message of the first half would still be in the list, and the check for
    // exactly one message could not work.
    host.messages.clear();
    host.spool_answer = kNotFound;
    answer_copies("1");
    EXPECT_EQ(generate_orders(host, header), 0);
    EXPECT_EQ(host.messages, std::vector<Bytes>{write_error});
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(reference(k), std::string(20, ' ')) << k;
    EXPECT_FALSE(host.temp_root().exists("doc\\00002.imp"));
    const auto counters = host.temp_root().read("cnf\\number.cnf");
    EXPECT_EQ(std::string(counters.begin(), counters.end()), "0001700002");
}

TEST(OrderPrint, ARefusedCopyIsSaid) {
    test::PrintRoot root;
    FakeHost& host = root.host;
    OrderRecord order = new_order(12, dos::Date{1996, 1, 5});
    host.spool_answer = kNotFound;
    // Two copies are asked for but there is one message, so printing stops at the first refusal
    // instead of trying the second copy.
    EXPECT_EQ(print_order(host, order, 2), Printed::refused);
    EXPECT_EQ(host.messages, std::vector<Bytes>{cp866::encode(" Ошибка записи на диск ")});
}

TEST(OrderPrint, ALaserPrinterGetsTheFormBeforeEveryCopy) {
    test::PrintRoot root;
    FakeHost& host = root.host;
    root.set_printer(0x04);
    OrderRecord order = new_order(12, dos::Date{1996, 1, 5});
    formats::put_field(order, kOrder.recipient, cp866::encode("Госбюджет"));
    formats::put_field(order, kOrder.amount, cp866::encode("21.01"));
    ASSERT_EQ(print_order(host, order, 2), Printed::spooled);
    // Two jobs per copy, the form file and then the page with the values, which puts the form at 2
    // * copy and the page at 2 * copy + 1.
    ASSERT_EQ(host.spooled.size(), 4u);
    for (std::size_t copy = 0; copy < 2; ++copy) {
        EXPECT_EQ(host.spooled[2 * copy].file, "dat\\down1000.dat");
        const std::string job = cp866::decode(host.spooled[2 * copy + 1].bytes);
        for (std::string_view want :
             {"00012", "5 января 1996", "Госбюджет", "21.01", "Двадцать одна гривна 01 копейка"})
            EXPECT_NE(job.find(want), std::string::npos) << want;
        // An order printed by itself is filed under its own number, 12. Orders generated from a
        // declaration are filed under the declaration's number instead.
        EXPECT_EQ(host.spooled[2 * copy + 1].document, 12);
    }
}

// "Сумма прописью" as the printer puts it on paper, dot-matrix and laser: every word whole on
// the box's two lines, the kopecks there.
TEST(OrderPrint, TheAmountInWordsIsPrintedWholeOverTwoLines) {
    // The amounts test more than length. In 1000001.01 the empty thousands leave no word, and the
    // final 1 needs the singular forms "одна гривна" and "копейка". The kopecks stay in two
    // digits.
    struct Case {
        const char* amount;
        const char* words;
    } cases[] = {
        {"27777.77", "Двадцать семь тысяч семьсот семьдесят семь гривен 77 копеек"},
        {"1000001.01", "Один миллион одна гривна 01 копейка"},
        {"888888888.88",
         "Восемьсот восемьдесят восемь миллионов восемьсот восемьдесят восемь тысяч восемьсот "
         "восемьдесят восемь гривен 88 копеек"},
    };
    for (std::uint8_t printer : {printer_bit::pins24, printer_bit::laser})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.amount) + (printer == printer_bit::laser ? " laser" : ""));
            test::PrintRoot root;
            root.set_printer(printer);
            // The laser form is drawn here and stored on the root before printing, so that the
            // words can be checked against the box lines of the page.
            root.host.temp_root().write(kOrderLaserFormPath, laser_form(order_drawing()));
            OrderRecord order = new_order(12, dos::Date{1996, 1, 5});
            formats::put_field(order, kOrder.amount, cp866::encode(c.amount));
            ASSERT_EQ(print_order(root.host, order, 1), Printed::spooled);
            const auto pages = test::printer_pages(root.host);
            ASSERT_EQ(pages.size(), 1u);
            // The words are gathered from the page next to their label and compared whole, so a
            // word split over two lines or cut off at the edge fails. The page is shown on
            // failure.
            EXPECT_EQ(test::printed_words(pages[0], "Сумма прописью", 1), c.words) << pages[0];
        }
}

TEST(OrderSave, AFailedWriteKeepsTheStoredOrder) {
    FakeHost host;
    OrderRecord first = new_order(5, dos::Date{1996, 1, 5});
    ASSERT_EQ(save_order(host.dos().files, 5, first), dos::error::none);
    const auto stored = host.temp_root().read("doc\\00005.imp");
    // The file on disk is scrambled, so it has to be descrambled before it can be compared with
    // the record.
    EXPECT_EQ(formats::descrambled(stored), Bytes(first.begin(), first.end()));

    OrderRecord second = first;
    formats::put_field(second, kOrder.amount, cp866::encode("99.00"));
    // The disk takes 100 bytes and then no more, so the second save breaks off partway.
    host.dos().files.limit_writes(100);
    EXPECT_NE(save_order(host.dos().files, 5, second), dos::error::none);
    // The old file must keep its exact bytes. A save that emptied or overwrote it before the new
    // contents were complete would lose the stored order here.
    EXPECT_EQ(host.temp_root().read("doc\\00005.imp"), stored);
}

}  // namespace
}  // namespace gtd::output
