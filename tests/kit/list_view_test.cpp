/*
 * Checks how ListView moves its cursor and top entry and how little it draws afterwards. A move
 * only changes the view's own numbers; the next redraw compares them with what is on the screen
 * and calls the painter. Recorder stands in for the screen and turns those calls into a string, so
 * an expected log fixes both the calls and their order. The same scheme serves lists of one-row
 * entries, lists of taller entries and the key loop built on top of them.
 */
#include "kit/list_view.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gtd::common {
namespace {

// A painter that writes down what it was asked to draw: "c" clear, "r3@1" entry 3 in row 1,
// "l3@1" the cursor left entry 3 in row 1, "k4@2" the cursor on entry 4 in row 2, "s+1" the
// rows scrolled up.
struct Recorder {
    std::string log;
    bool with_scroll = true;
    // At -1 it matches no entry, so every row and cursor call succeeds.
    int fail_at = -1;  // an entry whose files cannot be read

    // Called before the result is returned, so an entry that fails to draw still shows up in the
    // log.
    void add(char what, int entry, int shown) {
        log += what + std::to_string(entry) + "@" + std::to_string(shown) + " ";
    }
    // The callbacks hold a pointer to this Recorder, so it has to outlive the painter and stay
    // where it is. Changing fail_at later still takes effect, while with_scroll is read only here.
    ListPainter painter() {
        ListPainter p;
        p.row = [this](int e, int shown) {
            add('r', e, shown);
            return e != fail_at;
        };
        p.cursor = [this](int e, int shown) {
            add('k', e, shown);
            return e != fail_at;
        };
        p.leave = [this](int e, int shown) { add('l', e, shown); };
        // Left unset, this callback tells the view that it cannot scroll, and it draws whole pages
        // instead. The log keeps only the direction, not the size of by.
        if (with_scroll) p.scroll = [this](int by) { log += by > 0 ? "s+1 " : "s-1 "; };
        p.clear = [this] { log += "c "; };
        return p;
    }
    // Hands over the log and empties it, so each check sees only what was drawn since the one
    // before.
    std::string take() { return std::exchange(log, {}); }
};

struct Case {
    const char* what;
    int count, rows;
    Paging paging;
    int start;  // the cursor set before the move (and drawn)
    void (ListView::*move)();
    int top, cursor;
    const char* drawn;
};

// The modes differ in what a page key does. With 10 entries in 4 rows, top 0 and cursor 1, page
// down gives top 4 and cursor 4 for kStop, top 4 and cursor 5 for kBoth, and top 2 and cursor 5
// for kCursor. kToTop differs from kStop once the last page is shown: the cursor goes from 9 to 6
// instead of staying.
constexpr Paging kStop = Paging::stop_at_ends, kToTop = Paging::cursor_to_top,
                 kBoth = Paging::cursor_and_top, kCursor = Paging::cursor_only;

// With 10 entries in 4 rows the last top is 10 - 4 = 6. A step past the bottom row logs "l3@3 s+1
// r4@3 k4@3": the cursor must leave entry 3 before the scroll, because afterwards row 3 belongs to
// entry 4. A page turn logs no "l", since the clear wipes the old cursor anyway. An empty log
// means that the move changed nothing.
const Case kCases[] = {
    {"down inside the page", 10, 4, kStop, 1, &ListView::down, 0, 2, "l1@1 k2@2 "},
    {"down at the bottom row scrolls", 10, 4, kStop, 3, &ListView::down, 1, 4,
     "l3@3 s+1 r4@3 k4@3 "},
    {"down on the last entry", 10, 4, kStop, 9, &ListView::down, 6, 9, ""},
    {"up at the top row scrolls", 10, 4, kStop, 9, &ListView::up, 6, 8, "l9@3 k8@2 "},
    {"up on the first entry", 10, 4, kStop, 0, &ListView::up, 0, 0, ""},
    {"page down", 10, 4, kStop, 1, &ListView::page_down, 4, 4, "c r4@0 r5@1 r6@2 r7@3 k4@0 "},
    {"page down held at the last page", 10, 4, kStop, 5, &ListView::page_down, 6, 6,
     "c r6@0 r7@1 r8@2 r9@3 k6@0 "},
    {"page down on the last page stops", 10, 4, kStop, 9, &ListView::page_down, 6, 9, ""},
    {"page down, the cursor to the top", 10, 4, kToTop, 9, &ListView::page_down, 6, 6,
     "l9@3 k6@0 "},
    {"page up", 10, 4, kStop, 9, &ListView::page_up, 2, 2, "c r2@0 r3@1 r4@2 r5@3 k2@0 "},
    {"page up on the first page stops", 10, 4, kStop, 2, &ListView::page_up, 0, 2, ""},
    {"page up, the cursor to the top", 10, 4, kToTop, 2, &ListView::page_up, 0, 0, "l2@2 k0@0 "},
    {"page down, cursor and top a page", 10, 4, kBoth, 1, &ListView::page_down, 4, 5,
     "c r4@0 r5@1 r6@2 r7@3 k5@1 "},
    {"page down, the top held, the cursor on", 10, 4, kBoth, 5, &ListView::page_down, 6, 9,
     "c r6@0 r7@1 r8@2 r9@3 k9@3 "},
    {"page up, cursor and top held at the start", 10, 4, kBoth, 5, &ListView::page_up, 0, 1,
     "c r0@0 r1@1 r2@2 r3@3 k1@1 "},
    {"page down, the cursor only", 10, 4, kCursor, 1, &ListView::page_down, 2, 5,
     "c r2@0 r3@1 r4@2 r5@3 k5@3 "},
    {"page up, the cursor only, the rows as little", 10, 4, kCursor, 9, &ListView::page_up, 5, 5,
     "c r5@0 r6@1 r7@2 r8@3 k5@0 "},
    {"page up, the cursor only, from the bottom row", 10, 4, kCursor, 7, &ListView::page_up, 3, 3,
     "c r3@0 r4@1 r5@2 r6@3 k3@0 "},
    {"a text one line on", 10, 4, kToTop, 0, &ListView::scroll_down, 1, 1, "l0@0 s+1 r4@3 k1@0 "},
    {"a text at its end", 10, 4, kToTop, 9, &ListView::scroll_down, 6, 9, ""},
    {"a text one line back", 10, 4, kToTop, 9, &ListView::scroll_up, 5, 5, "l9@3 s-1 r5@0 k5@0 "},
    {"a text at its start", 10, 4, kToTop, 0, &ListView::scroll_up, 0, 0, ""},
    {"page down in a list shorter than a page", 3, 3, kStop, 0, &ListView::page_down, 0, 0, ""},
    {"home", 10, 4, kStop, 9, &ListView::home, 0, 0, "c r0@0 r1@1 r2@2 r3@3 k0@0 "},
    {"home on the first page", 10, 4, kStop, 2, &ListView::home, 0, 0, "l2@2 k0@0 "},
    {"end", 10, 4, kStop, 0, &ListView::end, 6, 9, "c r6@0 r7@1 r8@2 r9@3 k9@3 "},
    {"first page", 10, 4, kStop, 9, &ListView::first_page, 0, 0, "c r0@0 r1@1 r2@2 r3@3 k0@0 "},
    {"first page when shown", 10, 4, kStop, 2, &ListView::first_page, 0, 2, ""},
    {"last page", 10, 4, kStop, 0, &ListView::last_page, 6, 6, "c r6@0 r7@1 r8@2 r9@3 k6@0 "},
    {"last page in a list of one page", 4, 4, kStop, 2, &ListView::last_page, 0, 2, ""},
    {"last page when shown, the cursor to the top", 10, 4, kToTop, 9, &ListView::last_page, 6, 6,
     "l9@3 k6@0 "},
    {"first page when shown, the cursor to the top", 10, 4, kToTop, 2, &ListView::first_page, 0, 0,
     "l2@2 k0@0 "},
};

// What a move draws on a list drawn once before it.
std::string drawn_by(ListView& view, void (ListView::*move)()) {
    Recorder r;
    const ListPainter p = r.painter();
    EXPECT_TRUE(view.redraw(p));
    // Throws away the log of the first drawing, so that only the effect of the move is returned.
    r.take();
    (view.*move)();
    EXPECT_TRUE(view.redraw(p));
    return r.take();
}

TEST(ListView, KeysMoveTheCursorAndDrawOnlyTheChangedRows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ListView view(c.count, c.rows, c.paging);
        view.set_cursor(c.start);
        EXPECT_EQ(drawn_by(view, c.move), c.drawn);
        EXPECT_EQ(view.top(), c.top);
        EXPECT_EQ(view.cursor(), c.cursor);
    }
}

