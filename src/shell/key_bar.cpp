/*
 * Keeps two records of row 24 in step: the labels held here and the cells in the video buffer,
 * which a program may also paint directly. Changing a label paints its cells at once, while saving
 * and putting back carry both records, so directly painted cells survive. The hook's lines
 * overwrite characters only and leave the labels as they were.
 */
#include "shell/key_bar.hpp"

#include <algorithm>

namespace gtd::shell {

namespace {

constexpr Label kBlankLabel = {' ', ' ', ' ', ' ', ' ', ' '};

Labels make_plain_labels() {
    Labels l;
    l.fill(kBlankLabel);
    l[0] = "Помощь"_cp;
    l[9] = "Выход "_cp;
    return l;
}

// Lines of the hook in the order of the modifier (none, ctrl, alt).
static_assert(static_cast<int>(screen::Modifier::ctrl) == 1 &&
              static_cast<int>(screen::Modifier::alt) == 2);
// Indexes the hook's array, so install_hook must fill it in this same order.
int hook_line(screen::Modifier m) {
    return static_cast<int>(m);
}

}  // namespace

const Labels& plain_labels() {
    static const Labels labels = make_plain_labels();
    return labels;
}

void KeyBar::draw() {
    std::uint8_t digit_attr = kKeyBarDigitAttribute;
    std::uint8_t label_attr = palette_.window(element::key_labels);
    // Wipes the whole row first, including whatever a program painted there.
    video_.fill(0, kKeyBarRow, screen::kColumns - 1, kKeyBarRow, screen::Cell{' ', digit_attr});
    for (int n = 1; n <= kKeyCount; ++n) {
        int column = label_column(n);
        if (n < kKeyCount) {
            video_.at(column - 1, kKeyBarRow).ch = static_cast<std::uint8_t>('0' + n);
        } else {
            // Key 9's label ends at column 70 and key 10's starts at 73, so "10" fits in 71 and
            // 72.
            video_.at(kTenthKeyNumberColumn, kKeyBarRow).ch = '1';
            video_.at(kTenthKeyNumberColumn + 1, kKeyBarRow).ch = '0';
        }
        video_.put(column, kKeyBarRow, labels_[static_cast<std::size_t>(n - 1)], label_attr);
    }
}

void KeyBar::save() {
    saved_.push_back(line());
}

void KeyBar::restore() {
    if (saved_.empty()) {
        labels_ = plain_labels();
        draw();
        return;
    }
    // Copies the saved cells instead of calling draw, which would lose a program's own painting.
    put_back(saved_.back());
    saved_.pop_back();
}

KeyBar::Line KeyBar::line() const {
    Line l{labels_, {}};
    for (int c = 0; c < screen::kColumns; ++c)
        l.cells[static_cast<std::size_t>(c)] = video_.at(c, kKeyBarRow);
    return l;
}

void KeyBar::put_back(const Line& line) {
    labels_ = line.labels;
    for (int c = 0; c < screen::kColumns; ++c)
        video_.at(c, kKeyBarRow) = line.cells[static_cast<std::size_t>(c)];
}

void KeyBar::clear() {
    labels_.fill(kBlankLabel);
    draw();
}

void KeyBar::reset() {
    labels_ = plain_labels();
    draw();
}

void KeyBar::set_label(int key_number, std::span<const std::uint8_t, kLabelWidth> label) {
    // Must precede the indexing below, where key 1 is element 0.
    if (key_number < 1 || key_number > kKeyCount) return;
    Label& l = labels_[static_cast<std::size_t>(key_number - 1)];
    std::copy(label.begin(), label.end(), l.begin());
    video_.put(label_column(key_number), kKeyBarRow, l, palette_.window(element::key_labels));
}

// Paints nothing itself: the row changes when set_held next sees a different modifier.
void KeyBar::install_hook(const KeyBarLines* lines) {
    if (lines == nullptr) {
        hook_.reset();
        return;
    }
    hook_.emplace();
    std::copy(lines->plain.begin(), lines->plain.end(), (*hook_)[0].begin());
    std::copy(lines->ctrl.begin(), lines->ctrl.end(), (*hook_)[1].begin());
    std::copy(lines->alt.begin(), lines->alt.end(), (*hook_)[2].begin());
}

void KeyBar::set_held(screen::Modifier m) {
    if (m == held_) return;
    // Recorded even without a hook, since held() reports it too.
    held_ = m;
    if (hook_) draw_hook_line();
}

// Needs hook_ to be set; set_held checks that first.
void KeyBar::draw_hook_line() {
    // Characters only: the program painted the label areas' colours itself.
    video_.put_chars(0, kKeyBarRow, (*hook_)[static_cast<std::size_t>(hook_line(held_))]);
}

// Leaves the screen and held_ untouched.
void KeyBar::set_state(const State& s) {
    labels_ = s.labels;
    saved_ = s.saved;
    hook_ = s.hook;
}

}  // namespace gtd::shell
