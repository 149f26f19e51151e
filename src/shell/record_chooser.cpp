#include "shell/record_chooser.hpp"

#include <algorithm>
#include <vector>

#include "formats/dictionary.hpp"
#include "platform/dos/file.hpp"
#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

constexpr int kMaxRowWidth = 77;  // a row and its frame fit the screen with a shadow
constexpr int kMaxRows = 15;
constexpr int kHeadRows = 2;  // column titles and the rule under them
constexpr std::uint8_t kColumnBar = 0xB3, kRule = 0xC4, kRuleCross = 0xC5;
constexpr auto kSearchLabel = " Поиск: "_cp;

struct Column {
    std::size_t field;  // from 1
    int width;
};

// The fields that fit a row: a blank, then the fields with a bar between each two and a blank
// after the last.
std::vector<Column> fitting_columns(const formats::DictionaryHeader& header) {
    std::vector<Column> columns;
    int used = 1;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        int width = header.fields[i].width;
        if (used + width + 1 > kMaxRowWidth) {
            if (columns.empty()) columns.push_back({1, kMaxRowWidth - 2});
            break;
        }
        columns.push_back({i + 1, width});
        used += width + 1;
    }
    return columns;
}

std::optional<formats::DictionaryHeader> usable_header(dos::Files& files, std::uint16_t handle,
                                                       ByteSpan given) {
    if (auto h = formats::parse_dictionary_header(given)) return h;
    return formats::read_dictionary_header(files, handle);
}

class Chooser {
  public:
    Chooser(Console& con, const formats::DictionaryHeader& header, formats::LiveRecordSet records,
            ByteSpan title, const std::function<void()>& help)
        : con_(con),
          header_(header),
          records_(std::move(records)),
          title_(title),
          columns_(fitting_columns(header)),
          help_(help) {
        int width = 1;
        for (const Column& c : columns_) width += c.width + 1;
        rows_ = std::min(static_cast<int>(records_.size()), kMaxRows);
        rect_ = centred_box(width, rows_ + kHeadRows);
        colour_ = con.palette.window(element::chooser);
        bar_colour_ = con.palette.window(element::bar);
    }

    // The chosen record's index, or -1.
    int run();
    Rect rect() const { return rect_; }
    ByteSpan record(int index) const { return records_[static_cast<std::size_t>(index)].bytes; }

  private:
    int count() const { return static_cast<int>(records_.size()); }
    void draw();
    void put_row(int row, std::span<const std::uint8_t> record, std::uint8_t colour);
    void move_to(int index);
    bool search(std::span<const std::uint8_t> prefix);
    // A key acting on the list; true when it ends the choice (chosen_ set or cancelled).
    bool act(key::Code k);

    Console& con_;
    const formats::DictionaryHeader& header_;
    formats::LiveRecordSet records_;
    ByteSpan title_;
    std::vector<Column> columns_;
    const std::function<void()>& help_;
    int rows_ = 0;
    Rect rect_{};
    std::uint8_t colour_ = 0, bar_colour_ = 0;
    int first_ = 0, current_ = 0, chosen_ = -1;
    std::vector<std::uint8_t> prefix_;
};

void Chooser::put_row(int row, std::span<const std::uint8_t> record, std::uint8_t colour) {
    int column = rect_.left + 1;
    con_.video.fill(column, row, rect_.right - 1, row, screen::Cell{' ', colour});
    ++column;
    for (const Column& c : columns_) {
        auto text = formats::field_text(header_, record, c.field);
        con_.video.put(column, row, text.first(std::min<std::size_t>(text.size(), c.width)),
                       colour);
        column += c.width;
        if (&c != &columns_.back() && column < rect_.right)
            con_.video.at(column, row) = screen::Cell{kColumnBar, colour};
        ++column;
    }
}

void Chooser::draw() {
    draw_frame(con_.video, rect_, colour_);
    draw_title(con_.video, rect_, title_);
    int column = rect_.left + 2;
    int head = rect_.top + 1;
    for (const Column& c : columns_) {
        if (c.field <= header_.fields.size()) {
            auto title = ByteSpan(header_.fields[c.field - 1].title);
            con_.video.put(column, head, title.first(std::min<std::size_t>(title.size(), c.width)),
                           colour_);
        }
        bool last = &c == &columns_.back();
        for (int i = 0; i <= c.width && column + i < rect_.right; ++i)
            con_.video.at(column + i, head + 1) =
                screen::Cell{i == c.width && !last ? kRuleCross : kRule, colour_};
        column += c.width + 1;
    }
    con_.video.at(rect_.left + 1, head + 1) = screen::Cell{kRule, colour_};
    for (int i = 0; i < rows_ && first_ + i < count(); ++i) {
        int index = first_ + i;
        put_row(rect_.top + 1 + kHeadRows + i, records_[static_cast<std::size_t>(index)].bytes,
                index == current_ ? bar_colour_ : colour_);
    }
    if (!prefix_.empty()) {
        con_.video.put_chars(rect_.left + 2, rect_.bottom, kSearchLabel);
        con_.video.put_chars(rect_.left + 2 + static_cast<int>(kSearchLabel.size()), rect_.bottom,
                             prefix_);
    }
}