TEST(ListView, WithoutScrollingAStepDrawsThePageAnew) {
    Recorder r;
    r.with_scroll = false;
    const ListPainter p = r.painter();
    // Three rows with the cursor on entry 2 put it in the bottom row, so the next step down has to
    // shift the page: top 1, entry 3 in row 2.
    ListView view(10, 3, kStop);
    view.set_cursor(2);
    ASSERT_TRUE(view.redraw(p));
    EXPECT_EQ(r.take(), "c r0@0 r1@1 r2@2 k2@2 ");
    view.down();
    ASSERT_TRUE(view.redraw(p));
    EXPECT_EQ(r.take(), "c r1@0 r2@1 r3@2 k3@2 ");
    EXPECT_TRUE(view.redraw(p));
    EXPECT_EQ(r.take(), "") << "nothing changed, nothing drawn";
    // Makes the view forget what is on the screen, so the same page is drawn in full although
    // neither top nor cursor has changed.
    view.invalidate();
    ASSERT_TRUE(view.redraw(p));
    EXPECT_EQ(r.take(), "c r1@0 r2@1 r3@2 k3@2 ");
}

TEST(ListView, AnEntryThatCannotBeDrawnEndsTheList) {
    Recorder r;
    // The first page, entries 0 to 3, draws without trouble. Only the step down brings entry 4
    // into the bottom row, where its row call fails and the cursor call is never made.
    r.fail_at = 4;
    const ListPainter p = r.painter();
    ListView view(10, 4, kStop);
    view.set_cursor(3);
    ASSERT_TRUE(view.redraw(p));
    view.down();
    EXPECT_FALSE(view.redraw(p));
    EXPECT_EQ(r.take(), "c r0@0 r1@1 r2@2 r3@3 k3@3 l3@3 s+1 r4@3 ");
    // The failed redraw left the screen in doubt. Moving up from 4 to 3 stays within the page with
    // top 1 and would otherwise need only an "l" and a "k", but the whole page is drawn again.
    r.fail_at = -1;  // read again after all
    view.up();
    EXPECT_TRUE(view.redraw(p)) << "the next redraw draws every row again";
    EXPECT_EQ(r.take(), "c r1@0 r2@1 r3@2 r4@3 k3@2 ");
}

