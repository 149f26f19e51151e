#include "programs/declar/list_printing.hpp"

#include <array>

#include "formats/list_request.hpp"
#include "kit/exit_code.hpp"
#include "kit/save_texts.hpp"
#include "printing/declaration_print.hpp"
#include "printing/printer_readiness.hpp"
#include "programs/declar/open_declaration.hpp"

namespace gtd::editor {

namespace {

constexpr std::uint8_t kMessageColour = 0x1F;
constexpr std::size_t kMessageNumber = 13;  // after "Декларация N "

void put_number(MutableBytes message, std::uint16_t number) {
    for (std::size_t i = 5; i-- > 0; number /= 10)
        message[kMessageNumber + i] = static_cast<std::uint8_t>('0' + number % 10);
}

}  // namespace

int list_printing_job(EditorSession& session) {
    Host& host = session.host;
    const auto numbers = choose_declarations(session, kListPrintingTitle, formats::kMarkSeveral);
    if (numbers.empty()) return common::kExitNormal;

    // The printer and its parameters hold for the whole run.
    output::PrinterSetup setup;
    switch (output::ready_for_printing(host, setup)) {
        case output::Readiness::declined:
            return common::kExitNormal;
        case output::Readiness::no_parameters:
            return common::kExitFatal;
        case output::Readiness::ready:
            break;
    }
    std::array<std::uint8_t, kListPrintingMessage.size()> message;
    std::copy(kListPrintingMessage.begin(), kListPrintingMessage.end(), message.begin());
    put_number(message, numbers.front());
    host.open_progress(message, kMessageColour);
    output::SheetSelection all;
    all.select_all();
    // The jobs of every declaration reach the disk together, and print from there.
    host.spool_group_begin();
    for (const std::uint16_t number : numbers) {
        put_number(message, number);
        host.renew_progress(message);
        if (!load_declaration(session, number)) continue;
        auto& declaration = session.declaration;
        const auto items = declaration.all_items();
        // A print that failed (its forms missing, the spooler refusing) has been said once;
        // the declarations after it would fail alike.
        const bool printed = items.empty() || output::print_declaration(host, setup, all,
                                                                        {declaration.header, items},
                                                                        {.list_printing = true});
        declaration.release_declaration();
        if (!printed) break;
    }
    const bool spooled = host.spool_group_end() == kDone;
    host.close_window();
    host.restore_key_labels();
    if (!spooled) host.message(common::kDiskWriteError);
    return common::kExitNormal;
}

}  // namespace gtd::editor
