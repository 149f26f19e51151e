// The declaration check: the boxes each class requires, the messages and their numbers, the
// comparisons of the goods items with the header, Esc after an item, and start mode 4.
#include "customs/declaration_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.hpp"
#include "open_root.hpp"
#include "programs/declar/declaration_check_window.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// What the check wrote, line by line; Esc after the item numbers listed.
struct Recorded final : editor::CheckReport {
    std::vector<std::string> lines;  // "!" in front of an error
    // A stop_after of 0 never stops the check, because items_seen is already 1 at the first
    // comparison.
    std::size_t items_seen = 0, stop_after = 0;
    void error(ByteSpan text) override { lines.push_back("!" + cp866::decode(text)); }
    void new_line() override { lines.emplace_back(); }
    // False asks the check to stop. With stop_after = 2 the first item gives 1 != 2 and goes on,
    // the second gives 2 != 2 and ends it.
    bool next_item() override { return ++items_seen != stop_after; }
    void closing(ByteSpan text) override { lines.push_back(cp866::decode(text)); }
    // Gives the error messages alone, in order and without the "!" mark. Blank lines and the
    // closing message are left out, and the empty test comes first so that l[0] is a real
    // character.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (!l.empty() && l[0] == '!') out.push_back(l.substr(1));
        return out;
    }
};

// This is a field of the header, although the check reports it together with the goods boxes of an
// item.
const auto kProcedure = kHeader.box37_procedure;

// Every checked field filled; item k's invoice value 100.00 and 2 packages, the header
// agreeing with n items.
Declaration complete(std::size_t n, std::uint8_t type_class) {
    Declaration d;
    blank_record(d.header);
    d.items.resize(n);
    // Set after blank_record, which would otherwise wipe the class that selects the required
    // boxes.
    d.header[kHeader.type_class.offset] = type_class;
    // Each field is filled with the digit 1 over its full width. That is enough for boxes tested
    // only for being filled: box 5 does not have to agree with the number of items.
    for (auto f : {kHeader.box2_name,
                   kHeader.box5_items,
                   kHeader.box7_code,
                   kHeader.box8_name,
                   kHeader.box9_name,
                   kHeader.box10_country,
                   kHeader.box11_country_code,
                   kHeader.box15_country_code,
                   kHeader.box17_country_code,
                   kHeader.box18_transport,
                   kHeader.box19_container,
                   kHeader.box20_terms_code,
                   kHeader.box21_transport,
                   kHeader.box22_currency_code,
                   kHeader.box23_contract_rate,
                   kHeader.box24_transaction,
                   kHeader.box25_border_transport,
                   kHeader.box26_inland_transport,
                   kHeader.box29_office_code,
                   kProcedure,
                   payment_line_parts(kHeader.box47a_line1).kind,
                   kHeader.box49_warehouse,
                   kHeader.box50_principal,
                   kHeader.box53_destination_office,
                   kHeader.box54_representative})
        put_field(d.header, f, cp(std::string(f.width, '1')));
    // These two header totals are compared with the sums over the items. For n = 3 they are 300.00
    // and 6, against three items of 100.00 and 2 packages each. Tests that change an item's value
    // or packages must change them too.
    put_field(d.header, kHeader.box22_contract_value, cp(std::to_string(100 * n) + ".00"));
    put_field(d.header, kHeader.box6_packages, cp(std::to_string(2 * n)));
    for (auto& item : d.items) {
        blank_record(item);
        for (auto f :
             {kGoodsItem.box31_description, kGoodsItem.box33_code, kGoodsItem.box34_country_code,
              kGoodsItem.box35_gross_weight, kGoodsItem.box36_preference,
              kGoodsItem.box36_vat_preference, kGoodsItem.box38_net_weight, kGoodsItem.box39_quota,
              kGoodsItem.box40_previous_document, kGoodsItem.box41_unit_code,
              kGoodsItem.box44_documents})
            put_field(item, f, cp(std::string(f.width, '1')));
        put_field(item, kGoodsItem.box42_invoice_value, cp("100.00"));
        put_field(item, kGoodsItem.box31_packages, cp("2"));
    }
    return d;
}

std::vector<std::string> errors_of(const Declaration& d) {
    // stop_after stays 0 here, so the check runs through all items to its end.
    Recorded r;
    editor::check_declaration(d.header, d.items, r);
    return r.errors();
}

TEST(DeclarationCheck, ACompleteDeclarationReportsNoErrors) {
    // Classes 1 to 11 are those with required boxes; 0 and 12 are tried in the next test.
    for (std::uint8_t type_class = 1; type_class <= 11; ++type_class) {
        const auto d = complete(3, type_class);
        Recorded r;
        EXPECT_EQ(editor::check_declaration(d.header, d.items, r), 0u);
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was written.
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines.back(), " Процедура проверки обнаружила 00000 ошибок");
        // a line before each item's goods boxes and one before the last header boxes
        EXPECT_EQ(r.lines.size(), 3u + 1u + 1u);
    }
}