TEST(ListView, AnEntryFoundIsShownInTheTopRowWhereTheListAllows) {
    ListView view(10, 4, kStop);
    view.show_in_top_row(3);
    EXPECT_EQ(view.top(), 3);
    EXPECT_EQ(view.cursor(), 3);
    // Entry 8 as top would leave rows empty, so top is held at 10 - 4 = 6 and the entry appears in
    // row 2.
    view.show_in_top_row(8);
    EXPECT_EQ(view.top(), 6);
    EXPECT_EQ(view.cursor(), 8);
}

TEST(ListView, EntriesOfShownRowsAndTheEmptyList) {
    ListView view(5, 4, kStop);
    // Five entries in four rows give top 1, so row 3 holds entry 1 + 3 = 4. Rows outside 0 to 3
    // hold no entry and answer -1.
    view.end();
    EXPECT_EQ(view.entry_at(0), 1);
    EXPECT_EQ(view.entry_at(3), 4);
    EXPECT_EQ(view.entry_at(4), -1);
    EXPECT_EQ(view.entry_at(-1), -1);

    // With no entries each of these moves must leave cursor and top at 0, and the redraw only
    // clears: no row or cursor call may be made for an entry that does not exist.
    ListView empty(0, 4, kToTop);
    Recorder r;
    for (auto move : {&ListView::down, &ListView::up, &ListView::page_down, &ListView::page_up,
                      &ListView::home, &ListView::end, &ListView::last_page})
        (empty.*move)();
    EXPECT_EQ(empty.cursor(), 0);
    EXPECT_EQ(empty.top(), 0);
    EXPECT_TRUE(empty.redraw(r.painter()));
    EXPECT_EQ(r.take(), "c ");
}

// Entries of several rows: heights 1 to 5 (6 is held to the window's 5 rows). The pages from
// the first entry are [0 1] [2 3] [4] [5] [6 7 8] [9]; the last page shows [8 9].
constexpr int kHeights[] = {1, 2, 3, 1, 2, 6, 1, 1, 3, 2};
// A page takes entries as long as they fit whole: entries 0 and 1 use 1 + 2 = 3 rows, and entry 2
// needs 3 more where only 2 are left, so the next page starts with it.
constexpr int kTallRows = 5;

