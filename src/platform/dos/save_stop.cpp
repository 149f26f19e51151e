/*
 * Counts file-changing steps and raises SIGKILL when the count equals the number read from the
 * environment.
 */
#include "platform/dos/save_stop.hpp"

#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace gtd::dos {

SaveStop::SaveStop() {
    const char* text = std::getenv(kSaveStopVariable);
    if (text == nullptr) return;
    std::uint64_t value = 0;
    const auto [end, failed] = std::from_chars(text, text + std::strlen(text), value);
    // The whole text must be digits: "12x" parses as 12 but ends at x.
    if (failed == std::errc{} && *end == '\0') stop_at_ = value;
}

void SaveStop::step() {
    if (stop_at_ == 0) return;
    if (++steps_ == stop_at_) ::raise(SIGKILL);
}

}  // namespace gtd::dos
