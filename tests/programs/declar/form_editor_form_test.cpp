// The form editor driven through the scripted host: opening with the type's marks, the
// Shift-click cycle written back to dat\graf.dat, the ending question, box 37 and the keys.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/payment_table.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_fields.hpp"
#include "programs/declar/form_keys.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using editor::FieldMark;
namespace state = formats::field_state;
namespace mark = formats::field_mark;

// The class differs from the "1" that the types dictionary gives type 1, so finding 7 in the
// header proves it came from dat\graf.dat. The three attributes differ so that a cell's colour
// alone tells how its field is marked.
constexpr std::uint8_t kClass = 7, kEditableAttr = 0x1E, kShownAttr = 0x1B, kNotUsedAttr = 0x18;

// Screen 1 field 7 (n = 7): box 2's name, 4 lines of 33 at column 2, row 2.
constexpr std::size_t kBox2Name = 6;
constexpr int kBox2NameColumn = 2, kBox2NameRow = 2;

// Starts each test with a new declaration of type 1 in the session. A test writes its payment
// table and queues all keys, clicks and answers before the form runs, because the form takes its
// input from those queues. root is declared before session, which is built on root.host and must
// be destroyed first.
struct FormTest : testing::Test {
    void SetUp() override {
        prepare(session, root);
        root.host.colours[{4, 0x1A}] = kEditableAttr;
        root.host.colours[{4, 0x19}] = kShownAttr;
        root.host.colours[{4, 0x18}] = kNotUsedAttr;
    }
    // dat\graf.dat with one entry, for the type of the session: every field editable but those
    // given.
    void write_payment_table(std::initializer_list<std::pair<std::size_t, FieldMark>> screen1) {
        PaymentEntry entry;
        // The type is copied from the session's header, so that the form's lookup by type finds
        // this entry.
        std::copy_n(session.declaration.header.begin() + kHeader.box1_part1.offset,
                    entry.type.size(), entry.type.begin());
        entry.type_class = kClass;
        FieldStateArea area;
        // Screens count from 1 but fields from 0. All fields get the default first, so that the
        // marks passed in can override it.
        for (int s = 1; s <= formats::kScreenCount; ++s)
            for (std::size_t n = 0; n < formats::screen_fields(s).size(); ++n)
                area.set(s, n, {state::used, mark::editable});
        for (auto [n, m] : screen1) area.set(1, n, m);
        root.host.temp_root().write("dat\\graf.dat", build_payment_table({&entry, 1}, {&area, 1}));
    }
    // Reads the mark back from the file, not from the form, so it shows what was really stored. A
    // missing entry or area gives a default FieldMark.
    FieldMark stored_mark(std::size_t n) {
        auto marks = load_type_field_marks(root.files(), type_of_session());
        return marks && marks->area ? marks->area->get(1, n) : FieldMark{};
    }
    DeclarationType type_of_session() {
        DeclarationType t;
        std::copy_n(session.declaration.header.begin() + kHeader.box1_part1.offset, t.size(),
                    t.begin());
        return t;
    }
    dos::FileStamp graf_stamp() {
        auto handle = root.files().open("dat\\graf.dat", dos::OpenMode::read);
        EXPECT_TRUE(handle.ok());
        // The handle is closed again before returning, so the form can open the file itself.
        auto stamp = root.files().get_stamp(handle.value);
        EXPECT_EQ(root.files().close(handle.value), dos::error::none);
        return stamp.value;
    }
    // The form lives only for this call; tests that look into it or need another session build
    // their own.
    int run() {
        editor::FormEditor form(session);
        return form.run();
    }
    EditorRoot root;
    editor::EditorSession session{root.host};
};

