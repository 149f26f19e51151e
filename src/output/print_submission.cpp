/*
 * Repeats the question until the printer is ready or the operator answers anything but yes.
 */
#include "output/print_submission.hpp"

namespace gtd::output {

namespace {
constexpr auto kNotReadyQuestion = " Принтер не готов; продолжать? "_cp;
}  // namespace

std::uint16_t printer_readiness(Host& host) {
    while (host.printer_ready() != 0)
        if (host.ask_yes_no(kNotReadyQuestion) != answer::yes) return kNotFound;
    return kDone;
}

}  // namespace gtd::output
