// Start-up, start modes and the new-declaration job driven through the program entry.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/declaration_safety_copy.hpp"
#include "programs/declar/declar.hpp"
#include "programs/declar/editor_texts.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// The header a new declaration of type 2 ("ИМ  0 40") gets on the fixture root, built field
// by field from what the settings files hold.
HeaderRecord expected_new_header(char year_digit, std::string_view number) {
    // The record starts out blank, so a field that is missing from the table below is expected to
    // be blank too. A new default in the editor therefore needs its own row here, or the byte
    // comparison in the first test fails.
    HeaderRecord h;
    blank_record(h);
    struct Value {
        HeaderField field;
        Bytes text;
    };
    // The texts pass through cp because the records hold code page bytes rather than the encoding
    // of this source. The year digit is one plain character and is cast directly. Leading blanks
    // count: the sheet number is " 1", not "1".
    const Value values[] = {
        {kHeader.box1_part1, cp("ИМ")},
        {kHeader.box1_part2, cp("0")},
        {kHeader.box1_part3, cp("40")},
        {kHeader.box3_sheets, cp(" 1")},
        {kHeader.box7_code, cp(fixture::customs_office)},
        {kHeader.box7_slash, cp("/")},
        {kHeader.box7_year_digit, Bytes{static_cast<std::uint8_t>(year_digit)}},
        {kHeader.box5_items, cp("1")},
        {kHeader.box9_account_letter, cp("в")},
        {kHeader.box19_container, cp("0")},
        {kHeader.box41_weight_unit, cp("166")},
        {kHeader.national_currency_letters, cp(fixture::currency_letters)},
        {kHeader.box54_place, cp(fixture::place)},
        {kHeader.box54_representative.line(1), cp(fixture::representative[0])},
        {kHeader.box54_representative.line(2), cp(fixture::representative[1])},
        {kHeader.box54_representative.line(3), cp(fixture::representative[2])},
        {kHeader.declaration_number, cp(number)},
        {kHeader.declaration_number_slash, cp("/")},
        {kHeader.declaration_sheet, cp("00001")},
        {kHeader.box14_name.line(1), cp(fixture::declarant[0])},
        {kHeader.box14_name.line(2), cp(fixture::declarant[1])},
        {kHeader.box14_account, cp(fixture::declarant[2])},
        {kHeader.box14_date, cp(fixture::declarant[3])},
        {kHeader.box14_code, cp(fixture::declarant[4])},
        {kHeader.box28_bank_details.line(1), cp(fixture::declarant[5])},
        {kHeader.box28_bank_details.line(2), cp(fixture::declarant[6])},
        {kHeader.box28_bank_details.line(3), cp(fixture::declarant[7])},
        {kHeader.box14_licence_number, cp(fixture::declarant[8])},
        {kHeader.box14_licence_letter, cp(fixture::declarant[9])},
        {kHeader.box14_last_code, cp(fixture::declarant[10])},
    };
    for (const auto& v : values) put_field(h, v.field, v.text);
    // The layout number is one binary byte with the value 39, not the characters "39", so it is
    // assigned directly instead of going through put_field.
    h[kHeader.layout_number.offset] = 39;
    return h;
}

// What opening the form adds on the fixture root (no payment table, no rates): the date of the
// declaration and the field the cursor was on per screen (box 7 on screen 1, the first there
// with the built-in marks).
void add_form_opening(HeaderRecord& h, std::string_view date) {
    put_field(h, kHeader.box54_date, cp(date));
    // One raw byte per screen, six in all: screen 1 gets 5, screens 3 and 5 get 1, the others 0.
    // The copy below checks no length, so the array must not outgrow the field.
    const std::uint8_t fields[] = {5, 0, 1, 0, 1, 0};
    std::copy(std::begin(fields), std::end(fields), h.begin() + kHeader.last_field_numbers.offset);
}

// Exit code of declar in `mode` on the root.
int run(EditorRoot& root, std::uint16_t mode) {
    // The mode has to be on the host before declar_main is called, since it is the host alone that
    // is handed to the program.
    root.host.mode = mode;
    return editor::declar_main(root.host);
}