// Gives the top as well as the cursor, because with uneven heights the same cursor can stand on
// several different pages.
struct TallCase {
    const char* what;
    Paging paging;
    int start_top, start;  // the page and the cursor before the move (and drawn)
    void (ListView::*move)();
    int top, cursor;
    const char* drawn;
};

// Turns whole pages even on a single step. With top 0 and cursor 1, down starts a new page at
// entry 2, while kStop moves the top only to 1, where entries 1 and 2 fill exactly 2 + 3 = 5 rows.
constexpr Paging kTurn = Paging::turn_pages;

// The number after "@" is the first row of an entry, so "r2@0 r3@3" means that entry 2 covers rows
// 0 to 2. Page up from entry 5 collects backwards: entries 4 and 3 take 2 + 1 rows, and entry 2
// would make 6, so the page starts at 3. In the kCursor case the cursor goes from 1 to 3 and the
// top to 2, the first top from which entry 3 fits: from entry 1 it would take 2 + 3 + 1 = 6 rows.
const TallCase kTallCases[] = {
    {"page down after the last entry shown", kTurn, 0, 0, &ListView::page_down, 2, 2,
     "c r2@0 r3@3 k2@0 "},
    {"page down to an entry as high as the window", kTurn, 4, 4, &ListView::page_down, 5, 5,
     "c r5@0 k5@0 "},
    {"page down on the last page", kTurn, 9, 9, &ListView::page_down, 9, 9, ""},
    {"page up: the page ending before the cursor", kTurn, 5, 5, &ListView::page_up, 3, 3,
     "c r3@0 r4@1 k3@0 "},
    {"page up from a cursor below the top row", kTurn, 7, 8, &ListView::page_up, 6, 6,
     "c r6@0 r7@1 r8@2 k6@0 "},
    {"page up on the first entry", kTurn, 0, 0, &ListView::page_up, 0, 0, ""},
    {"down past the last entry shown starts a page", kTurn, 0, 1, &ListView::down, 2, 2,
     "c r2@0 r3@3 k2@0 "},
    {"down inside the page", kTurn, 2, 2, &ListView::down, 2, 3, "l2@0 k3@3 "},
    {"up at the top row, the next entry left off", kTurn, 5, 5, &ListView::up, 4, 4,
     "c r4@0 k4@0 "},
    {"home", kTurn, 7, 8, &ListView::home, 0, 0, "c r0@0 r1@1 k0@0 "},
    {"end: the page that ends with the last entry", kTurn, 0, 0, &ListView::end, 8, 9,
     "c r8@0 r9@3 k9@3 "},
    {"down onto an entry that fits only in part", kStop, 0, 1, &ListView::down, 1, 2,
     "c r1@0 r2@2 k2@2 "},
    {"page down by the entries shown", kStop, 0, 0, &ListView::page_down, 2, 2,
     "c r2@0 r3@3 k2@0 "},
    {"page down held at the last page", kStop, 7, 7, &ListView::page_down, 8, 8,
     "c r8@0 r9@3 k8@0 "},
    {"page down on the last page stops", kStop, 8, 9, &ListView::page_down, 8, 9, ""},
    {"last page", kStop, 0, 0, &ListView::last_page, 8, 8, "c r8@0 r9@3 k8@0 "},
    {"the cursor a page on, the rows as little", kCursor, 0, 1, &ListView::page_down, 2, 3,
     "c r2@0 r3@3 k3@3 "},
    {"the cursor a page back", kCursor, 8, 9, &ListView::page_up, 6, 6, "c r6@0 r7@1 r8@2 k6@0 "},
};

TEST(ListView, EntriesOfSeveralRowsPageByWhatFitsWhole) {
    for (const TallCase& c : kTallCases) {
        SCOPED_TRACE(c.what);
        // The height function hands out the raw table, the 6 included, so holding an entry to the
        // window's height is left to the view.
        ListView view(std::size(kHeights), kTallRows, c.paging,
                      [](int entry) { return kHeights[entry]; });
        view.show(c.start_top, c.start);
        // Makes sure that the view took the page as given; otherwise the move would start from
        // another place than the case describes.
        ASSERT_EQ(view.top(), c.start_top);
        EXPECT_EQ(drawn_by(view, c.move), c.drawn);
        EXPECT_EQ(view.top(), c.top);
        EXPECT_EQ(view.cursor(), c.cursor);
    }
}

