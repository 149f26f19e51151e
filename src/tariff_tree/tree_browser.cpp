/*
 * Shows a tree of record lists in one window, one list at a time, with the way back kept in path_.
 * handle_key() turns a key into a cursor move, a descent or a step up and returns an Outcome for
 * the owner to act on. descend() and go_up() change lists through set_list(), which also drops the
 * cached entries and renews the view. Descriptions met on the way down are stacked in the caller's
 * buffer and taken off again on the way up. start() reads and draws the root, so it comes first.
 */
#include "tariff_tree/tree_browser.hpp"

#include <algorithm>

#include "formats/goods_code.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "tariff_tree/tree_texts.hpp"
#include "tariff_tree/word_fill.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

constexpr int kCodeColumn = 13;  // the code column before the description
// The box shown while a child list is built: written straight into the screen.
constexpr int kBuildBoxColumn = 30, kBuildBoxRow = 10;
constexpr std::uint8_t kBuildBoxColour = 0x4F;  // white on red

}  // namespace

std::uint8_t search_fold(std::uint8_t c) {
    // Byte F9h is folded to F8h so that text holding either one matches the other.
    return c == 0xF9 ? 0xF8 : cp866::upper(c);
}

void put_text(screen::VideoBuffer& video, int column, int row, ByteSpan text, std::uint8_t colour,
              int width) {
    // Stops at the given width or at the end of the text, and cells past the right edge of the
    // screen are skipped.
    for (int i = 0; i < width && i < static_cast<int>(text.size()); ++i)
        if (column + i < screen::kColumns)
            video.at(column + i, row) = {text[static_cast<std::size_t>(i)], colour};
}

TreeBrowser::TreeBrowser(Host& host, NomenclatureFiles& files, const BrowserSettings& settings)
    : host_(host), files_(files), settings_(settings), view_(list_view(0)) {
    // The view counts entries from 0 and this class from 1, hence the added one here and in
    // list_view().
    painter_ = common::painter_of_rows(
        [this](int entry, int row, bool current) { draw_entry(entry + 1, row, current); });
    painter_.clear = [this] { clear_inside(); };
}

common::ListView TreeBrowser::list_view(int count) {
    // Entries differ in height, so the view asks for the rows of each one to work out what fits on
    // a page.
    return common::ListView(count, inner_rows(), common::Paging::turn_pages,
                            [this](int entry) { return entry_rows(entry + 1); });
}

bool TreeBrowser::start() {
    if (!read_root()) {
        host_.message(bytes_of(texts::kListDamaged));
        return false;
    }
    draw();
    return true;
}

bool TreeBrowser::read_root() {
    NomenclatureList root;
    // Offset 0 is the root list. The path is cleared only after a good read, so a failure leaves
    // the present list and path as they were.
    if (files_.read_list(0, root) != ListResult::ok) return false;
    path_.clear();
    set_list(std::move(root));
    return true;
}

void TreeBrowser::set_list(NomenclatureList list) {
    list_ = std::move(list);
    // The cache runs parallel to the record numbers and has to be emptied with them. It also ends
    // the life of references that entry() gave out.
    entries_.assign(list_.records.size(), std::nullopt);
    view_ = list_view(entry_count());
}

const TreeBrowser::Entry& TreeBrowser::entry(int n) {
    auto& slot = entries_[static_cast<std::size_t>(n - 1)];
    // Read from the files on first use only. A record that cannot be read stays as blanks and is
    // kept that way until the list is set again.
    if (!slot) {
        Entry e{};
        e.record.fill(' ');
        if (auto record = files_.read_record(list_.records[static_cast<std::size_t>(n - 1)]))
            e.record = *record;
        e.lines = files_.description(e.record);
        slot = std::move(e);
    }
    return *slot;
}

int TreeBrowser::entry_rows(int n) {
    // An entry without a description still takes one row for its code, and a long one is cut to
    // the window: in a list of 19 rows, 25 lines show as 19.
    return std::clamp(static_cast<int>(entry(n).lines.size()), 1, inner_rows());
}

std::optional<NomenclatureRecord> TreeBrowser::current_record() {
    if (list_.records.empty()) return std::nullopt;
    return entry(current()).record;
}

void TreeBrowser::draw() {
    const Rect w = settings_.list_window;
    host_.frame_window(w, settings_.list_colour);
    if (!settings_.title.empty()) host_.title_window(settings_.title);
    draw_list();
}

void TreeBrowser::clear_inside() {
    const Rect w = settings_.list_window;
    host_.video().fill(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1,
                       {' ', settings_.list_colour});
}