// Mode 1 with the declaration type of `type_record` chosen, the form left at once and the
// declaration saved.
void save_new_declaration(EditorRoot& root, std::size_t type_record) {
    // The script is queued in the order the job uses it up: the type is chosen first, Esc then
    // leaves the form, and the answer goes to the question whether to save.
    root.host.queue_choice(root.type_record(type_record));
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::yes);
    // A failed ASSERT leaves this helper but not the test that called it, which is why the callers
    // still check that the stored file decodes.
    ASSERT_EQ(run(root, 1), 0);
}

// Covers the whole path of a new declaration on an untouched root: the dictionary shown, the one
// question asked, the bytes stored, the counter afterwards and the absence of the autosave file.
TEST(NewDeclaration, ChosenTypeAndYesStoreTheFirstDeclarationWithEveryDefault) {
    EditorRoot root;
    save_new_declaration(root, 2);

    EXPECT_EQ(root.host.dictionaries_chosen, std::vector<std::string>{"dat\\oldtyp.dat"});
    ASSERT_EQ(root.host.questions.size(), 1u);
    EXPECT_EQ(root.host.questions[0],
              Bytes(editor::text::save_question.begin(), editor::text::save_question.end()));
    EXPECT_TRUE(root.host.messages.empty());

    auto file = root.file("doc\\00001.imd");
    // One header of 2216 bytes followed by one goods item of 1098 bytes, 3314 together, so a
    // second item or trailing bytes would show here.
    ASSERT_EQ(file.size(), 2216u + 1098u);
    auto d = decode_declaration(file);
    ASSERT_TRUE(d);
    EXPECT_TRUE(records_sealed(d->header, d->items));
    auto expected = expected_new_header('6', "00001");  // the fake host's clock is in 1996
    add_form_opening(expected, "15/03/96");
    // The expected header is never sealed, so its last four bytes are left out: 2212 of 2216 are
    // compared. The item below is treated alike, with 1094 of 1098. The seals are covered by
    // records_sealed above.
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 2212, d->header.begin()));
    GoodsItemRecord item;
    blank_record(item);
    // The item number is three characters wide and right-aligned, so item 1 is stored as two
    // blanks and "1".
    put_field(item, kGoodsItem.box32_item_number, cp("  1"));
    EXPECT_TRUE(std::equal(item.begin(), item.begin() + 1094, d->items[0].begin()));

    // The counter holds the next number to use, not the last one used: number 1 has just been
    // taken, so it reads 2.
    EXPECT_EQ(root.counter(), "00002");
    EXPECT_FALSE(root.exists("dat\\avtosave.dat"));
}

TEST(NewDeclaration, TheYearDigitOf2000IsZero) {
    EditorRoot root;
    // The clock has to be set before the run, because the year digit is filled in while the
    // declaration is being made.
    root.host.clock().set_date(dos::Date{2000, 1, 10, 1});
    save_new_declaration(root, 2);
    auto d = decode_declaration(root.file("doc\\00001.imd"));
    ASSERT_TRUE(d);
    // The digit is a character: the last digit of 2000 is stored as '0', not as a byte of value
    // zero, just as 1996 gave '6' above.
    EXPECT_EQ(d->header[kHeader.box7_year_digit.offset], '0');
}

TEST(NewDeclaration, TheCounterNamesTheFileAndSkipsNumbersInUse) {
    EditorRoot root;
    root.set_counter("00041");
    // The contents are no declaration at all, so it is the existence of the file that makes number
    // 41 count as taken. The job moves on to 42 and leaves 43 in the counter.
    root.host.temp_root().write("doc\\00041.imd", "someone else's");
    save_new_declaration(root, 1);
    auto d = decode_declaration(root.file("doc\\00042.imd"));
    ASSERT_TRUE(d);
    // Read at its plain offset, five bytes from 1997 on, so this check does not depend on the
    // field table. The number inside the record has to agree with the file name.
    EXPECT_EQ(std::string(d->header.begin() + 1997, d->header.begin() + 2002), "00042");
    EXPECT_EQ(root.file("doc\\00041.imd"), cp("someone else's"));
    EXPECT_EQ(root.counter(), "00043");
}