// One field is emptied per row in an otherwise complete declaration, so the errors are either that
// single message or none. The same box may be required by one class and not by another: box 24 is
// missed in class 1 but not in class 11. The box number is padded with a blank to two characters,
// as in "графе  2".
TEST(DeclarationCheck, RequiredBoxesFollowTheClass) {
    struct Row {
        std::uint8_t type_class;
        HeaderField emptied;
        bool reported;
        const char* message;
    } rows[] = {
        {11, kHeader.box24_transaction, false, ""},
        {1, kHeader.box24_transaction, true, " Отсутствует информация в графе 24"},
        {1, kHeader.box10_country, false, ""},
        {10, kHeader.box10_country, false, ""},
        {6, kHeader.box15_country_code, true, " Отсутствует информация в графе 15"},
        {1, kHeader.box2_name, true, " Отсутствует информация в графе  2"},
        {6, payment_line_parts(kHeader.box47a_line1).kind, false, ""},
        {7, payment_line_parts(kHeader.box47a_line1).kind, true,
         " Отсутствует информация в графе 47"},
        {11, kHeader.box50_principal, true, " Отсутствует информация в графе 50"},
        {12, kHeader.box2_name, false, ""},  // no such class: no box required
        {0, kHeader.box2_name, false, ""},
    };
    for (const auto& r : rows) {
        auto d = complete(1, r.type_class);
        blank_field(d.header, r.emptied);
        const auto errors = errors_of(d);
        // The text streamed after EXPECT_TRUE is evaluated only when it fails, so errors.front()
        // is not reached with an empty vector.
        if (r.reported)
            EXPECT_EQ(errors, std::vector<std::string>{r.message}) << int(r.type_class);
        else
            EXPECT_TRUE(errors.empty()) << int(r.type_class) << " " << errors.front();
    }
}

TEST(DeclarationCheck, GoodsBoxesAreReportedPerItemWithItsNumber) {
    auto d = complete(3, 7);
    // Index 1 is the item shown as 02: the messages count from 1 and pad the item number with a
    // zero.
    blank_field(d.items[1], kGoodsItem.box33_code);
    blank_field(d.items[2], kGoodsItem.box33_code);
    blank_field(d.items[2], kGoodsItem.box39_quota);  // class 7 does not require box 39
    EXPECT_EQ(errors_of(d), (std::vector<std::string>{" В окне товара 02 не заполнена графа 33",
                                                      " В окне товара 03 не заполнена графа 33"}));
}

// Some boxes are judged by several fields but give one message. A missing contract value of box 22
// is reported as box 23, and with the rate missing as well there is still a single line. Box 44
// works the other way round: one character anywhere in it makes the box filled.
TEST(DeclarationCheck, BoxesTestedByMoreThanOneField) {
    struct Row {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*empty)(Declaration&);
        std::vector<std::string> errors;
    } rows[] = {
        {"rate filled, no contract value",
         [](Declaration& d) { blank_field(d.header, kHeader.box22_contract_value); },
         {" Отсутствует информация в графе 23"}},
        {"no rate: one message",
         [](Declaration& d) {
             blank_field(d.header, kHeader.box23_contract_rate);
             blank_field(d.header, kHeader.box22_contract_value);
         },
         {" Отсутствует информация в графе 23"}},
        {"no rate, a value",
         [](Declaration& d) { blank_field(d.header, kHeader.box23_contract_rate); },
         {" Отсутствует информация в графе 23"}},
        {"box 36 second part",
         [](Declaration& d) { blank_field(d.items[0], kGoodsItem.box36_vat_preference); },
         {" В окне товара 01 не заполнена графа 36"}},
        {"box 37 third part, once",
         [](Declaration& d) { blank_field(d.header, kProcedure.line(3)); },
         {" В окне товара 01 не заполнена графа 37"}},
        {"box 44 with one character",
         [](Declaration& d) {
             blank_field(d.items[0], kGoodsItem.box44_documents);
             // Position 200 lies well inside the 352 characters of the box, so a check that looked
             // only at its beginning would miss the character.
             d.items[0][kGoodsItem.box44_documents.offset + 200] = 'x';
         },
         {}},
        {"box 44 all blank",
         [](Declaration& d) { blank_field(d.items[0], kGoodsItem.box44_documents); },
         {" В окне товара 01 не заполнена графа 44"}},
    };
    for (const auto& r : rows) {
        // Every row starts from a new complete declaration, so what one row empties cannot show up
        // in the next.
        auto d = complete(1, 7);
        r.empty(d);
        EXPECT_EQ(errors_of(d), r.errors) << r.what;
    }
}

// Two items add up to 200.00 and 4 packages, while the header says 250.00 and 5, which gives two
// errors.
TEST(DeclarationCheck, ComparisonsOnlyWithoutMissingBoxes) {
    auto d = complete(2, 7);
    put_field(d.header, kHeader.box22_contract_value, cp("250.00"));
    put_field(d.header, kHeader.box6_packages, cp("5"));
    Recorded r;
    EXPECT_EQ(editor::check_declaration(d.header, d.items, r), 2u);
    EXPECT_EQ(r.errors(), (std::vector<std::string>{" Несовпадение фактурной стоимости",
                                                    " Несовпадение количества мест"}));
    EXPECT_EQ(r.lines.back(), " Процедура проверки обнаружила 00002 ошибок");

    // The header still disagrees with the items, but one missing box is enough to leave both
    // comparisons out.
    blank_field(d.header, kHeader.box54_representative);
    EXPECT_EQ(errors_of(d), std::vector<std::string>{" Отсутствует информация в графе 54"});
}

