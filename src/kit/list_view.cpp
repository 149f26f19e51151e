/*
 * Keeps a list's top row and cursor in step and redraws as little as a move allows. Moves change
 * top_, cursor_ and stepped_; redraw compares the positions with drawn_top_ and drawn_cursor_ to
 * choose between a whole page, a one-row scroll and a repaint of the cursor. page_end and
 * page_start do the row arithmetic, and kPageRules makes the page keys differ by paging.
 */
#include "kit/list_view.hpp"

#include <algorithm>

namespace gtd::common {

// What a page key does under each paging, in the order of Paging.
struct PageRule {
    bool stops_at_ends;  // nothing on the first (last) page
    bool moves_top;      // the top row moves a page, held within the list
    bool cursor_to_top;  // the cursor goes to the top row; otherwise it moves a page
    bool turns_pages;    // whole pages from the last entry shown and the cursor instead
};
constexpr PageRule kPageRules[] = {
    {true, true, true, false},    {false, true, true, false}, {false, true, false, false},
    {false, false, false, false}, {false, true, true, true},
};

const PageRule& ListView::rule() const {
    return kPageRules[static_cast<std::size_t>(paging_)];
}

int ListView::height(int entry) const {
    // The cap at rows_ makes an entry taller than the window count as a full page; without it
    // page_end would return its own start and paging would stall there.
    return height_ ? std::max(std::min(height_(entry), rows_), 1) : 1;
}

int ListView::page_end(int from) const {
    if (!height_) return from + rows_;
    int entry = from;
    // Heights 2, 3, 1 in 5 rows: from entry 0 the sum goes 2, 5, 6, so the page ends at entry 2.
    // Counting back from 3, page_start gets 1, 4, 6 and returns 1.
    for (int rows = 0; entry < count_ && (rows += height(entry)) <= rows_;) ++entry;
    return entry;
}

int ListView::page_start(int end) const {
    if (!height_) return std::max(end - rows_, 0);
    int entry = end;
    for (int rows = 0; entry > 0 && (rows += height(entry - 1)) <= rows_;) --entry;
    return entry;
}

int ListView::row_of(int entry, int top) const {
    if (!height_) return entry - top;
    int row = 0;
    for (int n = top; n < entry; ++n) row += height(n);
    return row;
}

int ListView::last_top() const {
    // Turned pages may start at any entry; otherwise the limit is the top that fills the last
    // page, 6 for 10 one-row entries in 4 rows.
    return rule().turns_pages ? std::max(count_ - 1, 0) : page_start(count_);
}

int ListView::entry_at(int shown) const {
    if (shown < 0 || shown >= rows_) return -1;
    if (!height_) return top_ + shown < count_ ? top_ + shown : -1;
    for (int entry = top_, row = 0; entry < count_; ++entry) {
        row += height(entry);
        // An entry that does not fit whole is not drawn by draw_page, so its rows answer -1 too.
        if (row > rows_) break;
        if (shown < row) return entry;
    }
    return -1;
}

void ListView::down() {
    if (cursor_ >= count_ - 1) return;
    if (cursor_ != last_shown()) {
        ++cursor_;
    } else if (rule().turns_pages) {
        show_page(cursor_ + 1);
    } else if (height_) {
        // One more tall entry can push several off the top, so set_cursor works out the new top
        // and no step is recorded.
        set_cursor(cursor_ + 1);
    } else {
        ++top_;
        ++cursor_;
        stepped_ = true;
    }
}

void ListView::up() {
    if (cursor_ <= 0) return;
    // Going up past the top row steps back by one entry under every paging, turn_pages included.
    if (cursor_ == top_) {
        --top_;
        stepped_ = true;
    }
    --cursor_;
}

void ListView::page(bool forward) {
    const PageRule& rule = this->rule();
    if (count_ <= 0) return;
    if (rule.turns_pages) return turn_page(forward);
    if (rule.stops_at_ends && (forward ? page_end(top_) >= count_ : top_ == 0)) return;
    // With cursor_and_top, 20 one-row entries, 5 rows, top 0 and cursor 3, PgDn moves the top to 5
    // and then the cursor to 8, which that page already shows.
    if (rule.moves_top) {
        const int top = std::clamp(forward ? page_end(top_) : page_start(top_), 0, last_top());
        if (top != top_) stepped_ = false;
        top_ = top;
    }
    if (rule.cursor_to_top)
        cursor_ = top_;
    else
        set_cursor(forward ? page_end(cursor_) : page_start(cursor_));
}

void ListView::turn_page(bool forward) {
    // The previous page is counted back from the cursor, not the top: in 5 one-row rows, cursor 7
    // gives a page from 2 to 6.
    if (!forward)
        show_page(page_start(cursor_));
    else if (const int last = last_shown(); last < count_ - 1)
        show_page(last + 1);
}

void ListView::page_down() {
    page(true);
}

void ListView::page_up() {
    page(false);
}

void ListView::scroll_down() {
    if (page_end(top_) >= count_) return;
    cursor_ = ++top_;
    stepped_ = true;
}

void ListView::scroll_up() {
    if (top_ <= 0) return;
    cursor_ = --top_;
    stepped_ = true;
}

void ListView::home() {
    set_cursor(0);
}

void ListView::end() {
    set_cursor(count_ - 1);
}

void ListView::show_page(int top) {
    top_ = cursor_ = top;
    stepped_ = false;
}

void ListView::first_page() {
    if (top_ > 0 || !rule().stops_at_ends) show_page(0);
}

void ListView::last_page() {
    // Counted back from the end because last_top() would give just the last entry under
    // turn_pages.
    const int last_top = page_start(count_);
    if ((last_top > 0 && top_ != last_top) || !rule().stops_at_ends) show_page(last_top);
}

void ListView::show(int top, int cursor) {
    if (count_ <= 0) return;
    top = std::clamp(top, 0, last_top());
    if (top != top_) stepped_ = false;
    top_ = top;
    // Done after the top is set, so a cursor outside that page still moves the top.
    set_cursor(cursor);
}

void ListView::show_in_top_row(int entry) {
    if (count_ <= 0) return;
    cursor_ = std::clamp(entry, 0, count_ - 1);
    // Near the end the entry sits lower: entry 8 of 10 in 4 one-row rows gets top 6 and shows in
    // row 2, unless pages are turned.
    const int top = std::min(cursor_, last_top());
    if (top != top_) stepped_ = false;
    top_ = top;
}

void ListView::set_cursor(int entry) {
    // An empty list would give clamp an upper bound of -1, below its lower one.
    if (count_ <= 0) return;
    cursor_ = std::clamp(entry, 0, count_ - 1);
    // With top 0 and 5 one-row rows, entry 7 lies past the page, so the top becomes page_start(8)
    // = 3 and the entry takes the bottom row.
    int top = top_;
    if (cursor_ < top)
        top = cursor_;
    else if (cursor_ >= page_end(top))
        top = page_start(cursor_ + 1);
    if (top != top_) {
        top_ = top;
        stepped_ = false;
    }
}

void ListView::set_count(int count) {
    count_ = std::max(count, 0);
    if (top_ > std::max(count_ - 1, 0)) top_ = last_top();
    // The inner max keeps the bounds in order when the list is empty; top and cursor are then both
    // 0.
    cursor_ = std::clamp(cursor_, top_, std::max(top_, count_ - 1));
    drawn_ = false;
}

bool ListView::draw_all(const ListPainter& painter) {
    for (;;) {
        if (draw_page(painter)) return true;
        const int left = painter.recount ? painter.recount() : count_;
        // Another try is made only when the count has fallen, so the loop ends; without recount
        // the first failure is final.
        if (left >= count_) return false;
        set_count(left);
    }
}

bool ListView::draw_page(const ListPainter& painter) const {
    if (painter.clear) painter.clear();
    for (int entry = top_, row = 0; entry < count_; ++entry) {
        const int rows = height(entry);
        if (row + rows > rows_) break;
        if (!painter.row(entry, row)) return false;
        row += rows;
    }
    return count_ <= 0 || painter.cursor(cursor_, row_of(cursor_, top_));
}

bool ListView::leave_drawn_cursor(const ListPainter& painter) const {
    // Counted from drawn_top_, since the screen still shows the old page at this point.
    const int shown = row_of(drawn_cursor_, drawn_top_);
    if (!painter.leave) return painter.row(drawn_cursor_, shown);
    painter.leave(drawn_cursor_, shown);
    return true;
}

bool ListView::redraw(const ListPainter& painter) {
    // Two steps with no redraw between them give 2 here, and the page is then drawn whole although
    // stepped_ is set.
    const int by = top_ - drawn_top_;
    // Only rows of one scroll: a step over an entry of several rows draws the page anew.
    const bool scrolled = drawn_ && stepped_ && painter.scroll && !height_ && (by == 1 || by == -1);
    bool done = true;
    if (!drawn_ || (by != 0 && !scrolled)) {
        done = draw_all(painter);
    } else if (scrolled || cursor_ != drawn_cursor_) {
        // The old cursor row is restored before the scroll, while its place on the screen is still
        // the one recorded.
        done = leave_drawn_cursor(painter);
        if (done && scrolled) {
            painter.scroll(by);
            // With 5 rows, a step down frees row 4 for entry top_ + 4, and a step up frees row 0
            // for entry top_.
            const int shown = by > 0 ? rows_ - 1 : 0;
            done = painter.row(top_ + shown, shown);
        }
        done = done && painter.cursor(cursor_, row_of(cursor_, top_));
        if (!done && painter.recount && painter.recount() < count_) {
            set_count(painter.recount());
            done = draw_all(painter);
        }
    }
    // After a failure this stays false, so the next redraw starts with a whole page.
    drawn_ = done;
    drawn_top_ = top_;
    drawn_cursor_ = cursor_;
    stepped_ = false;
    return done;
}

// leave and scroll stay empty, so the entry the cursor left is redrawn through row, and a step
// that moves the top redraws the page.
ListPainter painter_of_rows(std::function<void(int entry, int shown, bool current)> draw) {
    ListPainter p;
    p.row = [draw](int entry, int shown) {
        draw(entry, shown, false);
        return true;
    };
    p.cursor = [draw](int entry, int shown) {
        draw(entry, shown, true);
        return true;
    };
    return p;
}

ListPainter painter_of_mark(std::function<void(int entry, bool current)> mark) {
    ListPainter p;
    // Answers true without painting, so even a full redraw touches just the mark.
    p.row = [](int, int) { return true; };
    p.cursor = [mark](int entry, int) {
        mark(entry, true);
        return true;
    };
    p.leave = [mark](int entry, int) { mark(entry, false); };
    return p;
}

key::Code border_key(const Rect& window, const MouseState& click) {
    if (click.column != window.right) return 0;
    if (click.row == window.top) return key::PgUp;
    if (click.row == window.bottom) return key::PgDn;
    return 0;
}

}  // namespace gtd::common
