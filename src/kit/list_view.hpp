#pragma once
// The one list of the suite: entries shown a window's worth of rows at a time, a cursor on one
// of them, the keys that move it (a table of key -> move, chosen by each list), the right
// border's PgUp/PgDn clicks, and a redraw of only the rows a move changed. An entry takes one
// row, or as many as the owner's height of it says (a text of several lines); a page is then
// as many entries as fit whole. What a row looks like is the owner's: it hands the list a
// painter of rows.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "hostapi/types.hpp"
#include "kit/key_loop.hpp"

namespace gtd::common {

struct PageRule;

// What PgUp and PgDn (and the first and last page) do.
enum class Paging : std::uint8_t {
    // A page key on the first (last) page does nothing; otherwise the list moves a page, held
    // within the list, and the cursor goes to the new top row.
    stop_at_ends,
    // The list moves a page, held within the list, and the cursor goes to the top row, even
    // where the list could not move (and so on the first and last page).
    cursor_to_top,
    // The cursor and the top row each move a page, held within the list; the rows then move
    // as little as shows the cursor.
    cursor_and_top,
    // The cursor moves a page, held within the list; the rows move as little as shows it.
    cursor_only,
    // The rows turn whole pages, the cursor on the new top row: PgDn starts the page after the
    // last entry shown (nothing on the last page), PgUp the page that ends just before the
    // cursor, and a step down past the last entry shown starts the next page with it. The top
    // row is not held within the list, so the last page may show fewer entries.
    turn_pages,
};

// The rows an entry takes, for lists whose entries differ; it is asked only about entries on
// or next to the page shown, so a move costs a page of calls however long the list.
using EntryHeight = std::function<int(int entry)>;

// How a list is drawn. Each call names the entry and the row it is shown in (0: the top row;
// for an entry of several rows, its first); a callback answers false when the entry cannot be
// drawn (its files cannot be read), which ends the list.
struct ListPainter {
    std::function<bool(int entry, int shown)> row;     // an entry in its row, in the row colour
    std::function<bool(int entry, int shown)> cursor;  // the cursor's entry, over what row() drew
    std::function<void(int entry, int shown)> leave;   // the entry the cursor left; empty: row()
    // The shown rows moved one up (+1) or down (-1), the freed row blank; empty: every row is
    // drawn again after a step.
    std::function<void(int by)> scroll;
    std::function<void()> clear;  // before every row is drawn anew; may be empty
    // After an entry could not be drawn: how many entries are left (those before it), the
    // rows then drawn anew; empty: the list ends.
    std::function<int()> recount;
};

// The painter of a list whose rows are drawn alike, the cursor's in other colours: draw(entry,
// shown, current) draws a whole row and cannot fail.
ListPainter painter_of_rows(std::function<void(int entry, int shown, bool current)> draw);

// The painter of a list whose rows stand on the screen already (a text window): only the
// cursor's mark is painted, mark(entry, true), and taken off the entry it leaves,
// mark(entry, false).
ListPainter painter_of_mark(std::function<void(int entry, bool current)> mark);

class ListView {
  public:
    // `rows`: the window's rows; `height`: each entry's rows (held within 1 and `rows`),
    // empty where every entry takes one.
    ListView(int count, int rows, Paging paging, EntryHeight height = {})
        : count_(count), rows_(rows), paging_(paging), height_(std::move(height)) {}

    int count() const { return count_; }
    int rows() const { return rows_; }
    int top() const { return top_; }
    int cursor() const { return cursor_; }
    // The entry shown in row `shown` (0: the top row); -1 where that row shows none.
    int entry_at(int shown) const;
    // The last entry shown whole.
    int last_shown() const { return std::min(page_end(top_), count_) - 1; }