void TreeBrowser::draw_list() {
    // Makes the view paint every shown row. draw_changes() alone repaints only what the view holds
    // to be out of date.
    view_.invalidate();
    draw_changes();
}

void TreeBrowser::draw_changes() {
    view_.redraw(painter_);  // an entry is drawn from what could be read: it cannot fail
}

void TreeBrowser::draw_entry(int n, int row, bool current) {
    const Rect w = settings_.list_window;
    const int width = inner_width(), rows = entry_rows(n), top = w.top + 1 + row;
    const Entry& e = entry(n);
    const std::uint8_t colour = current ? settings_.highlight_colour : settings_.list_colour;
    std::array<std::uint8_t, kCodeColumn> code;
    code.fill(' ');
    // A record whose code starts with two blanks is a section, and shows its entry from the
    // section table in the code column. Numbers outside the table leave the column blank.
    if (record_code(e.record)[0] == ' ' && record_code(e.record)[1] == ' ') {
        const int section = record_section(e.record);
        if (section >= 1 && section <= static_cast<int>(nomenclature::kSectionCount))
            std::copy_n(nomenclature::kSectionTable[static_cast<std::size_t>(section - 1)].begin(),
                        nomenclature::kSectionShownWidth, code.begin());
    } else {
        const DisplayCode shown = display_code(record_code(e.record), true);
        std::copy(shown.begin(), shown.end(), code.begin());
    }
    for (int r = 0; r < rows; ++r) {
        // Each row is filled first, so the highlight spans the whole width and nothing of an
        // earlier entry shows through. The code stands on the first row only, and further lines
        // keep the same indent of 13 columns.
        host_.video().fill(w.left + 1, top + r, w.right - 1, top + r, {' ', colour});
        if (r == 0) put_text(host_.video(), w.left + 1, top, code, colour, width);
        if (static_cast<std::size_t>(r) < e.lines.size())
            put_text(host_.video(), w.left + 1 + kCodeColumn, top + r,
                     e.lines[static_cast<std::size_t>(r)], colour, width - kCodeColumn);
    }
}

Outcome TreeBrowser::enter() {
    // descend() reads the record at the cursor, so it must not be called on an empty list.
    return entry_count() > 0 ? descend(true) : Outcome::stay;
}

Outcome TreeBrowser::back() {
    // At the root there is nowhere to go up to, and the owner decides what leaving means.
    if (path_.empty()) return Outcome::root_escape;
    go_up();
    return Outcome::stay;
}

Outcome TreeBrowser::jump() {
    jump_from_input();
    return Outcome::stay;
}

Outcome TreeBrowser::search() {
    text_search();
    return Outcome::stay;
}

const TreeBrowser::BrowseKey TreeBrowser::kBrowseKeys[] = {
    {key::Enter, &TreeBrowser::enter}, {key::Right, &TreeBrowser::enter},
    {key::Esc, &TreeBrowser::back},    {key::Left, &TreeBrowser::back},
    {key::F6, &TreeBrowser::jump},     {key::F7, &TreeBrowser::search},
};

// Cursor moves are tried first, then the table above. A key found in neither changes nothing and
// gives stay, so an owner handles its own keys before passing on the rest.
Outcome TreeBrowser::handle_key(key::Code k) {
    if (const auto* move = common::find_key_row<common::ListMove>(common::kArrowsAndPages, k)) {
        (view_.*move->move)();
        draw_changes();
        return Outcome::stay;
    }
    const BrowseKey* row = common::find_key_row(std::span<const BrowseKey>(kBrowseKeys), k);
    return row ? (this->*row->act)() : Outcome::stay;
}

key::Code TreeBrowser::next_key() {
    return common::read_key_or_click(host_, [this](const MouseState& m) { return click(m); });
}

key::Code TreeBrowser::click(const MouseState& m) {
    const Rect w = settings_.list_window;
    // The right border is tested before the check below, which turns away the rest of the frame
    // and anything outside it.
    if (m.column == w.right) return common::border_key(w, m);
    if (m.column <= w.left || m.column >= w.right || m.row <= w.top || m.row >= w.bottom) return 0;
    // Screen rows become list rows: with the window's top at 2, a click in row 3 is list row 0. A
    // negative answer means that no entry lies there.
    const int entry = view_.entry_at(m.row - w.top - 1);
    if (entry < 0) return 0;
    view_.set_cursor(entry);
    draw_changes();
    // The click only moves the cursor; the returned Enter makes the caller open the entry as if by
    // key.
    return key::Enter;
}

