// The terminal backend: the video buffer drawn on the terminal by the diff renderer, input
// read raw and decoded, stand-ins for Ctrl or Alt held alone and Shift-clicks.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "platform/screen/backend.hpp"
#include "platform/screen/input_decoder.hpp"
#include "platform/screen/renderer.hpp"
#include "platform/screen/stand_ins.hpp"
#include "platform/screen/tty.hpp"

namespace gtd::screen {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Set-up in this order; the tear-down undoes it in reverse.
constexpr std::string_view kSetup =
    "\x1b[?1049h"                         // alternate screen
    "\x1b[?25l"                           // cursor off
    "\x1b[?1036s\x1b[?1036h"              // xterm: Alt+letter sends ESC letter
    "\x1b[?1000h\x1b[?1002h\x1b[?1006h";  // mouse buttons, SGR form
constexpr std::string_view kTeardown =
    "\x1b[?1006l\x1b[?1002l\x1b[?1000l"
    "\x1b[?1036r"
    "\x1b[0m\x1b[?25h"
    "\x1b[?1049l";
// Keyboard flags, then DA1: a flags reply before the DA1 reply means the kitty protocol.
constexpr std::string_view kKeyboardQuery = "\x1b[?u\x1b[c";
// Flags 1|2|4|8|16: disambiguate, press/release, base-layout keys, every key, typed text.
constexpr std::string_view kKeyboardPush = "\x1b[>31u", kKeyboardPop = "\x1b[<u";
constexpr int kQueryWaitMs = 500;
constexpr int kConsolePollMs = 50;
// Bits of the Linux console's shift state (KG_CTRL, KG_ALT of linux/keyboard.h).
constexpr unsigned kConsoleCtrl = 1u << 2, kConsoleAlt = 1u << 3;

// The smaller of two waits in milliseconds, negative meaning none.
int shorter(int a, int b) {
    return a < 0 ? b : b < 0 ? a : std::min(a, b);
}

int elapsed_ms(Clock::time_point since) {
    return int(std::chrono::duration_cast<milliseconds>(Clock::now() - since).count());
}

class TerminalBackend final : public Backend {
  public:
    TerminalBackend(std::unique_ptr<Tty> tty, RenderOptions options)
        : tty_(std::move(tty)), renderer_(options), teardown_(kTeardown) {}

    void start() {
        tty_->enter(kSetup, teardown_);
        console_ = tty_->console_shift_state().has_value();
        if (detect_keyboard_protocol()) {
            teardown_ = std::string(kKeyboardPop) + std::string(kTeardown);
            keyboard_push_ = kKeyboardPush;
            tty_->enter(keyboard_push_, teardown_);
        }
        fit();
    }

    void present(const VideoBuffer& video) override {
        last_ = video;
        if (tty_->take_resized())
            fit();
        else if (!too_small_)
            tty_->write(renderer_.frame(video));
    }

    std::optional<Event> next_event(int timeout_ms) override {
        Clock::time_point start = Clock::now();
        for (bool first = true;; first = false) {
            decode_pending(nullptr);
            if (!events_.empty()) {
                Event e = events_.front();
                events_.pop_front();
                return e;
            }
            if (closed_) return Event{.kind = Event::Kind::end};
            int left = timeout_ms < 0 ? -1 : std::max(0, timeout_ms - elapsed_ms(start));
            if (!first && left == 0) return std::nullopt;
            int wait = left;
            if (!pending_.empty())
                wait =
                    shorter(wait, std::max(1, int(kEscTimeout.count()) - elapsed_ms(last_byte_)));
            if (console_) wait = shorter(wait, kConsolePollMs);
            read(wait);
            watch_console();
        }
    }

    void suspend() override {
        tty_->leave();
        pending_.clear();
    }

    void resume() override {
        tty_->enter(std::string(kSetup) + keyboard_push_, teardown_);
        fit();
    }