    // The moves. A step (down, up) scrolls the rows by one at an edge (over entries of one row
    // each); every other move that changes the top row draws the rows anew.
    void down();
    void up();
    void page_down();
    void page_up();
    void home();  // the cursor on the first entry, the top row kept where it shows it
    void end();   // the cursor on the last entry, likewise
    // The first (last) page and the cursor on its top row; stop_at_ends: nothing where the
    // page is shown already.
    void first_page();
    void last_page();
    // The list from `top` with the cursor on `cursor`, both held within the list.
    void show(int top, int cursor);
    // The cursor on `entry`, shown in the top row where the list allows.
    void show_in_top_row(int entry);
    // A text read without a cursor: the rows one line on (back), the cursor kept on the top row.
    void scroll_down();
    void scroll_up();
    // The cursor on `entry`, the rows moved as little as shows it.
    void set_cursor(int entry);
    // Every row drawn again at the next redraw (what they show has changed).
    void invalidate() { drawn_ = false; }
    // The list holds `count` entries now: the top row goes back where it would show none,
    // the cursor stays on the page, and every row is drawn again.
    void set_count(int count);

    // The rows changed since the last redraw, drawn; false when a painter could not draw.
    bool redraw(const ListPainter& painter);

  private:
    bool draw_all(const ListPainter& painter);  // recounting while an entry cannot be drawn
    bool draw_page(const ListPainter& painter) const;
    const PageRule& rule() const;
    void page(bool forward);
    void turn_page(bool forward);
    void show_page(int top);  // the page from `top`, the cursor on its top row
    bool leave_drawn_cursor(const ListPainter& painter) const;

    int height(int entry) const;
    // The entry after the page that starts with `from` (with rows of one: from + rows).
    int page_end(int from) const;
    // The first entry of the page that ends just before `end` (with rows of one: end - rows,
    // at least the first entry).
    int page_start(int end) const;
    int row_of(int entry, int top) const;  // the row of a shown entry on the page from `top`
    int last_top() const;                  // the top row furthest on the paging allows

    int count_, rows_;
    Paging paging_;
    EntryHeight height_;
    int top_ = 0, cursor_ = 0;
    bool drawn_ = false;  // the rows on screen show drawn_top_ and drawn_cursor_
    int drawn_top_ = 0, drawn_cursor_ = 0;
    bool stepped_ = false;  // the top row has changed by a step only since the last redraw
};

// One row of a list's move table.
struct ListMove {
    key::Code key;
    void (ListView::*move)();
};

// The arrows and the page keys every list answers.
inline constexpr ListMove kArrowsAndPages[] = {
    {key::Down, &ListView::down},
    {key::Up, &ListView::up},
    {key::PgDn, &ListView::page_down},
    {key::PgUp, &ListView::page_up},
};

// The arrows alone, for a list shown whole.
inline constexpr ListMove kArrows[] = {
    {key::Down, &ListView::down},
    {key::Up, &ListView::up},
};

// The keys of a text read without a cursor.
inline constexpr ListMove kTextMoves[] = {
    {key::Down, &ListView::scroll_down},
    {key::Up, &ListView::scroll_up},
    {key::PgDn, &ListView::page_down},
    {key::PgUp, &ListView::page_up},
};

// The key a click on the window's right border stands for: PgUp on its top corner, PgDn on its
// bottom one; 0 elsewhere.
key::Code border_key(const Rect& window, const MouseState& click);

// The list run: the rows drawn, then keys from next_key() until an action of the list's own
// table ends it; a key of `moves` moves the list, one of the table runs its action, any other
// goes to other_key(state, k), and after every key the changed rows are drawn. False when a
// row could not be drawn.
template <class State, class NextKey, class OtherKey>
bool run_list(ListView& view, std::span<const ListMove> moves, const ListPainter& painter,
              KeyTable<State> keys, State& state, NextKey&& next_key, OtherKey&& other_key) {
    if (!view.redraw(painter)) return false;
    for (;;) {
        const key::Code k = next_key();
        if (const ListMove* m = find_key_row<ListMove>(moves, k)) {
            (view.*m->move)();
        } else {
            const KeyAction<State>* row = find_action<State>(keys, k);
            if ((row ? row->run(state) : other_key(state, k)) == Step::end) return true;
        }
        if (!view.redraw(painter)) return false;
    }
}

// The same where the keys the table does not list do nothing.
template <class State, class NextKey>
bool run_list(ListView& view, std::span<const ListMove> moves, const ListPainter& painter,
              KeyTable<State> keys, State& state, NextKey&& next_key) {
    return run_list(view, moves, painter, keys, state, next_key,
                    [](State&, key::Code) { return Step::go_on; });
}

}  // namespace gtd::common
