// Leave actions of the form fields that stand on their own: enterprise codes, dates, the
// registration number, box 4, box 18 into box 21, box 19 and box 44 line prefixes.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_fields.hpp"
#include "programs/declar/leave_actions.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using formats::RecordKind;

// The first descriptor of any screen over a record offset.
const editor::FormField& field_over(formats::RecordKind record, std::uint16_t offset) {
    // The search runs from screen 1 upwards and the first match wins, so an offset laid on two
    // screens yields the one on the lower screen. The reference returned points into the table
    // that form_fields hands out and is good only as long as that table lives.
    for (int s = 1; s <= formats::kScreenCount; ++s)
        for (const auto& f : editor::form_fields(s))
            if (f.record == record && f.offset == offset) return f;
    // An offset without a field ends the test here, before a leave action could run on some other
    // field.
    throw std::logic_error("no field over that offset");
}

// Members are built in the order they stand: the session takes the root's host and the form takes
// the session. Changing their order would hand a constructor an object not yet built.
struct LeaveTest : testing::Test {
    void SetUp() override { prepare(session, root); }
    // Runs just the leave action, with no typing and no cursor movement, so a test has to put the
    // field's bytes into the record first.
    void leave(formats::RecordKind record, std::uint16_t offset) {
        editor::run_leave_action(form, field_over(record, offset));
    }
    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

// Which part is left decides what is checked. "15 13 96" left at the day keeps its text, since 15
// is a possible day, and gets no slashes; left at the month the same text is blanked whole. "05 03
// " left at the month already gets both slashes although the year is blank.
TEST_F(LeaveTest, DatesAreBlankedWholeOrGetTheirSlashes) {
    // Leaving the day part checks the day, the month part the month, the year part (the last
    // one typed) the whole date; a blank part is not yet typed.
    enum Part : std::uint16_t { day = 0, month = 3, year = 6 };
    // The text is the whole eight characters of the date: day in 0 and 1, month in 3 and 4, year
    // in 6 and 7. Places 2 and 5 take the slashes. One digit followed by a space is a valid part,
    // as "5  1  96" shows.
    struct Case {
        std::string_view typed;
        Part part;
        std::string_view after;
    } cases[] = {
        {"15 03 96", day, "15/03/96"},   {"31 12 99", month, "31/12/99"},
        {"5  1  96", year, "5 /1 /96"},  {"32 03 96", day, "        "},
        {"15 13 96", month, "        "}, {"00 03 96", year, "        "},
        {"15 00 96", year, "        "},  {"        ", year, "        "},
        {"1. 03 96", day, "        "},   {"05      ", day, "05      "},
        {"05 03   ", month, "05/03/  "}, {"   03 96", year, "   03 96"},
        {"32      ", day, "        "},   {"   13   ", month, "        "},
        {"32 03 96", month, "32 03 96"},  // the day is checked as its part is left
        {"15 13 96", day, "15 13 96"},
    };
    const auto date = kHeader.box20_date;
    for (const auto& c : cases) {
        // The action rewrites the field, so each case puts all eight characters again.
        put_field(session.declaration.header, date, cp(c.typed));
        // The screen has a field of its own for each part, found by the date's offset plus 0, 3 or
        // 6, while the header keeps one date.
        leave(formats::RecordKind::header, static_cast<std::uint16_t>(date.offset + c.part));
        EXPECT_EQ(field_text(session.declaration.header, date), cp(c.after))
            << c.typed << " " << c.part;
    }
    // The dates of box 44 lie in the goods item record and follow the same rule: day 40 blanks all
    // eight characters.
    put_field(session.declaration.work_item, box44_line(2).date, cp("40 01 96"));
    leave(formats::RecordKind::goods_item, box44_line(2).date.offset);
    EXPECT_EQ(field_text(session.declaration.work_item, box44_line(2).date), cp("        "));
}

// A blank code passes, since the box may stay empty, but a space inside or behind the digits makes
// the code wrong. 12345678 fits the OKPO check rule: its first seven digits weighted 1 to 7 sum to
// 140, which leaves 8 when divided by 11, the last digit. 12345670 ends in 0 and is reported.
TEST_F(LeaveTest, AWrongEnterpriseCodeIsReported) {
    struct Case {
        std::string_view code;
        bool wrong;
    } cases[] = {{"        ", false},
                 {"12345678", false},
                 {"12345670", true},
                 {"1234567 ", true},
                 {"12 45674", true}};
    for (const auto& c : cases) {
        // The host gathers messages over the whole test; without the clearing the count below
        // would take in those of earlier cases.
        root.host.messages.clear();
        put_field(session.declaration.header, kHeader.box9_code, cp(c.code));
        leave(formats::RecordKind::header, kHeader.box9_code.offset);
        // An assertion that stops the test, because messages[0] is read next and must exist.
        ASSERT_EQ(root.host.messages.size(), c.wrong ? 1u : 0u) << c.code;
        if (c.wrong) {
            EXPECT_EQ(root.host.messages[0], Bytes(editor::kWrongEnterpriseCode.begin(),
                                                   editor::kWrongEnterpriseCode.end()));
        }
    }
}

// The number is formatted in its edit field whether or not a party is named. The copy goes to box
// 2's registration when box 2 has a code, otherwise to box 8's when that one has, otherwise
// nowhere. An empty number stays empty and gets no separators.
TEST_F(LeaveTest, TheRegistrationNumberGoesToTheSenderOrElseTheRecipient) {
    const auto reg = kHeader.registration_edit;
    struct Case {
        std::string_view box2, box8, typed, after;
        bool to_sender, to_recipient;
    } cases[] = {
        {"12345674", "", "12 3456 1234567815 03 96", "12-3456/1234567815/03/96", true, false},
        // a wrong date is blanked, the separators stay with the number
        {"", "12345674", "12 3456 1234567845 03 96", "12-3456/12345678  /  /  ", false, true},
        {"", "", "12 3456 1234567815 03 96", "12-3456/1234567815/03/96", false, false},
        {"12345674", "", "", "", true, false},
    };
    for (const auto& c : cases) {
        // Both targets are emptied first, so that a number copied in an earlier case is not taken
        // for this one's.
        blank_field(session.declaration.header, kHeader.box2_registration);
        blank_field(session.declaration.header, kHeader.box8_registration);
        put_field(session.declaration.header, kHeader.box2_code, cp(c.box2));
        put_field(session.declaration.header, kHeader.box8_code, cp(c.box8));
        // The parts as the six fields hold them, separators not yet written.
        auto typed = cp(c.typed, reg.width);
        put_field(session.declaration.header, reg, typed);
        // One leave does the whole work: separators at places 2, 7, 18 and 21, the check of the
        // date in the last eight places, then the copy. In the second case day 45 blanks the
        // date's digits but leaves its slashes.
        leave(formats::RecordKind::header, 347);
        const auto after = cp(c.after, reg.width);
        EXPECT_EQ(field_text(session.declaration.header, reg), after) << c.typed;
        EXPECT_EQ(field_text(session.declaration.header, kHeader.box2_registration),
                  c.to_sender ? after : cp("", 24))
            << c.typed;
        EXPECT_EQ(field_text(session.declaration.header, kHeader.box8_registration),
                  c.to_recipient ? after : cp("", 24))
            << c.typed;
    }
}

// The steps share one declaration and build on each other: box 21 filled by the first leave of box
// 18 is what the second leave must respect.
TEST_F(LeaveTest, Box4Box18AndBox44ChangeTheirNeighbours) {
    put_field(session.declaration.work_item, kGoodsItem.box33_code, cp("12.34.56.789"));
    leave(formats::RecordKind::header, kHeader.box4_specifications.offset);  // blank: nothing
    EXPECT_EQ(field_text(session.declaration.work_item, kGoodsItem.box33_code), cp("12.34.56.789"));
    // A filled box 4 replaces the commodity code by twelve zeros, dots included, and sets the
    // loaded code alike so that the two stay equal.
    put_field(session.declaration.header, kHeader.box4_specifications, cp("2"));
    leave(formats::RecordKind::header, kHeader.box4_specifications.offset);
    EXPECT_EQ(field_text(session.declaration.work_item, kGoodsItem.box33_code), cp("000000000000"));
    EXPECT_EQ(field_text(session.declaration.work_item, kGoodsItem.box33_code_loaded),
              cp("000000000000"));

    put_field(session.declaration.header, kHeader.box18_transport, cp("Вагон 1234"));
    leave(formats::RecordKind::header, kHeader.box18_transport.offset);
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box21_transport),
              cp("Вагон 1234", 25));
    put_field(session.declaration.header, kHeader.box18_transport, cp("Авто 77"));
    leave(formats::RecordKind::header, kHeader.box18_transport.offset);  // box 21 has its own text
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box21_transport),
              cp("Вагон 1234", 25));
    // The country is carried over on its own: box 21's text is already filled here, and its
    // country still takes the value.
    put_field(session.declaration.header, kHeader.box18_country, cp("643"));
    leave(formats::RecordKind::header, kHeader.box18_country.offset);
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box21_country), cp("643"));

    put_field(session.declaration.work_item, box44_line(3).text, cp("Контракт N 5"));
    leave(formats::RecordKind::goods_item, box44_line(3).text.offset);
    EXPECT_EQ(field_text(session.declaration.work_item, box44_line(3).prefix), cp("3 -"));
    // Emptying the text takes the prefix away again, so a line without text keeps no bare "3 -".
    blank_field(session.declaration.work_item, box44_line(3).text);
    leave(formats::RecordKind::goods_item, box44_line(3).text.offset);
    EXPECT_EQ(field_text(session.declaration.work_item, box44_line(3).prefix), cp("   "));
}

