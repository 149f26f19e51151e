#pragma once
// The controlling terminal on standard input and output: raw mode, reads with a timeout, and
// a tear-down that runs however the process ends (normal end, exit(), a fatal signal, an
// uncaught exception).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result/result.hpp"

namespace gtd::screen {

class Tty {
  public:
    // The terminal, or the reason there is none (standard input or output is not one).
    static Result<std::unique_ptr<Tty>, std::string> open();
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Raw mode and the set-up bytes; `teardown` is written when the terminal is given back.
    void enter(std::string_view setup, std::string_view teardown);
    // Writes the tear-down bytes and restores the terminal's settings.
    void leave();
    void write(std::string_view bytes);

    enum class Read : std::uint8_t { data, timeout, interrupted, closed };
    // Appends what arrives within timeout_ms (negative: no limit).
    Read read(int timeout_ms, std::string& into);

    // The Linux console's shift state (bit 0 Shift, 2 Ctrl, 3 Alt); nullopt elsewhere.
    std::optional<unsigned> console_shift_state() const;
    // Set by SIGWINCH; cleared by the call.
    bool take_resized();
    // Columns and rows of the terminal; nullopt when it does not say.
    struct Size {
        int columns = 0, rows = 0;
    };
    std::optional<Size> size() const;

  private:
    Tty() = default;
};

}  // namespace gtd::screen
