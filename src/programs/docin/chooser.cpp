#include "programs/docin/chooser.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "customs/decimal_text.hpp"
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
        : host_(host), files_(std::move(found)), window_(chooser_window(files_.size())) {}

    std::optional<std::string> run() {
        host_.save_key_labels();
        host_.clear_key_labels();
        host_.set_key_label(1, kHelpLabel);
        host_.set_key_label(10, kLeaveLabel);
        host_.open_window(window_);
        host_.frame_window(window_, kRowColour);
        std::optional<std::string> chosen;
        for (bool done = false; !done;) {
            draw();
            Step step = Step::stay;
            const auto k = common::read_key_or_click(host_, [&](const MouseState& m) -> key::Code {
                step = click(m);
                return 0;
            });
            if (k != 0) step = press(k);
            if (step == Step::choose) chosen = files_[current_].name;
            done = step != Step::stay;
        }
        host_.close_window();
        host_.restore_key_labels();
        return chosen;
    }

  private:
    enum class Step { stay, choose, cancel };

    int rows() const { return std::min<int>(static_cast<int>(files_.size()), kMaxRows); }

    void draw() {
        for (int r = 0; r < rows(); ++r) {
            const auto i = static_cast<std::size_t>(first_ + r);
            host_.video().put(window_.left + 1, window_.top + 1 + r, file_line(files_[i]),
                              i == current_ ? kCurrentColour : kRowColour);
        }
        host_.refresh();
    }

    // The current file moves by one; past the window's last row the rows scroll.
    void move(int by) {
        const auto target = static_cast<long>(current_) + by;
        if (target < 0 || target >= static_cast<long>(files_.size())) return;
        current_ = static_cast<std::size_t>(target);
        if (current_ < first_) first_ = current_;
        if (current_ >= first_ + static_cast<std::size_t>(rows())) first_ = current_ - rows() + 1;
    }

    Step press(key::Code k) {
        if (k == key::Down) move(1);
        if (k == key::Up) move(-1);
        if (k == key::Enter) return Step::choose;
        if (k == key::Esc || k == key::F10) return Step::cancel;
        if (k == key::F1) host_.help(kHelpTopic);
        return Step::stay;
    }

    // A click on a file makes it current, a click on the current one chooses it.
    Step click(const MouseState& m) {
        const int r = m.row - (window_.top + 1);
        if (m.column <= window_.left || m.column >= window_.right || r < 0 || r >= rows())
            return Step::stay;
        const auto i = first_ + static_cast<std::size_t>(r);
        if (i == current_) return Step::choose;
        current_ = i;
        return Step::stay;
    }

    Host& host_;
    std::vector<dos::FoundFile> files_;
    Rect window_;
    std::size_t first_ = 0, current_ = 0;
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
