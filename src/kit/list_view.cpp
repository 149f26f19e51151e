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

void ListView::moved_page(int top) {
    top_ = cursor_ = top;
    stepped_ = false;
}

void ListView::page_down() {
    const int last_top = std::max(count_ - rows_, 0);
    if (paging_ == Paging::stop_at_ends && top_ + rows_ >= count_) return;
    moved_page(std::min(top_ + rows_, last_top));
}

void ListView::page_up() {
    if (paging_ == Paging::stop_at_ends && top_ == 0) return;
    moved_page(std::max(top_ - rows_, 0));
}

void ListView::home() {
    set_cursor(0);
}

void ListView::end() {
    set_cursor(count_ - 1);
}

void ListView::first_page() {
    if (top_ > 0) moved_page(0);
}

void ListView::last_page() {
    const int last_top = count_ - rows_;
    if (last_top > 0 && top_ != last_top) moved_page(last_top);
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

bool ListView::draw_all(const ListPainter& painter) const {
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
    }
    drawn_ = done;
    drawn_top_ = top_;
    drawn_cursor_ = cursor_;
    stepped_ = false;
    return done;
}

key::Code border_key(const Rect& window, const MouseState& click) {
    if (click.column != window.right) return 0;
    if (click.row == window.top) return key::PgUp;
    if (click.row == window.bottom) return key::PgDn;
    return 0;
}

}  // namespace gtd::common
