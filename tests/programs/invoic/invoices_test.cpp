// Invoices: the image's fixed places, the recalculation, the counter, and the program's jobs
// with a printer that is or is not ready.
#include <gtest/gtest.h>

#include "customs/invoice_vat.hpp"
#include "documents/document_counters.hpp"
#include "formats/invoice_image.hpp"
#include "formats/scramble.hpp"
#include "printing/fixture/print_fixture.hpp"
#include "programs/invoic/invoic.hpp"
#include "programs/invoic/invoice_print.hpp"
#include "support/fake_host.hpp"

namespace gtd::output {
namespace {

using test::Bytes;
using test::FakeHost;

// Decodes CP866 bytes and drops the trailing blanks that pad a field. For an all-blank field
// find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty string.
std::string text(ByteSpan bytes) {
    auto s = cp866::decode(bytes);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(InvoiceImage, TheFormLeavesEveryFieldBlankAndShowsTheRate) {
    const InvoiceImage image = blank_invoice();
    for (const auto& f : kInvoiceScreenFields)
        EXPECT_TRUE(formats::field_is_blank(image, f.field)) << f.field.offset;
    // These are filled by calculation, so a form nobody has typed into must leave them blank too.
    for (auto f : {kInvoice.vat, kInvoice.total, kInvoice.amount_in_words})
        EXPECT_TRUE(formats::field_is_blank(image, f)) << f.offset;
    // The label "В том числе НДС (" is 17 characters long and CP866 takes one byte for each, so
    // the slice starts at the label; the other 4 of its 21 bytes are "20%)".
    EXPECT_EQ(text(std::span(image).subspan(kInvoice.vat_rate.offset - 17, 21)),
              "В том числе НДС (20%)");
    EXPECT_EQ(text(std::span(image).subspan(300, 1)), "-");
    EXPECT_EQ(text(std::span(image).subspan(303, 1)), "-");
    // ESC 3 takes a line spacing as its next byte. Only the command bytes are checked here; the
    // spacings in bytes 2 and 1738 are checked on the printed copy. The form feed at 1735 ends the
    // page before the second spacing is set.
    EXPECT_EQ((Bytes{image[0], image[1], image[1735], image[1736], image[1737]}),
              (Bytes{0x1B, '3', 0x0C, 0x1B, '3'}));
}

TEST(InvoiceImage, TenAtTwoFiftyIsTwentyFiveWithVatInside) {
    const struct {
        std::string quantity, price, sum;
        std::string want_sum, want_vat;
    } cases[] = {
        {"10", "2.50", "", "25.00", "4.16"},
        {"3", "100", "", "300.00", "50.00"},
        {"", "", "120.00", "120.00", "20.00"},  // a sum typed alone stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity + " x " + c.price);
        InvoiceImage image = new_invoice(1, dos::Date{2026, 1, 15});
        formats::put_field(image, kInvoice.quantity, cp866::encode(c.quantity));
        formats::put_field(image, kInvoice.price, cp866::encode(c.price));
        formats::put_field(image, kInvoice.sum, cp866::encode(c.sum));
        // Sum, total and VAT are worked out here from the fields written above. With quantity and
        // price blank there is no product to store, and the typed sum has to survive rather than
        // become zero.
        recalculate_invoice(image);
        EXPECT_EQ(text(formats::field_bytes(image, kInvoice.sum)), c.want_sum);
        EXPECT_EQ(text(formats::field_bytes(image, kInvoice.total)), c.want_sum);
        EXPECT_EQ(text(formats::field_bytes(image, kInvoice.vat)), c.want_vat);
    }
}

// The file is a row of five-digit counters without separators, and the invoice counter is the
// fourth. The number stored is the one handed out, and the file then holds the next: 00041 gives
// 41 and leaves 00042. With only 00017 and 00003 present, both stay, the third is filled in as
// 00001 and the fourth counts from 1, leaving 00002.
TEST(InvoiceCounter, MissingCountersCountFromOneAndTheRestIsKept) {
    const struct {
        std::string stored;
        std::uint16_t invoice;
        std::string after;
    } cases[] = {
        {"", 1, "00001000010000100002"},
        {"0001700003", 1, "00017000030000100002"},
        {"00017000030000100041", 41, "00017000030000100042"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        FakeHost host;
        // The empty case writes no file at all, so it tests a missing file, not one of zero
        // length.
        if (!c.stored.empty()) host.temp_root().write("cnf\\number.cnf", c.stored);
        auto taken = take_invoice_number(host);
        ASSERT_TRUE(taken.ok());
        EXPECT_EQ(taken.value, c.invoice);
        const auto after = host.temp_root().read("cnf\\number.cnf");
        EXPECT_EQ(std::string(after.begin(), after.end()), c.after);
    }
}

struct Invoic : testing::Test {
    FakeHost host;
    // The fourth counter is 7, so the first new invoice in these tests gets number 7 and the file
    // doc\00007.imn.
    void SetUp() override { host.temp_root().write("cnf\\number.cnf", "00001000010000100007"); }
    // A new invoice with 10 at 2.50 typed, then the keys given.
    void type_new_invoice(std::initializer_list<key::Code> keys) {
        host.mode = 0;
        // The hook writes the value straight into the buffer of the field being edited, in place
        // of typed characters. It returns no ending of its own, so the queued keys still move
        // through the form.
        host.on_edit_field = [this](const FieldEdit& f) -> std::optional<FieldEditEnd> {
            auto put = [&](InvoiceField field, std::string_view value) {
                // A column identifies a field only within one row, hence the row test below. The
                // buffer is blanked first so that no characters of a longer old value remain
                // behind the new one.
                if (f.text.data() != nullptr && f.column == column_of(field)) {
                    auto bytes = cp866::encode(value);
                    std::fill(f.text.begin(), f.text.end(), ' ');
                    std::copy(bytes.begin(), bytes.end(), f.text.begin());
                }
            };
            if (f.row == 21) {
                put(kInvoice.price, "2.50");
                put(kInvoice.quantity, "10");
            }
            return std::nullopt;
        };
        for (int i = 0; i < 17; ++i) host.queue_key(key::Tab);  // through price and quantity
        host.queue_keys(keys);
    }
    // Finds the field's screen column by its offset in the image; 0 means that the field is not in
    // the screen table.
    static std::uint8_t column_of(InvoiceField f) {
        for (const auto& s : kInvoiceScreenFields)
            if (s.field.offset == f.offset) return s.column;
        return 0;
    }
};

TEST_F(Invoic, F5PrintsTheImageWithItsSpacingAndF10StoresIt) {
    type_new_invoice({key::F5, key::F10});
    EXPECT_EQ(invoic_main(host), 0);
    ASSERT_EQ(host.spooled.size(), 1u);
    const Bytes& printed = host.spooled[0].bytes;
    // This must hold before the fixed indexes and the copy into the fixed-size InvoiceImage below,
    // which could otherwise run past the end.
    ASSERT_EQ(printed.size(), kInvoiceSize);
    EXPECT_EQ(host.spooled[0].document, 7);
    EXPECT_EQ(printed[2], 36);  // 9-pin: one sixth of an inch in 216ths
    // 24/216 is one ninth of an inch, the spacing set after the form feed.
    EXPECT_EQ(printed[1738], 24);
    InvoiceImage image;
    std::copy(printed.begin(), printed.end(), image.begin());
    EXPECT_EQ(text(formats::field_bytes(image, kInvoice.number)), "00007");
    EXPECT_EQ(text(formats::field_bytes(image, kInvoice.sum)), "25.00");
    EXPECT_EQ(text(formats::field_bytes(image, kInvoice.vat)), "4.16");
    EXPECT_EQ(text(formats::field_bytes(image, kInvoice.amount_in_words)),
              "Двадцать пять гривен 00 копеек");
    // The stored file is the printed image scrambled, spacing bytes included, so descrambling it
    // must give the same bytes.
    EXPECT_EQ(formats::descrambled(host.temp_root().read("doc\\00007.imn")), printed);

    // Read back as a printer would put it on paper.
    const auto pages = test::spooled_pages(host);
    ASSERT_EQ(pages.size(), 1u);
    // Only price and quantity were typed: the number, the date and the 1 in its own column have to
    // come from the program.
    for (std::string_view want :
         {"N 00007", "от  15-03-96", "│1│", "│10    │2.50      │25.00", "НДС (20%)", "4.16",
          "Итого на сумму    Двадцать пять гривен 00 копеек"})
        EXPECT_NE(pages[0].find(want), std::string::npos) << want << "\n" << pages[0];
}

TEST_F(Invoic, F5WithThePrinterNotReadyDoesNothingAndAsksNothing) {
    // The answer 1 stands for a printer that is not ready. F5 must then leave the form usable, as
    // the F10 after it still has to store the invoice.
    host.printer_ready_answer = 1;
    type_new_invoice({key::F5, key::F10});
    EXPECT_EQ(invoic_main(host), 0);
    EXPECT_TRUE(host.spooled.empty());
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.temp_root().exists("doc\\00007.imn"));
}

TEST_F(Invoic, ALaserPrinterGetsTheFormAndThenTheFields) {
    host.printer_block_bytes[0] = 0x04;
    InvoiceImage image = new_invoice(3, dos::Date{2026, 1, 15});
    formats::put_field(image, kInvoice.payer_1, cp866::encode("ООО Покупатель"));
    formats::put_field(image, kInvoice.sum, cp866::encode("25.00"));
    recalculate_invoice(image);
    // A laser print is two jobs and their order matters: the form from its file first, then the
    // field texts, which are read back from the second job.
    ASSERT_EQ(print_invoice(host, image), Printed::spooled);
    ASSERT_EQ(host.spooled.size(), 2u);
    EXPECT_EQ(host.spooled[0].file, "dat\\down1002.dat");
    const std::string job = cp866::decode(host.spooled[1].bytes);
    for (std::string_view want : {"00003", "15-01-26", "ООО Покупатель", "4.16", "Двадцать пять"})
        EXPECT_NE(job.find(want), std::string::npos) << want;
}

// The one line of words after "Итого на сумму" as the printer puts it on paper: full words
// where they fit, else "грн." and "коп.", else the hryvnias in figures; never a word cut.
TEST_F(Invoic, TheAmountInWordsIsPrintedWholeOnItsLine) {
    // The line takes 55 characters but not 59. 27777.77 would need 59 with "гривен 77 копеек" and
    // needs 55 with the short forms, so it is abbreviated. 777777.77 would need 64 even with the
    // short forms, so its hryvnias go in figures. 1000001.01 needs 35 and stays in full.
    struct Case {
        const char* total;
        const char* words;
    } cases[] = {
        {"1000001.01", "Один миллион одна гривна 01 копейка"},
        {"27777.77", "Двадцать семь тысяч семьсот семьдесят семь грн. 77 коп."},
        {"777777.77", "777777 грн. 77 коп."},
    };
    for (std::uint8_t printer : {std::uint8_t{0}, std::uint8_t{0x04}})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.total) + (printer ? " laser" : ""));
            // A fresh root for each case keeps earlier jobs out of the single page expected below.
            test::PrintRoot root;
            root.set_printer(printer);
            root.host.temp_root().write(kInvoiceLaserFormPath, laser_form(invoice_drawing()));
            InvoiceImage image = new_invoice(3, dos::Date{2026, 1, 15});
            // The total is set directly and recalculate_invoice is not called, so print_invoice
            // has to make the words from the total itself.
            formats::put_field(image, kInvoice.total, cp866::encode(c.total));
            ASSERT_EQ(print_invoice(root.host, image), Printed::spooled);
            const auto pages = test::printer_pages(root.host);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(test::printed_words(pages[0], "Итого на сумму", 0), c.words) << pages[0];
        }
}