  private:
    // The whole picture again for the terminal's present size: centred when it is larger than
    // the screen, the size notice when it is smaller (input waits until it grows).
    void fit() {
        std::optional<Tty::Size> size = tty_->size();
        too_small_ = size && (size->columns < kColumns || size->rows < kRows);
        if (too_small_) {
            tty_->write(size_notice(size->columns, size->rows));
            return;
        }
        origin_column_ = size ? (size->columns - kColumns) / 2 : 0;
        origin_row_ = size ? (size->rows - kRows) / 2 : 0;
        renderer_.set_origin(origin_column_, origin_row_);
        tty_->write(renderer_.frame(last_));
    }

    // Input typed while the notice shows is dropped: the operator cannot see what it would do.
    // Clicks are taken in screen cells; those beside the centred screen are dropped too.
    bool take_event(Event& e) const {
        if (too_small_) return false;
        if (e.kind != Event::Kind::mouse) return true;
        e.column -= origin_column_;
        e.row -= origin_row_;
        return e.column >= 0 && e.column < kColumns && e.row >= 0 && e.row < kRows;
    }

    bool detect_keyboard_protocol() {
        tty_->write(kKeyboardQuery);
        Clock::time_point start = Clock::now();
        bool flags = false;
        std::vector<Reply> replies;
        while (!closed_ && elapsed_ms(start) < kQueryWaitMs) {
            read(kQueryWaitMs - elapsed_ms(start));
            replies.clear();
            decode_pending(&replies);
            for (Reply r : replies) {
                if (r == Reply::keyboard_flags) flags = true;
                if (r == Reply::device_attributes) return flags;
            }
        }
        return flags;
    }

    void read(int wait_ms) {
        Tty::Read result = tty_->read(wait_ms, pending_);
        if (result == Tty::Read::data) last_byte_ = Clock::now();
        if (result == Tty::Read::closed) closed_ = true;
        if (tty_->take_resized()) fit();
    }

    void decode_pending(std::vector<Reply>* replies) {
        if (pending_.empty()) return;
        milliseconds idle = closed_ ? kEscTimeout : milliseconds(elapsed_ms(last_byte_));
        Decoded decoded = decode(pending_, idle);
        pending_.erase(0, decoded.consumed);
        if (replies) *replies = decoded.replies;
        std::vector<Event> events;
        for (Event e : decoded.events)
            if (take_event(e)) stand_ins_.apply(e, events);
        events_.insert(events_.end(), events.begin(), events.end());
    }

    // The Linux console tells Ctrl and Alt held alone through its shift state.
    void watch_console() {
        if (!console_) return;
        std::optional<unsigned> state = tty_->console_shift_state();
        if (!state) return;
        Modifier now = (*state & kConsoleAlt)    ? Modifier::alt
                       : (*state & kConsoleCtrl) ? Modifier::ctrl
                                                 : Modifier::none;
        if (now == console_modifier_) return;
        console_modifier_ = now;
        events_.push_back(Event{.kind = Event::Kind::modifier, .modifier = now});
    }

    std::unique_ptr<Tty> tty_;
    Renderer renderer_;
    StandIns stand_ins_;
    std::string teardown_, keyboard_push_;
    std::string pending_;  // bytes read and not decoded yet
    Clock::time_point last_byte_ = Clock::now();
    std::deque<Event> events_;
    VideoBuffer last_;
    bool closed_ = false, console_ = false, too_small_ = false;
    int origin_column_ = 0, origin_row_ = 0;
    Modifier console_modifier_ = Modifier::none;
};

bool true_colour_terminal() {
    const char* colorterm = std::getenv("COLORTERM");
    if (!colorterm) return false;
    std::string_view value = colorterm;
    return value == "truecolor" || value == "24bit";
}

}  // namespace

Result<std::unique_ptr<Backend>, std::string> make_terminal_backend() {
    auto tty = Tty::open();
    if (!tty.ok()) return failure(std::move(tty.error));
    auto backend = std::make_unique<TerminalBackend>(
        std::move(tty.value), RenderOptions{.true_colour = true_colour_terminal()});
    backend->start();
    return {std::move(backend), {}};
}

}  // namespace gtd::screen
