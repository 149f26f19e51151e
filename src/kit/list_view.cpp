#include "kit/list_view.hpp"

#include <algorithm>

namespace gtd::common {

int ListView::entry_at(int shown) const {
    const int entry = top_ + shown;
    return shown >= 0 && shown < rows_ && entry < count_ ? entry : -1;
}

void ListView::down() {
    if (cursor_ >= count_ - 1) return;
    if (cursor_ == top_ + rows_ - 1) {
        ++top_;
        stepped_ = true;
    }
    ++cursor_;
}

void ListView::up() {
    if (cursor_ <= 0) return;
    if (cursor_ == top_) {
        --top_;
        stepped_ = true;
    }
    --cursor_;
}

// What a page key does under each paging, in the order of Paging.
struct PageRule {
    bool stops_at_ends;  // nothing on the first (last) page
    bool moves_top;      // the top row moves a page, held within the list
    bool cursor_to_top;  // the cursor goes to the top row; otherwise it moves a page
};
constexpr PageRule kPageRules[] = {
    {true, true, true},
    {false, true, true},
    {false, true, false},
    {false, false, false},
};

const PageRule& ListView::rule() const {
    return kPageRules[static_cast<std::size_t>(paging_)];
}

void ListView::page(int by) {
    const PageRule& rule = this->rule();
    if (count_ <= 0 || (rule.stops_at_ends && (by > 0 ? top_ + rows_ >= count_ : top_ == 0)))
        return;
    if (rule.moves_top) {
        const int top = std::clamp(top_ + by, 0, std::max(count_ - rows_, 0));
        if (top != top_) stepped_ = false;
        top_ = top;
    }
    if (rule.cursor_to_top)
        cursor_ = top_;
    else
        set_cursor(cursor_ + by);
}

void ListView::page_down() {
    page(rows_);
}

void ListView::page_up() {
    page(-rows_);
}

void ListView::scroll_down() {
    if (top_ + rows_ >= count_) return;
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
    const int last_top = std::max(count_ - rows_, 0);
    if ((last_top > 0 && top_ != last_top) || !rule().stops_at_ends) show_page(last_top);
}

void ListView::show(int top, int cursor) {
    if (count_ <= 0) return;
    top = std::clamp(top, 0, std::max(count_ - rows_, 0));
    if (top != top_) stepped_ = false;
    top_ = top;
    set_cursor(cursor);
}

void ListView::show_in_top_row(int entry) {
    if (count_ <= 0) return;
    cursor_ = std::clamp(entry, 0, count_ - 1);
    const int top = std::min(cursor_, std::max(count_ - rows_, 0));
    if (top != top_) stepped_ = false;
    top_ = top;
}

void ListView::set_cursor(int entry) {
    if (count_ <= 0) return;
    cursor_ = std::clamp(entry, 0, count_ - 1);
    const int top = std::clamp(top_, cursor_ - rows_ + 1, cursor_);
    if (top != top_) {
        top_ = top;
        stepped_ = false;
    }
}

void ListView::set_count(int count) {
    count_ = std::max(count, 0);
    if (top_ > std::max(count_ - 1, 0)) top_ = std::max(count_ - rows_, 0);
    cursor_ = std::clamp(cursor_, top_, std::max(top_, count_ - 1));
    drawn_ = false;
}

bool ListView::draw_all(const ListPainter& painter) {
    for (;;) {
        if (draw_page(painter)) return true;
        const int left = painter.recount ? painter.recount() : count_;
        if (left >= count_) return false;
        set_count(left);
    }
}

bool ListView::draw_page(const ListPainter& painter) const {
    if (painter.clear) painter.clear();
    for (int shown = 0; shown < rows_; ++shown)
        if (const int entry = entry_at(shown); entry >= 0 && !painter.row(entry, shown))
            return false;
    return count_ <= 0 || painter.cursor(cursor_, cursor_ - top_);
}

bool ListView::leave_drawn_cursor(const ListPainter& painter) const {
    const int shown = drawn_cursor_ - drawn_top_;
    if (!painter.leave) return painter.row(drawn_cursor_, shown);
    painter.leave(drawn_cursor_, shown);
    return true;
}

bool ListView::redraw(const ListPainter& painter) {
    const int by = top_ - drawn_top_;
    const bool scrolled = drawn_ && stepped_ && painter.scroll && (by == 1 || by == -1);
    bool done = true;
    if (!drawn_ || (by != 0 && !scrolled)) {
        done = draw_all(painter);
    } else if (scrolled || cursor_ != drawn_cursor_) {
        done = leave_drawn_cursor(painter);
        if (done && scrolled) {
            painter.scroll(by);
            const int shown = by > 0 ? rows_ - 1 : 0;
            done = painter.row(top_ + shown, shown);
        }
        done = done && painter.cursor(cursor_, cursor_ - top_);
        if (!done && painter.recount && painter.recount() < count_) {
            set_count(painter.recount());
            done = draw_all(painter);
        }
    }
    drawn_ = done;
    drawn_top_ = top_;
    drawn_cursor_ = cursor_;
    stepped_ = false;
    return done;
}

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