void Chooser::move_to(int index) {
    current_ = std::clamp(index, 0, count() - 1);
    if (current_ < first_) first_ = current_;
    if (current_ >= first_ + rows_) first_ = current_ - rows_ + 1;
}

bool Chooser::search(std::span<const std::uint8_t> prefix) {
    for (int i = 0; i < count(); ++i) {
        auto key = formats::field_text(header_, records_[static_cast<std::size_t>(i)].bytes, 1);
        if (formats::starts_with_case_blind(key, prefix)) {
            move_to(i);
            return true;
        }
    }
    return false;
}

bool Chooser::act(key::Code k) {
    std::uint8_t ch = key::character(k);
    if (ch >= 0x20 && ch != 0x7F) {
        prefix_.push_back(ch);
        if (!search(prefix_)) prefix_.pop_back();
        return false;
    }
    if (k == key::Backspace) {
        if (!prefix_.empty()) prefix_.pop_back();
        if (!prefix_.empty()) search(prefix_);
        return false;
    }
    prefix_.clear();
    switch (k) {
        case key::Up:
            move_to(current_ - 1);
            break;
        case key::Down:
            move_to(current_ + 1);
            break;
        case key::PgUp:
            first_ = std::max(first_ - rows_, 0);
            current_ = first_;
            break;
        case key::PgDn:
            first_ = std::clamp(first_ + rows_, 0, std::max(count() - rows_, 0));
            current_ = first_;
            break;
        case key::Home:
        case key::CtrlPgUp:
            move_to(0);
            break;
        case key::End:
        case key::CtrlPgDn:
            move_to(count() - 1);
            break;
        case key::Enter:
            chosen_ = current_;
            return true;
        case key::F1:
            if (help_) help_();
            break;
        case key::Esc:
        case key::F10:
            return true;
        default:
            break;
    }
    return false;
}

int Chooser::run() {
    for (;;) {
        draw();
        key::Code k = con_.keys.read_key();
        if (k != kMouseKey) {
            if (act(k)) return chosen_;
            continue;
        }
        MouseState m = con_.keys.mouse();
        if ((m.buttons & screen::button::right) != 0) return -1;
        if ((m.buttons & screen::button::left) == 0) continue;
        if (m.row == kKeyBarRow) {
            if (act(con_.keys.key_bar_click())) return chosen_;
        } else if (m.column == rect_.right && m.row == rect_.top) {
            act(key::PgUp);
        } else if (m.column == rect_.right && m.row == rect_.bottom) {
            act(key::PgDn);
        } else if (m.column > rect_.left && m.column < rect_.right) {
            int index = first_ + m.row - (rect_.top + 1 + kHeadRows);
            if (index >= first_ && index < std::min(first_ + rows_, count())) return index;
        }
    }
}

}  // namespace

std::uint16_t choose_record(Console& con, dos::Files& files, std::string_view path, ByteSpan header,
                            MutableBytes answer, const std::function<void()>& help) {
    auto opened = dos::File::open(files, path, dos::OpenMode::read);
    if (!opened.ok()) return kNotFound;
    auto parsed = usable_header(files, opened.value.handle(), header);
    std::optional<formats::LiveRecordSet> records;
    if (parsed) records = formats::read_live_record_set(files, opened.value.handle(), *parsed);
    if (!records || records->empty()) return kNotFound;

    auto description = formats::read_description(files, path);
    Chooser chooser(con, *parsed, std::move(*records), description.title, help);
    con.windows.open(chooser.rect());
    con.windows.frame(chooser.rect(), con.palette.window(element::chooser));
    con.windows.shadow();
    int chosen = chooser.run();
    con.windows.close();
    if (chosen < 0) return kNotFound;
    ByteSpan record = chooser.record(chosen);
    std::size_t n = std::min(record.size(), answer.size());
    std::copy_n(record.begin(), n, answer.begin());
    return kDone;
}

}  // namespace gtd::shell