// Both actions start from one field and must write to the item being edited and to the stored ones
// as well.
TEST_F(LeaveTest, ContainerAndOkpoRniReachEveryGoodsItem) {
    ASSERT_TRUE(session.declaration.items.append());
    formats::GoodsItemRecord second;
    // The second item begins blank, so the words found in it later can come only from the actions.
    blank_record(second);
    session.declaration.items.store(2, second);
    put_field(session.declaration.header, kHeader.box19_container, cp("1"));
    leave(formats::RecordKind::header, kHeader.box19_container.offset);
    put_field(session.declaration.work_item, kGoodsItem.okpo_rni_code, cp("12345678"));
    leave(formats::RecordKind::goods_item, kGoodsItem.okpo_rni_code.offset);
    EXPECT_TRUE(root.host.messages.empty());
    // Item 1 is the current one and is read from the work item, item 2 from its stored block. The
    // list holds copies made after both leaves.
    for (const auto& item : {session.declaration.work_item, session.declaration.items.take(2)}) {
        EXPECT_EQ(field_text(item, kGoodsItem.container_word), cp("Контейнер"));
        EXPECT_EQ(field_text(item, kGoodsItem.okpo_rni_code), cp("12345678"));
        EXPECT_EQ(field_text(item, kGoodsItem.okpo_rni_words), cp("ОКПО РНИ"));
    }
    // The word follows box 19 both ways: "0" removes it from the stored item too.
    put_field(session.declaration.header, kHeader.box19_container, cp("0"));
    leave(formats::RecordKind::header, kHeader.box19_container.offset);
    EXPECT_EQ(field_text(session.declaration.items.take(2), kGoodsItem.container_word), cp("", 9));
}

}  // namespace
}  // namespace gtd::test
