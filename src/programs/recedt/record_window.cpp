// The record windows: a new record (F3, Ins) and a change of the current one (F4, Enter).
// One row per field, edited through the host's field editor; F2 fills fields from a record
// chosen in a linked dictionary, F5 repeats the record appended last.
#include <algorithm>
#include <functional>

#include "kit/field_walk.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "programs/recedt/session.hpp"
#include "programs/recedt/texts.hpp"

namespace gtd::tools::recedt {

namespace {

// Field rows a window holds above the key bar; more fields scroll.
constexpr std::size_t kMostFormRows = screen::kRows - 3;
// Appends re-sort the table only while it is small, as sorting a large one takes long.
constexpr std::size_t kSortedAppendLimit = 1200;

// What the chooser is handed in the exchange buffer: the first header bytes of the lookup
// dictionary, its path, and the place for the chosen record.
namespace choice_block {
constexpr std::size_t header_bytes = 400;
constexpr std::size_t path = 400;
constexpr std::size_t path_width = 100;
constexpr std::size_t answer = 512;
constexpr std::size_t answer_width = 1024;
constexpr std::size_t lookup_header = 1024;  // header bytes the chooser reads the fields from
}  // namespace choice_block

// Stores the edited data; false when the file refused it.
using Store = std::function<bool(ByteSpan data)>;

class RecordWindow {
  public:
    RecordWindow(DictionaryEditor& session, std::vector<std::uint8_t> data, bool fresh);
    // Until the operator stores the record (true) or leaves it (false).
    bool run(const Store& store);

  private:
    const formats::DictionaryField& field(std::size_t i) const { return s_.header().fields[i]; }
    std::size_t field_count() const { return s_.header().fields.size(); }
    MutableBytes text_of(std::size_t i);
    std::size_t first() const { return static_cast<std::size_t>(rows_.top()); }
    int row_of(std::size_t i) const { return rect_.top + 1 + static_cast<int>(i - first()); }
    std::size_t current() const { return static_cast<std::size_t>(walk_.current); }
    void open();
    void draw();
    // The field shown under a click; -1: none.
    int field_at(const MouseState& m) const;
    // The current field shown and edited until a key ends the edit.
    FieldEditEnd edit(bool resume);
    common::Step store();
    void choose();
    void copy_into_field(std::size_t i, ByteSpan text, bool blank_first);

    DictionaryEditor& s_;
    Host& host_;
    std::vector<std::uint8_t> data_;
    bool fresh_;
    int title_width_ = 0, text_width_ = 0;
    std::size_t shown_ = 0;
    // The rows shown of the fields, moved as little as shows the current one.
    common::ListView rows_{0, 0, common::Paging::cursor_only};
    // The fields walked down and up to the last and first; a click on the current one is F2.
    common::FieldWalk walk_{.moves = common::kWalkToEnds};
    Rect rect_{};
    const Store* store_ = nullptr;
    bool stored_ = false;