TEST(ListView, ARowOfAnEntryOfSeveralRowsNamesIt) {
    ListView view(std::size(kHeights), kTallRows, kTurn, [](int entry) { return kHeights[entry]; });
    // Rows 0, 1-2; entry 2 (3 rows) does not fit in the two rows left, which show none.
    const int entries[] = {0, 1, 1, -1, -1, -1};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(view.entry_at(row), entries[row]) << row;
    EXPECT_EQ(view.last_shown(), 1);
    // The new page starts with entry 2, which fills rows 0 to 2, so row 3 is where entry 3 begins.
    view.page_down();
    EXPECT_EQ(view.entry_at(0), 2);
    EXPECT_EQ(view.entry_at(3), 3);
}

TEST(ListView, AMoveOverEntriesOfSeveralRowsAsksOnlyAboutAFewPages) {
    constexpr int kCount = 100000, kRows = 20;
    long asked = 0;
    // Heights run 1, 2, 3, 4, so four entries take 10 rows and a page holds about eight. The limit
    // of 4 * 20 = 80 questions for a move rules out a walk through all 100000 entries, even for
    // end and last_page.
    ListView view(kCount, kRows, kStop, [&](int entry) {
        ++asked;
        return entry % 4 + 1;
    });
    for (auto move :
         {&ListView::end, &ListView::page_up, &ListView::home, &ListView::page_down,
          &ListView::last_page, &ListView::up, &ListView::first_page, &ListView::down}) {
        asked = 0;
        (view.*move)();
        EXPECT_LE(asked, 4 * kRows);
    }
}

TEST(ListView, TheRightBorderPages) {
    const Rect window{10, 5, 40, 15};
    struct {
        std::uint8_t column, row;
        // Only the two ends of the right border answer with a key: column 40 in rows 5 and 15. The
        // border between them and the column beside it give 0, no key.
        key::Code key;
    } const clicks[] = {{40, 5, key::PgUp}, {40, 15, key::PgDn}, {40, 9, 0}, {39, 5, 0}};
    for (const auto& c : clicks)
        EXPECT_EQ(border_key(window, MouseState{mouse_button::left, c.column, c.row}), c.key);
}

struct Listed {
    ListView view{10, 4, kStop};
    std::string ran;
};

// Returning Step::end is what finishes the run; the record in ran shows which entry the cursor was
// on by then.
Step choose(Listed& r) {
    r.ran += "chose " + std::to_string(r.view.cursor());
    return Step::end;
}

TEST(ListView, TheRunMovesByTheMoveTableAndEndsByTheListsOwn) {
    constexpr KeyAction<Listed> kKeys[] = {{key::Enter, choose}};
    Listed run;
    Recorder r;
    // Down moves to entry 1, F5 changes nothing and draws nothing, PgDn goes on to top 4, and
    // Enter reaches choose. The reader below does not check for the end of this array, so the run
    // has to stop at Enter.
    const key::Code keys[] = {key::Down, key::F5, key::PgDn, key::Enter};
    std::size_t next = 0;
    EXPECT_TRUE(
        run_list(run.view, kArrowsAndPages, r.painter(), kKeys, run, [&] { return keys[next++]; }));
    EXPECT_EQ(run.ran, "chose 4");
    EXPECT_EQ(r.take(), "c r0@0 r1@1 r2@2 r3@3 k0@0 l0@0 k1@1 c r4@0 r5@1 r6@2 r7@3 k4@0 ");
}

TEST(ListView, AMarkOverRowsThatStandAlreadyMovesAndStopsAtTheEnds) {
    ListView view(3, 3, Paging::cursor_only);
    std::string marks;
    // This painter only switches marks on and off and expects the rows to be on the screen
    // already. The third down finds the cursor on the last entry and adds nothing to the log.
    const ListPainter p = painter_of_mark(
        [&](int entry, bool on) { marks += (on ? "+" : "-") + std::to_string(entry) + " "; });
    ASSERT_TRUE(view.redraw(p));
    for (auto move : {&ListView::down, &ListView::down, &ListView::down, &ListView::up}) {
        (view.*move)();
        ASSERT_TRUE(view.redraw(p));
    }
    EXPECT_EQ(marks, "+0 -0 +1 -1 +2 -2 +1 ");
}

}  // namespace
}  // namespace gtd::common