// Start mode 3 on either printer: a job the spooler refuses is said.
TEST_F(Invoic, ARefusedPrintIsSaid) {
    for (std::uint8_t block : {0x00, 0x04}) {
        SCOPED_TRACE(block);
        // Messages add up on the shared host; without this the second printer would find two
        // instead of one.
        host.messages.clear();
        host.printer_block_bytes[0] = block;
        host.spool_answer = kNotFound;
        InvoiceImage image = new_invoice(3, dos::Date{2026, 1, 15});
        EXPECT_EQ(print_invoice(host, image), Printed::refused);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(cp866::decode(host.messages[0]), " Ошибка записи на диск ");
    }
}

TEST_F(Invoic, AFailedSaveSaysSoKeepsTheStoredInvoiceAndStaysInTheForm) {
    // Stored before the write limit applies, so that there is an intact copy for the failed save
    // to leave alone.
    ASSERT_EQ(save_invoice(host.dos().files, 7, new_invoice(7, dos::Date{2026, 1, 15})),
              dos::error::none);
    const auto stored = host.temp_root().read("doc\\00007.imn");
    host.mode = 1;
    host.queue_keys({key::Enter, key::F10, key::Esc});  // chosen, F10 fails, Esc
    host.queue_answer(answer::no);                      // leave without saving
    host.on_edit_field = [this](const FieldEdit&) -> std::optional<FieldEditEnd> {
        host.dos().files.limit_writes(0);  // the disk is full by the time the form is open
        return std::nullopt;
    };
    EXPECT_EQ(invoic_main(host), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(cp866::decode(host.messages[0]), " Ошибка записи на диск ");
    EXPECT_EQ(host.questions.size(), 1u);  // Esc asked, so F10 had not left the form
    EXPECT_EQ(host.temp_root().read("doc\\00007.imn"), stored);
}

TEST_F(Invoic, OtherStartModesEndAtOnce) {
    host.mode = 7;
    // No key is queued, so the program must return without waiting for one.
    EXPECT_EQ(invoic_main(host), 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.window_depth(), 0);
}

TEST_F(Invoic, ChoosingWithoutInvoicesSaysSo) {
    // Mode 1 picks among stored invoices. SetUp writes only the counter file, so there is nothing
    // to pick and the program ends after the message, still with exit code 0.
    host.mode = 1;
    EXPECT_EQ(invoic_main(host), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(cp866::decode(host.messages[0]), " На диске нет ни одной накладной ");
}

}  // namespace
}  // namespace gtd::output