TEST(DeclarationCheck, EscAfterAnItemEndsWithoutTheClosingMessage) {
    auto d = complete(3, 7);
    blank_field(d.items[0], kGoodsItem.box33_code);
    blank_field(d.items[1], kGoodsItem.box33_code);
    Recorded r;
    // The check ends after the first item, so the empty box 33 of item 02 is not reported and no
    // count is returned. The blank line comes before the item's own error, which is why it stands
    // first in the expected lines.
    r.stop_after = 1;
    EXPECT_EQ(editor::check_declaration(d.header, d.items, r), std::nullopt);
    EXPECT_EQ(r.items_seen, 1u);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"", "! В окне товара 01 не заполнена графа 33"}));
}

// The 80 by 25 screen as UTF-8, one line per row, so that it can be searched for the Russian
// messages. Only characters are taken, so two screens that differ just in colour compare as equal.
std::string screen_text(FakeHost& host) {
    std::string all;
    for (int row = 0; row < 25; ++row) {
        // A row is gathered as CP866 bytes first and decoded as a whole.
        Bytes line;
        for (int c = 0; c < 80; ++c) line.push_back(host.video().at(c, row).ch);
        all += cp866::decode(line) + "\n";
    }
    return all;
}

TEST(DeclarationCheckWindow, AKeyAfterEveryItemAndTheClosingMessageInTheWindow) {
    EditorRoot root;
    auto d = complete(2, 7);
    blank_field(d.items[1], kGoodsItem.box33_code);
    const std::string before = screen_text(root.host);
    std::vector<std::string> seen;
    // The screen is recorded at every key read, so seen[0] and seen[1] show the window after items
    // 1 and 2, and seen[2] shows it with the closing message.
    root.host.on_read_key = [&] { seen.push_back(screen_text(root.host)); };
    // One key more than the window should take. The one left over proves that it did not wait a
    // fourth time.
    root.host.queue_keys({key::Enter, key::Enter, key::Enter, key::Enter});
    editor::show_declaration_check(root.host, d.header, d.items);
    // The hook has to go before the next read, which would otherwise risk adding a fourth screen
    // to seen.
    root.host.on_read_key = nullptr;
    EXPECT_EQ(root.host.read_key(false), key::Enter);  // three keys taken: two items, the end
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].find("графа 33"), std::string::npos);
    EXPECT_NE(seen[1].find("В окне товара 02 не заполнена графа 33"), std::string::npos);
    EXPECT_NE(seen[2].find("Процедура проверки обнаружила 00001 ошибок"), std::string::npos);
    EXPECT_EQ(screen_text(root.host), before);  // the window is gone
}

TEST(DeclarationCheckWindow, EscAfterTheFirstItemClosesAtOnce) {
    EditorRoot root;
    auto d = complete(2, 7);
    int keys = 0;
    root.host.on_read_key = [&] { ++keys; };
    root.host.queue_keys({key::Esc, key::Enter});
    editor::show_declaration_check(root.host, d.header, d.items);
    // Checked before the read below, because the hook is still set and that read could be counted
    // as well.
    EXPECT_EQ(keys, 1);
    // Enter is still queued, so Esc alone closed the window, with no wait at the second item or at
    // a closing message.
    EXPECT_EQ(root.host.read_key(false), key::Enter);
}

TEST(DeclarationCheckJob, StartMode4ChecksAStoredDeclarationAndReleasesIt) {
    OpenRoot root(7);
    root.store(7, 2);
    const Bytes stored = root.file("doc\\00007.imd");
    editor::EditorSession session(root.host);
    std::string closing;
    // Two keys for the two items and one for the closing message.
    root.host.queue_keys({key::Enter, key::Enter, key::Enter});
    // Each key read overwrites the text, so what remains is the screen at the last one, with the
    // closing message on it.
    root.host.on_read_key = [&] { closing = screen_text(root.host); };
    // The exit code is 0 even though the check finds two errors: it tells that the job ran, not
    // what it found.
    EXPECT_EQ(editor::check_declaration_job(session), 0);
    EXPECT_EQ(root.seen.title,
              Bytes(editor::kCheckDeclarationTitle.begin(), editor::kCheckDeclarationTitle.end()));
    // The sealed test declaration has no class of the table: only the comparisons speak.
    EXPECT_NE(closing.find("Несовпадение фактурной стоимости"), std::string::npos);
    // The two errors are the invoice value and the number of packages. An unknown class requires
    // no box, so no missing box holds the comparisons back.
    EXPECT_NE(closing.find("обнаружила 00002 ошибок"), std::string::npos);
    EXPECT_EQ(session.declaration.items.count(), 0);
    EXPECT_EQ(root.file("doc\\00007.imd"), stored);
}

}  // namespace
}  // namespace gtd::test
