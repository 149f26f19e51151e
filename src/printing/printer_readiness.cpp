/*
 * Checks the printer, then reads the scrambled parameter file and combines it with the printer
 * block into a setup. Editing the parameters clears the block afterwards, so the next print works
 * from fresh values.
 */
#include "printing/printer_readiness.hpp"

#include <algorithm>
#include <array>

#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "kit/file_read.hpp"
#include "kit/launchers.hpp"
#include "kit/screen_routines.hpp"
#include "platform/text/digits.hpp"

namespace gtd::output {

namespace {

constexpr auto kNotReadyQuestion = " Принтер не готов; продолжать? "_cp;
constexpr std::size_t kParametersRead = 1024;
constexpr std::size_t kTopOffsetEntry = 5, kCorrectionsEntry = 7, kNetWeightEntry = 8;

}  // namespace

PrintParameters parse_print_parameters(Host& host, ByteSpan plain) {
    PrintParameters p;
    // An entry that cannot be found leaves its field at the default, so each one is tested
    // separately.
    if (auto top = formats::settings_value(plain, kTopOffsetEntry, 3))
        p.top_offset_mm = static_cast<std::uint8_t>(text::place_digits(*top, 1, 2));
    if (auto corrections = formats::settings_value(plain, kCorrectionsEntry, 1))
        p.corrections = (*corrections)[0] == ' ';
    if (auto weight = formats::settings_value(plain, kNetWeightEntry, 1))
        p.net_weight_letter = host.upper((*weight)[0]);
    return p;
}

Readiness ready_for_printing(Host& host, PrinterSetup& setup) {
    // Each "yes" leads to another readiness check, not to printing, so the loop ends with a ready
    // printer or a refusal.
    while (host.printer_ready() != kDone) {
        if (host.ask_yes_no(kNotReadyQuestion) != answer::yes) return Readiness::declined;
    }
    std::array<std::uint8_t, kParametersRead> plain{};
    auto got = common::read_whole_file(host, kPrintParametersPath, plain);
    if (!got) return Readiness::no_parameters;
    auto text = MutableBytes(plain).first(*got);
    formats::descramble(text);
    // The setup is assigned after the file has been read; on both earlier returns the caller's
    // setup is untouched.
    setup = derive_printer(common::read_printer_block(host), parse_print_parameters(host, text));
    return Readiness::ready;
}

void edit_print_parameters(Host& host) {
    // The zero fill leaves zeros behind the copied path, which must fit into the array.
    std::array<std::uint8_t, common::kFilePathArgument> path{};
    std::copy(kPrintParametersPath.begin(), kPrintParametersPath.end(), path.begin());
    common::hide_cursor(host.video());
    common::launch_settings_editor(host, path);
    auto block = host.printer_block();
    std::fill(block.begin(), block.end(), std::uint8_t{0});
}

}  // namespace gtd::output