    static const common::KeyAction<RecordWindow> kKeys[];
    static const common::FormFields<RecordWindow> kFields;
};

using common::Step;
const common::KeyAction<RecordWindow> RecordWindow::kKeys[] = {
    // The dictionary's help, as in its table (no label: the record window's line is fixed).
    {key::F1,
     [](RecordWindow& w) {
         w.host_.help(w.s_.help_topic);
         return Step::go_on;
     }},
    {key::F2, common::call<&RecordWindow::choose>},
    {key::F5,
     [](RecordWindow& w) {
         if (w.fresh_) w.data_ = w.s_.last_record;
         return Step::go_on;
     }},
    {key::F9, [](RecordWindow& w) { return w.store(); }},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

const common::FormFields<RecordWindow> RecordWindow::kFields{
    .edit = [](RecordWindow& w, int, bool resume) { return w.edit(resume); },
    .field_at = [](const RecordWindow& w, const MouseState& m) { return w.field_at(m); },
    .click_on_current = key::F2,
};

RecordWindow::RecordWindow(DictionaryEditor& session, std::vector<std::uint8_t> data, bool fresh)
    : s_(session), host_(session.host), data_(std::move(data)), fresh_(fresh) {
    int widest_text = 0;
    for (const auto& f : s_.header().fields) {
        title_width_ = std::max(title_width_, static_cast<int>(f.title.size()));
        widest_text = std::max(widest_text, static_cast<int>(f.width));
    }
    // A field wider than the screen shows and edits its first characters.
    text_width_ = std::min(widest_text, screen::kColumns - 4 - title_width_);
    shown_ = std::min(field_count(), kMostFormRows);
    walk_.count = static_cast<int>(field_count());
    rows_ = common::ListView(walk_.count, static_cast<int>(shown_), common::Paging::cursor_only);
    const int width = title_width_ + text_width_ + 4, height = static_cast<int>(shown_) + 2;
    const int left = (screen::kColumns - width) / 2, top = (screen::kRows - height) / 2;
    rect_ = Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                 static_cast<std::uint8_t>(left + width - 1),
                 static_cast<std::uint8_t>(top + height - 1)};
}

MutableBytes RecordWindow::text_of(std::size_t i) {
    const auto& f = field(i);
    const std::size_t at = f.offset - std::size_t{1};  // data_ has no status byte
    return MutableBytes(data_).subspan(at, std::min<std::size_t>(f.width, text_width_));
}

void RecordWindow::open() {
    host_.open_window(rect_);
    host_.save_key_labels();
    host_.clear_key_labels();
    host_.frame_window(rect_, s_.colours.frame);
    host_.shadow_window();
    host_.title_window(kRecordWindowTitle);
    common::set_key_labels(host_, kRecordLabels);
    if (fresh_) common::set_key_labels(host_, std::span(&kRepeatLabel, 1));
}

void RecordWindow::draw() {
    auto& video = host_.video();
    for (std::size_t i = first(); i < first() + shown_; ++i) {
        const int row = row_of(i);
        video.fill(rect_.left + 1, row, rect_.right - 1, row, screen::Cell{' ', s_.colours.frame});
        video.put(rect_.left + 1, row, field(i).title, s_.colours.field_title);
        video.put(rect_.left + 2 + title_width_, row, text_of(i), s_.colours.input);
    }
}

int RecordWindow::field_at(const MouseState& m) const {
    if (m.column <= rect_.left || m.column >= rect_.right) return -1;
    return rows_.entry_at(m.row - rect_.top - 1);
}

FieldEditEnd RecordWindow::edit(bool resume) {
    rows_.set_cursor(walk_.current);
    draw();
    const auto text = text_of(current());
    return host_.edit_field(
        FieldEdit{.column = static_cast<std::uint8_t>(rect_.left + 2 + title_width_),
                  .row = static_cast<std::uint8_t>(row_of(current())),
                  .text = text,
                  .width = static_cast<std::uint8_t>(text.size()),
                  .resume = resume});
}

Step RecordWindow::store() {
    if ((*store_)(data_)) {
        stored_ = true;
        return Step::end;
    }
    host_.message(kWriteFailed);
    return Step::go_on;
}

void RecordWindow::copy_into_field(std::size_t i, ByteSpan text, bool blank_first) {
    const auto& f = field(i);
    auto place = MutableBytes(data_).subspan(f.offset - std::size_t{1}, f.width);
    if (blank_first) std::fill(place.begin(), place.end(), std::uint8_t{' '});
    std::copy_n(text.begin(), std::min(text.size(), place.size()), place.begin());
}

// F2: the fields linked to a lookup dictionary from a record the operator chooses in it.
void RecordWindow::choose() {
    const formats::FieldLink link = s_.description.link(current() + 1);
    auto exchange = host_.exchange();
    if (link.kind != formats::LinkKind::choice ||
        exchange.size() < choice_block::answer + choice_block::answer_width) {
        host_.message(kNoHint);
        return;
    }
    const std::string path(s_.description.lookup_path(link));
    auto lookup = formats::DictionaryFile::open(host_.dos().files, path, dos::OpenMode::read);
    if (!lookup.ok() || lookup.value.header().live_count == 0) {
        host_.message(kNoHint);
        return;
    }
    const auto& header = lookup.value.header();
    const ByteSpan header_bytes =
        ByteSpan(header.bytes).first(std::min(header.bytes.size(), choice_block::lookup_header));
    std::fill_n(exchange.begin(), choice_block::answer, std::uint8_t{0});
    std::copy_n(header_bytes.begin(), std::min(header_bytes.size(), choice_block::header_bytes),
                exchange.begin());
    std::copy_n(path.begin(), std::min(path.size(), choice_block::path_width - 1),
                exchange.begin() + choice_block::path);
    auto answer = exchange.subspan(choice_block::answer, choice_block::answer_width);
    if (host_.choose_record(path, header_bytes, answer) == kNotFound) return;
    const std::vector<std::uint8_t> chosen(
        answer.begin(), answer.begin() + std::min(answer.size(), header.record_size()));

    copy_into_field(current(), formats::field_text(header, chosen, link.source_field), true);
    for (std::size_t i = 0; i < field_count(); ++i) {
        const formats::FieldLink other = s_.description.link(i + 1);
        if (other.kind == formats::LinkKind::dependent && other.lookup == link.lookup)
            copy_into_field(i, formats::field_text(header, chosen, other.source_field), false);
    }
}

bool RecordWindow::run(const Store& store) {
    open();
    store_ = &store;
    common::run_field_walk<RecordWindow>(host_, walk_, kFields, kKeys, *this);
    host_.close_window();
    host_.restore_key_labels();
    return stored_;
}

}  // namespace

bool new_record(DictionaryEditor& s) {
    RecordWindow window(s, std::vector<std::uint8_t>(s.header().record_length, ' '), true);
    const bool stored = window.run([&](ByteSpan data) {
        if (!s.file.append(data).ok()) return false;
        s.last_record.assign(data.begin(), data.end());
        s.changed = true;
        return true;
    });
    return !stored || s.rebuild_table(s.header().live_count < kSortedAppendLimit);
}

bool change_record(DictionaryEditor& s, std::size_t position) {
    const std::uint16_t number = s.table.number(position);
    const auto record = s.file.read(number);
    if (!record || !record->live()) return true;
    RecordWindow window(
        s, std::vector<std::uint8_t>(record->bytes.begin() + 1, record->bytes.end()), false);
    window.run([&](ByteSpan data) {
        if (s.file.rewrite(number, data) != dos::error::none) return false;
        s.changed = true;
        // The table keeps its order, but a later sort must see the new key.
        s.table.set_key(position, data.first(s.header().fields.front().width));
        return true;
    });
    return true;
}

}  // namespace gtd::tools::recedt
