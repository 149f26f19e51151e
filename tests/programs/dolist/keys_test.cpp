// Keys and clicks in the list: moving and paging, marking in mode 1, choosing and leaving, the
// programs and tools on F1 to F8.
#include <gtest/gtest.h>

#include "programs/dolist/list_run.hpp"

namespace gtd::test::dolist {
namespace {

using docs::list_colour::current;
using docs::list_colour::marked;
using docs::list_colour::marked_current;
using docs::list_colour::window;

constexpr int kTop = 5;  // first table row of a full window (frame top 2)

// The table row the cursor is on.
int cursor_row(const ListRun& list) {
    // Column 3 is the first one inside the frame, and row 24 with the key bar is left out. The
    // cursor's row has one of two colours, depending on whether its entry is marked; -1 means that
    // no row has either.
    for (int row = 0; row < 24; ++row)
        if (list.host.attribute(3, row) == current || list.host.attribute(3, row) == marked_current)
            return row;
    return -1;
}

TEST(ListKeys, MovingAndPaging) {
    struct Case {
        const char* what;
        int count;
        std::vector<key::Code> keys;
        int top_entry, current_entry;
    };
    using namespace key;
    // The window shows 12 entries. Eleven steps from entry 1 reach entry 12 on the bottom row; the
    // twelfth goes to 13 and scrolls the top to 2.
    const std::vector<key::Code> eleven_down(11, Down), twelve_down(12, Down);
    std::vector<key::Code> down_then_up = twelve_down;
    down_then_up.insert(down_then_up.end(), 12, Up);
    // A page is 12 entries, but the top never passes count - 11. With 30 entries PgDn goes from 1
    // to 13 and then to 19, not 25, and PgUp from there to 7. Paging puts the cursor on the top
    // entry; when there is no page to go to, as with twelve entries, the cursor stays where it
    // was.
    const Case cases[] = {
        {"down to the bottom row", 13, eleven_down, 1, 12},
        {"down past it scrolls", 13, twelve_down, 2, 13},
        {"down at the last entry",
         13,
         {CtrlPgDn, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down},
         2,
         13},
        {"up past the top row scrolls", 13, down_then_up, 1, 1},
        {"up at entry 1", 13, {Up}, 1, 1},
        {"twelve: no page down", 12, {PgDn}, 1, 1},
        {"thirteen: page down shows 2 to 13", 13, {Down, PgDn}, 2, 2},
        {"page down twice stops at the last page", 30, {PgDn, PgDn}, 19, 19},
        {"page up", 30, {PgDn, PgDn, PgUp}, 7, 7},
        {"page up to the top", 30, {PgDn, PgUp, PgUp}, 1, 1},
        {"last page", 30, {CtrlPgDn}, 19, 19},
        {"first page", 30, {CtrlPgDn, Down, CtrlPgUp}, 1, 1},
        {"twelve: no last page", 12, {Down, CtrlPgDn}, 1, 2},
        {"ignored keys", 13, {Left, Right, Home, key::f(11), Tab}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRun list(c.count);
        list.request(0);
        for (auto k : c.keys) list.host.queue_key(k);
        // None of the cases has a key that leaves the list, so the run ends with the script and
        // the screen can be read as it stands.
        list.run_until_script_ends();
        EXPECT_EQ(list.text(kTop, 3, 5), number_text(c.top_entry));
        const int row = cursor_row(list);
        // Must hold before the row is used: cursor_row gives -1 when it finds no cursor.
        ASSERT_GE(row, kTop);
        EXPECT_EQ(list.text(row, 3, 5), number_text(c.current_entry));
        EXPECT_EQ(list.text(kTop + 11, 3, 5), number_text(std::min(c.top_entry + 11, c.count)));
        // the panel follows the cursor
        EXPECT_NE(list.text(13 + 5, 39, 38).find("Товар " + std::to_string(c.current_entry) + " "),
                  std::string::npos);
    }
}

TEST(ListKeys, ModeZeroChoosesTheCurrentDeclaration) {
    ListRun list(5);
    list.request(0);
    // Space must not move the cursor in this mode: if it went on to 3 as it does when marking,
    // Enter would not choose 2.
    list.host.queue_keys({key::Down, key::Space, key::Enter});
    EXPECT_EQ(list.run(), 0);
    EXPECT_EQ(list.selection(), slots({2}));
    EXPECT_EQ(list.host.closed_windows, 1);
}

TEST(ListKeys, MarksKeepTheirSlotsAndEnterReturnsExactlyThem) {
    using namespace key;
    ListRun list(9);
    list.request(formats::kMarkSeveral);
    // mark 3 and 5, unmark 3, mark 7; the cursor ends on 8
    list.host.queue_keys(
        {Down, Down, Space, Down, Space, Up, Up, Up, Space, Down, Down, Down, Space});
    list.run_until_script_ends();
    // frame 2,3 .. 77,20 for nine: rows 6.. for entries 1..
    EXPECT_EQ(list.host.attribute(3, 6 + 2), window);  // 3 unmarked again
    EXPECT_EQ(list.host.attribute(3, 6 + 4), marked);  // 5
    EXPECT_EQ(list.host.attribute(3, 6 + 6), marked);  // 7
    EXPECT_EQ(cursor_row(list), 6 + 7);

    // A fresh list with the same keys plus Enter: the first run stopped while the list was still
    // open, to look at the colours, and so returned no selection.
    ListRun again(9);
    again.request(formats::kMarkSeveral);
    again.host.queue_keys(
        {Down, Down, Space, Down, Space, Up, Up, Up, Space, Down, Down, Down, Space, Enter});
    EXPECT_EQ(again.run(), 0);
    EXPECT_EQ(again.selection(), slots({7, 5}));
}

TEST(ListKeys, EscAndF10ReturnNothing) {
    for (auto leave : {key::Esc, key::F10}) {
        ListRun list(4);
        list.request(formats::kMarkSeveral);
        // Old bytes in the buffer must not pass for a selection: on leaving, all 128 words have to
        // be zero, although entries 1 and 2 were marked.
        std::fill(list.host.exchange_buffer.begin() + 8, list.host.exchange_buffer.begin() + 256,
                  0xAA);
        list.host.queue_keys({key::Space, key::Space, leave});
        EXPECT_EQ(list.run(), 0);
        EXPECT_EQ(list.selection(), slots({}));
    }
}

// The list holds 128 numbers: a 129th mark is refused and the cursor stays on it.
TEST(ListKeys, MarkBeyondTheListIsRefused) {
    ListRun list(130);
    list.request(formats::kMarkSeveral);
    // Each Space also steps down, so 128 of them mark 1 to 128 and leave the cursor on 129. The
    // last one asks for the mark that no longer fits; 130 entries make sure that the end of the
    // list is not what stops it.
    for (int i = 0; i < 129; ++i) list.host.queue_key(key::Space);
    list.host.queue_key(key::Enter);
    // The 128 words fill bytes 0 to 255, so a 129th number would land here.
    list.host.exchange_buffer[256] = 0xAA;
    EXPECT_EQ(list.run(), 0);
    std::array<std::uint16_t, 128> expected{};
    for (int i = 0; i < 128; ++i) expected[i] = static_cast<std::uint16_t>(i + 1);
    EXPECT_EQ(list.selection(), expected);
    EXPECT_EQ(list.host.exchange_buffer[256], 0xAA);
}

TEST(ListKeys, MarkedRowsKeepTheirColourWhenTheCursorLeaves) {
    ListRun list(4);  // frame 2,6 .. 77,18: rows 9..12
    list.request(formats::kMarkSeveral);
    // Space marks 1 and steps to 2, and Up comes back. Entry 1 then shows both states at once, and
    // row 10 must return to the plain colour.
    list.host.queue_keys({key::Space, key::Up});
    list.run_until_script_ends();
    EXPECT_EQ(list.host.attribute(3, 9), marked_current);
    EXPECT_EQ(list.host.attribute(3, 10), window);
}

TEST(ListMouse, Clicks) {
    struct Click {
        int column, row;
        std::uint16_t buttons = mouse_button::left;
    };
    struct Case {
        const char* what;
        int count;
        std::vector<key::Code> keys_before;
        std::vector<Click> clicks;
        std::optional<std::array<std::uint16_t, 128>> chosen;  // nullopt: still running
        int top_entry = 1, current_entry = 1;
    };
    // four declarations: frame 2,6 .. 77,18, rows 9..12; thirty: frame 2,2 .. 77,22, rows 5..16
    const Case cases[] = {
        {"the current row chooses it", 4, {key::Down}, {{40, 10}}, slots({2})},
        {"another row moves there", 4, {}, {{40, 11}}, std::nullopt, 1, 3},
        {"right button leaves", 4, {key::Space}, {{40, 11, mouse_button::right}}, slots({})},
        {"no button waits", 4, {}, {{40, 11, 0}}, std::nullopt, 1, 1},
        {"key bar label 10", 4, {key::Space}, {{74, 24}}, slots({})},
        {"left frame, header and rule ignored",
         4,
         {},
         {{2, 10}, {40, 7}, {40, 8}, {40, 13}},
         std::nullopt,
         1,
         1},
        {"right frame bottom pages down", 30, {}, {{77, 22}}, std::nullopt, 13, 13},
        {"right frame top pages up", 30, {key::CtrlPgDn}, {{77, 2}}, std::nullopt, 7, 7},
        {"right frame elsewhere ignored", 30, {}, {{77, 10}}, std::nullopt, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRun list(c.count);
        list.request(formats::kMarkSeveral);
        for (auto k : c.keys_before) list.host.queue_key(k);
        for (auto click : c.clicks) list.host.queue_click(click.column, click.row, click.buttons);
        // A case with a selection must end by itself, so run() is used and the exit code checked.
        // The others stay open, and the screen is read once the script is used up.
        if (c.chosen) {
            EXPECT_EQ(list.run(), 0);
            EXPECT_EQ(list.selection(), *c.chosen);
            continue;
        }
        list.run_until_script_ends();
        // Thirty entries fill the window, whose table starts on row 5; four make a smaller frame
        // with its table on row 9.
        const int top = c.count >= 12 ? 5 : 9;
        EXPECT_EQ(list.text(top, 3, 5), number_text(c.top_entry));
        EXPECT_EQ(list.text(cursor_row(list), 3, 5), number_text(c.current_entry));
    }
}

// Clicking a marked row that is not current: the row left keeps its own mark colour.
TEST(ListMouse, ClickOnMarkedRowKeepsTheColoursOfMarks) {
    ListRun list(4);  // rows 9..12
    list.request(formats::kMarkSeveral);
    list.host.queue_keys({key::Space, key::Up});  // 1 marked and current
    list.host.queue_click(40, 11);                // to 3
    list.host.queue_click(40, 9);                 // back to marked 1
    list.host.queue_click(40, 9);                 // the current row again: chosen
    EXPECT_EQ(list.run(), 0);
    EXPECT_EQ(list.selection(), slots({1}));

    // Repeats the start and stops after the first click, since the colours have to be seen while
    // the cursor is away from marked entry 1.
    ListRun step(4);
    step.request(formats::kMarkSeveral);
    step.host.queue_keys({key::Space, key::Up});
    step.host.queue_click(40, 11);
    step.run_until_script_ends();
    EXPECT_EQ(step.host.attribute(3, 9), marked);
    EXPECT_EQ(step.host.attribute(3, 11), current);
}

TEST(ListKeys, ProgramsAndToolsReturnToTheList) {
    ListRun list(13);
    list.request(0);
    Bytes nomenclature_argument;
    list.host.register_program("dat\\_nomvw.exe", [&](Host& h) {
        // Copied while the program runs, because the list later puts its selection into the same
        // buffer.
        nomenclature_argument.assign(h.exchange().begin(), h.exchange().begin() + 100);
        return 0;
    });
    using namespace key;
    // The keys after F8 show that the list still works when the programs and tools return: it
    // pages down and up again, and Enter chooses entry 1.
    list.host.queue_keys({F1, F2, F3, F4, F5, F6, F7, F8, PgDn, PgUp, Enter});
    EXPECT_EQ(list.run(), 0);
    EXPECT_EQ(list.selection(), slots({1}));
    ASSERT_EQ(list.host.help_topics.size(), 1u);
    EXPECT_EQ(cp866::decode(list.host.help_topics[0]), "dolistl     ");
    EXPECT_EQ(list.host.tools, (std::vector<std::string>{"typewriter", "calculator", "dos_shell"}));
    EXPECT_EQ(list.host.programs_run,
              (std::vector<std::string>{"dat\\_daybk.exe", "dat\\_nomvw.exe", "dat\\_notepd.exe",
                                        "dat\\_lawbk.exe"}));
    // The path takes the first 12 bytes and the other 88 must be zero, so nothing of earlier
    // buffer contents reaches the program.
    Bytes expected(100, 0);
    std::string path = "dat\\code.esd";
    std::copy(path.begin(), path.end(), expected.begin());
    EXPECT_EQ(nomenclature_argument, expected);
}

// The notepad changes declaration 1 on disk: the list reads it again when it shows it next.
TEST(ListKeys, DeclarationsChangedByAnotherProgramAreReadAgain) {
    ListRun list(13);
    list.request(0);
    list.host.register_program("dat\\_notepd.exe", [&](Host&) {
        write_file(list.host.root() / "doc" / "00001.imd", declaration_file(1, kNoInvoiceType));
        return 0;
    });
    // With 13 entries PgDn moves the top to 2, which takes entry 1 off the screen, and PgUp brings
    // it back. Only then must the changed file show.
    list.host.queue_keys({key::F6, key::PgDn, key::PgUp});
    list.run_until_script_ends();
    EXPECT_EQ(list.text(18, 22, 12), std::string(12, ' '));  // field 63 gone with the new type
}

}  // namespace
}  // namespace gtd::test::dolist