void show_build_box(Host& host) {
    for (int line = 0; line < 3; ++line) {
        const ByteSpan text = line == 0   ? bytes_of(texts::kBuildBoxTop)
                              : line == 1 ? bytes_of(texts::kBuildBoxMiddle)
                                          : bytes_of(texts::kBuildBoxBottom);
        put_text(host.video(), kBuildBoxColumn, kBuildBoxRow + line, text, kBuildBoxColour,
                 static_cast<int>(text.size()));
    }
    // Shown at once, because the list is built right after this call. The cells under the box are
    // not saved, and descend() repaints the list afterwards whether or not the build worked.
    host.refresh();
}

void TreeBrowser::collect(const NomenclatureRecord& record) {
    const std::size_t capacity = settings_.description_buffer.size() / kDescriptionLineWidth;
    const Range range{description_lines_, 0};
    // Lines of the full width fit as they are; a narrower caller gets them filled anew.
    const std::size_t width = std::max<std::size_t>(settings_.description_width, 1);
    auto lines = files_.description(record);
    if (width < kDescriptionLineWidth) lines = fill_words(lines, width);
    for (const auto& line : lines) {
        if (description_lines_ >= capacity) break;
        auto to = settings_.description_buffer.subspan(description_lines_ * kDescriptionLineWidth,
                                                       kDescriptionLineWidth);
        std::fill(to.begin(), to.end(), ' ');
        std::copy_n(line.begin(), std::min(line.size(), kDescriptionLineWidth), to.begin());
        ++description_lines_;
    }
    // Noted even when no line fitted, so that each collected step of the path has its range to
    // take off.
    descriptions_.push_back({range.first_line, description_lines_ - range.first_line});
}

void TreeBrowser::reset_descriptions() {
    std::fill(settings_.description_buffer.begin(), settings_.description_buffer.end(), ' ');
    // Steps in path_ keep their collected mark, which is why go_up() also tests for an empty
    // stack.
    descriptions_.clear();
    description_lines_ = 0;
}

Outcome TreeBrowser::descend(bool by_operator) {
    const std::uint32_t number = list_.records[static_cast<std::size_t>(view_.cursor())];
    // Copied, because set_list() below destroys the cached entry it comes from.
    const NomenclatureRecord record = entry(current()).record;
    // Records of levels 0 and 1 never enter the caller's description.
    const bool collecting = !settings_.description_buffer.empty() && record_level(record) >= 2;
    if (files_.list_unbuilt(number)) show_build_box(host_);
    NomenclatureList children;
    const ListResult result = files_.child_list(number, list_.offset, children);
    if (result != ListResult::ok) {
        host_.message(result == ListResult::too_many       ? bytes_of(texts::kTooManyChildren)
                      : result == ListResult::write_failed ? bytes_of(texts::kListNotWritten)
                                                           : bytes_of(texts::kListDamaged));
        // Nothing has been changed up to here, so the operator stays on the same entry; the
        // repaint removes the build box.
        draw_list();
        return Outcome::stay;
    }
    // Must come before set_list(), since the shown position and the offset still belong to the
    // list being left.
    path_.push_back({first_shown(), current(), list_.offset, collecting});
    if (collecting) collect(record);
    // A descent made with by_operator false leaves the last chosen record alone.
    if (by_operator) last_descended_ = record;
    set_list(std::move(children));
    draw_list();
    // A record without children is a leaf. The browser then stands in its empty list, and go_up()
    // leads back to the leaf.
    return entry_count() == 0 ? Outcome::leaf : Outcome::stay;
}

void TreeBrowser::go_up() {
    if (path_.empty()) return;
    const Step step = path_.back();
    path_.pop_back();
    if (step.collected && !descriptions_.empty()) {
        const Range range = descriptions_.back();
        descriptions_.pop_back();
        std::fill_n(settings_.description_buffer.begin() +
                        static_cast<std::ptrdiff_t>(range.first_line * kDescriptionLineWidth),
                    range.count * kDescriptionLineWidth, ' ');
        description_lines_ = range.first_line;
    }
    NomenclatureList parent;
    // The list above is the one the descent started from; the stored header names it too and
    // serves when that one can no longer be read.
    if (files_.read_list(step.list_offset, parent) != ListResult::ok &&
        files_.read_list(list_.parent_offset, parent) != ListResult::ok) {
        host_.message(bytes_of(texts::kListDamaged));
        // With both offsets unreadable the browser falls back to the root instead of showing a
        // list it could not read.
        read_root();
        draw_list();
        return;
    }
    set_list(std::move(parent));
    // A step holds entry numbers from 1 and the view counts from 0, so entry 5 is shown as 4. The
    // cursor and the scroll position return to where the descent began.
    view_.show(step.first - 1, step.current - 1);
    draw_list();
}

}  // namespace gtd::tariff