TEST_F(FormTest, OpensWithTheTypesMarksClassAndBlanksWhatTheTypeDoesNotUse) {
    // Filled beforehand, because a field that was empty anyway would not show that opening blanks
    // it.
    put_field(session.declaration.header, kHeader.box2_name, cp("will be blanked"));
    write_payment_table({{kBox2Name, {state::not_used, mark::editable}}});
    // Esc brings up the ending question, and the answer no leaves without saving.
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::no);
    ASSERT_EQ(run(), 0);

    EXPECT_EQ(session.declaration.header[kHeader.type_class.offset], kClass);
    EXPECT_TRUE(field_is_blank(session.declaration.header, kHeader.box2_name));
    // Row + 3 is the last of the field's 4 lines, so the marker has to reach down the whole field,
    // not just its first line.
    EXPECT_EQ(root.host.video().at(kBox2NameColumn, kBox2NameRow + 3).ch, session.not_used_marker);
    EXPECT_EQ(root.host.attribute(kBox2NameColumn, kBox2NameRow), kNotUsedAttr);
    // The first editable field is the first of the list: box 1 is where editing starts.
    ASSERT_FALSE(root.host.field_edits.empty());
    EXPECT_EQ(root.host.field_edits[0].column, editor::form_fields(1)[0].column);
    EXPECT_EQ(root.host.row_text(24),
              Bytes(editor::kPlainKeyLabels.begin(), editor::kPlainKeyLabels.end()));
    EXPECT_EQ(root.host.hook_installs, 1);
    // The hook that was installed must be removed exactly once when the form ends.
    EXPECT_EQ(root.host.hook_removals, 1);
}

// Follows one field through the whole cycle in two sessions: editable, computed, not used, and
// editable again. The first two clicks are made in the first session and the third in the second,
// so the state in between has to survive in dat\graf.dat.
TEST_F(FormTest, ThreeShiftClicksComeBackToEditableAndTheMarksAreWrittenBack) {
    write_payment_table({});
    std::vector<std::pair<std::uint8_t, std::uint8_t>> shown;  // (character, attribute) per edit
    // Looks at the screen as each field edit begins; returning nullopt leaves the edit to the
    // queued input. Two clicks give three edits: before the first click, after it and after the
    // second.
    root.host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        const auto& cell = root.host.video().at(kBox2NameColumn, kBox2NameRow);
        shown.emplace_back(cell.ch, cell.attr);
        return std::nullopt;
    };
    for (int i = 0; i < 2; ++i) root.host.queue_click(kBox2NameColumn, kBox2NameRow, 1, true);
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::yes);
    const auto stamp_before = graf_stamp();
    ASSERT_EQ(run(), 0);

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].second, kEditableAttr);
    EXPECT_EQ(shown[1].second, kShownAttr);  // computed
    EXPECT_EQ(shown[2],
              (std::pair<std::uint8_t, std::uint8_t>{session.not_used_marker, kNotUsedAttr}));
    EXPECT_EQ(stored_mark(kBox2Name), (FieldMark{state::not_used, mark::editable}));
    // The marks in the file have changed but its date and time have not, so whoever rewrites it
    // must put the old stamp back.
    EXPECT_EQ(graf_stamp(), stamp_before);
    auto saved = read_declaration(root.files(), 1);
    ASSERT_TRUE(saved.ok());

    // The next opening with that type blanks the field; a third Shift-click makes it editable.
    editor::EditorSession again(root.host);
    prepare(again, root);
    put_field(again.declaration.header, kHeader.box2_name, cp("typed before"));
    root.host.queue_click(kBox2NameColumn, kBox2NameRow, 1, true);
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::yes);
    editor::FormEditor form(again);
    ASSERT_EQ(form.run(), 0);
    // The click brings the mark back, not the text: that was blanked when the form opened.
    EXPECT_TRUE(field_is_blank(again.declaration.header, kHeader.box2_name));
    EXPECT_EQ(stored_mark(kBox2Name), (FieldMark{state::used, mark::editable}));
}