TEST(NewDeclaration, EndingWithoutSavingOrCancellingLeavesNothing) {
    for (bool cancel_type : {true, false}) {
        EditorRoot root;
        if (cancel_type) {
            root.host.queue_choice(std::nullopt);
        } else {
            root.host.queue_choice(root.type_record(3));
            // The first Esc brings up the question, whose escape answer returns to the form. The
            // second Esc asks again and is answered no, which makes the two questions counted
            // below.
            root.host.queue_keys({key::Esc, key::Esc});
            root.host.queue_answer(answer::escape);  // back to the form ...
            root.host.queue_answer(answer::no);      // ... and leave without saving
        }
        ASSERT_EQ(run(root, 1), 0);
        EXPECT_EQ(root.host.questions.size(), cancel_type ? 0u : 2u);
        EXPECT_TRUE(std::filesystem::is_empty(root.host.temp_root().at("doc")));
        EXPECT_EQ(root.counter(), "00001");
        // The goods item block (the first one allocated) is free again.
        EXPECT_EQ(root.host.dos().arena.paragraphs(dos::Arena::kFirstSegment), 0);
    }
}

TEST(StartUp, ModesWithoutAJobEndAtOnceShowingNothing) {
    // A mode without a job is not an error: the exit code is 0, unlike the 1 of a failed start-up.
    // 0xFFFF is the largest value the 16-bit mode can have.
    for (std::uint16_t mode : {2, 7, 8, 14, 0xFFFF}) {
        EditorRoot root;
        EXPECT_EQ(run(root, mode), 0) << mode;
        EXPECT_TRUE(root.host.messages.empty()) << mode;
        EXPECT_TRUE(root.host.questions.empty()) << mode;
        EXPECT_TRUE(root.host.opened_windows.empty()) << mode;
        EXPECT_TRUE(root.host.console.empty()) << mode;
        EXPECT_TRUE(root.host.dictionaries_chosen.empty()) << mode;
    }
}

TEST(StartUp, MissingSettingsEndWithOneAndNoMessage) {
    for (std::string_view missing : {"cnf\\system.cnf", "cnf\\dekl.cnf"}) {
        EditorRoot root;
        std::filesystem::remove(root.host.temp_root().at(missing));
        // The choice is queued although it should never be reached. A run that wrongly got past
        // start-up would then have a type to go on with, and the checks below could notice it.
        root.host.queue_choice(root.type_record(1));
        EXPECT_EQ(run(root, 1), 1) << missing;
        EXPECT_TRUE(root.host.messages.empty()) << missing;
        EXPECT_TRUE(root.host.console.empty()) << missing;
        EXPECT_TRUE(root.host.questions.empty()) << missing;
        EXPECT_TRUE(std::filesystem::is_empty(root.host.temp_root().at("doc"))) << missing;
    }
}

TEST(StartUp, TakesCurrencyDateAndTheNotUsedMarker) {
    struct Case {
        std::uint8_t setting4_third_byte, marker;
    } cases[] = {{1, 0xDB}, {0, 0xB0}, {2, 0xB0}};
    // Just the value 1 gives marker 0xDB. Both 0 and 2 give 0xB0, so the byte must be compared
    // with 1 and not merely tested for being nonzero.
    for (const auto& c : cases) {
        EditorRoot root;
        // Index 3 is the fourth setting, as the list counts from zero. It has to be replaced
        // before start_up runs, which derives the marker from it.
        root.host.settings[3] = {0x03, 0x01, c.setting4_third_byte};
        editor::EditorSession session(root.host);
        ASSERT_EQ(editor::start_up(session), 0);
        EXPECT_EQ(session.not_used_marker, c.marker);
        EXPECT_EQ(
            Bytes(session.national_currency_code.begin(), session.national_currency_code.end()),
            cp(fixture::currency_code));
        EXPECT_EQ(session.today.day, 15);
        EXPECT_EQ(session.today.month, 3);
        // The year is kept as a count from 1900, so 1996 on the fake clock becomes 96.
        EXPECT_EQ(session.today.year_since_1900, 96);
    }
}

TEST(StartUp, AHostTooOldEndsWithOne) {
    EditorRoot root;
    root.host.version = 3;
    root.host.queue_choice(root.type_record(1));
    EXPECT_EQ(run(root, 1), 1);
    // The version is checked before the job begins: the queued type choice is not taken and no
    // dictionary is opened.
    EXPECT_TRUE(root.host.dictionaries_chosen.empty());
}

}  // namespace
}  // namespace gtd::test
