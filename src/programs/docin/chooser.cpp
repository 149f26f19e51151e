#include "programs/docin/chooser.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "customs/decimal_text.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"

namespace gtd::docs {

namespace {

constexpr auto kNoFiles = " На диске нет подходящих файлов "_cp;
constexpr auto kHelpTopic = "dirshow     "_cp;
constexpr auto kHelpLabel = "Помощь"_cp, kLeaveLabel = "Выход "_cp;
constexpr std::uint8_t kRowColour = 0x1F, kCurrentColour = 0xF0;
constexpr int kMaxRows = 10;
constexpr int kWindowWidth = 39;
constexpr std::size_t kLineWidth = 38;  // "12345678.123 12345678 11/11/1111 11:11"

Rect chooser_window(std::size_t count) {
    Rect r{0, 0, static_cast<std::uint8_t>(kWindowWidth),
           static_cast<std::uint8_t>(1 + std::min<std::size_t>(count, kMaxRows))};
    const int right = (screen::kColumns - kWindowWidth) / 2;
    const int down = (screen::kRows - r.bottom) / 2;
    r.left = static_cast<std::uint8_t>(r.left + right);
    r.right = static_cast<std::uint8_t>(r.right + right);
    r.top = static_cast<std::uint8_t>(r.top + down);
    r.bottom = static_cast<std::uint8_t>(r.bottom + down);
    return r;
}

void two_digits(unsigned value, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>('0' + value / 10 % 10);
    out[1] = static_cast<std::uint8_t>('0' + value % 10);
}

std::array<std::uint8_t, kLineWidth> file_line(const dos::FoundFile& f) {
    std::array<std::uint8_t, kLineWidth> line;
    line.fill(' ');
    std::copy_n(f.name.begin(), std::min<std::size_t>(f.name.size(), 12), line.begin());
    common::write_decimal_digits(f.size % 100000000u, std::span(line).subspan(13, 8), 8);
    common::blank_leading_zeros(std::span(line).subspan(13, 7));
    const unsigned day = f.stamp.date & 0x1F, month = f.stamp.date >> 5 & 0x0F;
    const unsigned year = 1980u + (f.stamp.date >> 9);
    two_digits(day, &line[22]);
    line[24] = '/';
    two_digits(month, &line[25]);
    line[27] = '/';
    two_digits(year / 100, &line[28]);
    two_digits(year % 100, &line[30]);
    two_digits(f.stamp.time >> 11, &line[33]);
    line[35] = ':';
    two_digits(f.stamp.time >> 5 & 0x3F, &line[36]);
    return line;
}

class Chooser {
  public:
    Chooser(Host& host, std::vector<dos::FoundFile> found)
        : host_(host),
          files_(std::move(found)),
          window_(chooser_window(files_.size())),
          list_(static_cast<int>(files_.size()),
                std::min<int>(static_cast<int>(files_.size()), kMaxRows),
                common::Paging::stop_at_ends) {}

    std::optional<std::string> run() {
        host_.save_key_labels();
        host_.clear_key_labels();
        host_.set_key_label(1, kHelpLabel);
        host_.set_key_label(10, kLeaveLabel);
        host_.open_window(window_);
        host_.frame_window(window_, kRowColour);
        common::ListPainter painter;
        painter.row = [this](int i, int shown) { return draw(i, shown, kRowColour); };
        painter.cursor = [this](int i, int shown) { return draw(i, shown, kCurrentColour); };
        common::run_list<Chooser>(list_, common::kArrows, painter, kKeys, *this, [this] {
            host_.refresh();
            return common::read_key_or_click(host_,
                                             [this](const MouseState& m) { return click(m); });
        });
        host_.close_window();
        host_.restore_key_labels();
        return chosen_;
    }

  private:
    bool draw(int i, int shown, std::uint8_t colour) {
        host_.video().put(window_.left + 1, window_.top + 1 + shown,
                          file_line(files_[static_cast<std::size_t>(i)]), colour);
        return true;
    }

    // A click on a file makes it current, a click on the current one chooses it.
    key::Code click(const MouseState& m) {
        if (m.column <= window_.left || m.column >= window_.right) return 0;
        const int i = list_.entry_at(m.row - (window_.top + 1));
        if (i < 0) return 0;
        if (i == list_.cursor()) return key::Enter;
        list_.set_cursor(i);
        return 0;
    }

    static common::Step choose(Chooser& c) {
        c.chosen_ = c.files_[static_cast<std::size_t>(c.list_.cursor())].name;
        return common::Step::end;
    }
    static common::Step help(Chooser& c) {
        c.host_.help(kHelpTopic);
        return common::Step::go_on;
    }
    static constexpr common::KeyAction<Chooser> kKeys[] = {
        {key::Enter, choose},
        {key::Esc, common::end_loop},
        {key::F10, common::end_loop},
        {key::F1, help},
    };

    Host& host_;
    std::vector<dos::FoundFile> files_;
    Rect window_;
    common::ListView list_;
    std::optional<std::string> chosen_;
};

}  // namespace

std::optional<std::string> choose_file(Host& host, std::string_view pattern) {
    std::vector<dos::FoundFile> found;
    dos::FindState search;
    for (auto f = host.dos().files.find_first(pattern, 0, search); f.ok();
         f = host.dos().files.find_next(search))
        found.push_back(f.value);
    if (found.empty()) {
        host.message(bytes_of(kNoFiles));
        return std::nullopt;
    }
    std::sort(found.begin(), found.end(),
              [](const dos::FoundFile& a, const dos::FoundFile& b) { return a.name < b.name; });
    return Chooser(host, std::move(found)).run();
}

}  // namespace gtd::docs