TEST_F(FormTest, EscThenEscReturnsToTheSameFieldWithNothingChanged) {
    write_payment_table({});
    // The two Down keys lead to the third edit, where Esc is pressed. Escaping the question must
    // open a fourth edit on that same field; the second Esc, answered no, then ends the form.
    root.host.queue_keys({key::Down, key::Down});
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::escape);
    std::optional<HeaderRecord> before;
    root.host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        // The host has already recorded the edit when this runs, so size 3 means the third edit is
        // just beginning: the state before the first Esc.
        if (root.host.field_edits.size() == 3) before = session.declaration.header;
        return std::nullopt;
    };
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::no);
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(root.host.field_edits.size(), 4u);
    const auto& left = root.host.field_edits[2];
    const auto& back = root.host.field_edits[3];
    EXPECT_EQ(std::pair(back.column, back.row), std::pair(left.column, left.row));
    // The edit is taken up again, not begun afresh.
    EXPECT_TRUE(back.resume);
    ASSERT_TRUE(before);
    EXPECT_TRUE(
        std::equal(before->begin(), before->begin() + 2212, session.declaration.header.begin()));
    EXPECT_FALSE(root.exists("doc\\00001.imd"));
}

TEST_F(FormTest, Box37IsEditableOnGoodsItemOneOnly) {
    write_payment_table({});
    // A second goods item has to exist, or PgDn on screen 2 would have no item to move to.
    ASSERT_TRUE(session.declaration.items.append());
    std::vector<std::pair<std::uint16_t, std::uint16_t>>
        box37;  // (item, mark) per edit on screen 2
    editor::FormEditor form(session);
    root.host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        // marks counts both screens and fields from 0, so [1][15] is box 37 on screen 2. The edit
        // on screen 1 is left out.
        if (form.screen == 2)
            box37.emplace_back(session.declaration.current_item, form.marks[1][15].mark);
        return std::nullopt;
    };
    // The first PgDn goes from screen 1 to screen 2 at item 1, the second to item 2, and PgUp back
    // to item 1, which gives the three pairs expected below.
    root.host.queue_keys({key::PgDn, key::PgDn, key::PgUp, key::Esc});
    root.host.queue_answer(answer::no);
    ASSERT_EQ(form.run(), 0);
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {
        {1, mark::editable}, {2, mark::computed}, {1, mark::editable}};
    EXPECT_EQ(box37, expected);
}

TEST_F(FormTest, KeysStartTheirProgramsAndTheCalculatorFillsTheField) {
    write_payment_table({});
    std::string path_handed;
    // Takes the place of the real program and notes the path found in the exchange area, up to the
    // first zero byte.
    root.host.register_program("dat\\_optset.exe", [&](Host& h) {
        auto x = h.exchange();
        path_handed.assign(x.begin(), std::find(x.begin(), x.end(), 0));
        return 0;
    });
    // The result is 18 wide but the field being edited holds 3 characters, so "42.50" arrives
    // there as "42.".
    root.host.calculator_result = cp("42.50", 18);
    root.host.queue_keys({key::ctrl_f(5), key::F4, key::Esc});
    root.host.queue_answer(answer::no);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(path_handed, "cnf\\modem.cnf");
    const auto& first = formats::screen_fields(1)[0];  // box 1, 3 characters
    EXPECT_EQ(Bytes(session.declaration.header.begin() + first.offset,
                    session.declaration.header.begin() + first.offset + first.width),
              cp("42."));
}

TEST_F(FormTest, F6OnScreenTwoHandsTheCodeDigitsToTheRateCard) {
    write_payment_table({});
    put_field(session.declaration.work_item, kGoodsItem.box33_code, cp("84.71.50.000"));
    // The first F6 is pressed on screen 1 and must do nothing; only the one after PgDn may start
    // the tool, hence the single entry in tools.
    root.host.queue_keys({key::F6, key::PgDn, key::F6, key::Esc});
    root.host.queue_answer(answer::no);
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(root.host.tools.size(), 1u);  // not on screen 1
    EXPECT_EQ(root.host.tools[0], "rate_card");
    auto x = root.host.exchange();
    EXPECT_EQ(Bytes(x.begin() + 3, x.begin() + 12), cp("847150000"));
}

}  // namespace
}  // namespace gtd::test
