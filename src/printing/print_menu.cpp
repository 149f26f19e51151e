/*
 * Turns a menu line or a control key into a print command and carries it out. Menu and keys share
 * one table, and a choice made in the menu ends in run_print_command, which either calls a service
 * directly or builds a sheet selection and prints it. The selection is settled first, including
 * the range question; after that the printer is asked for readiness and its setup is derived.
 * Leaving the range window, or typing a range that selects no sheet, therefore ends the command
 * before the printer is asked.
 */
#include "printing/print_menu.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "kit/launchers.hpp"
#include "kit/menu_box.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"
#include "kit/typed_answer.hpp"
#include "printing/declaration_print.hpp"
#include "printing/printer_readiness.hpp"
#include "printing/sheet_range.hpp"

namespace gtd::output {

namespace {

struct MenuLine {
    PrintCommand command;
    key::Code control_key;
};

// The menu's texts, zero-separated, in the order of kMenuLines.
constexpr auto kMenuTexts =
    "Все листы декларации     ^P\0"
    "Данный лист декларации   ^D\0"
    "Диапазон нужных товаров  ^T\0"
    "Диапазон нужных листов   ^L\0"
    "Платежные поручения      ^F\0"
    "Параметры печати         ^E\0"
    "Статус фоновой печати    ^W\0"
    "Прекратить печать        ^Q\0"_cp;

// An entry's index is also the index of its text in kMenuTexts and of its action in print_menu, so
// a line must be added, moved or removed in both tables together.
constexpr MenuLine kMenuLines[] = {
    {PrintCommand::all_sheets, key::ctrl_letter('p')},
    {PrintCommand::current_sheet, key::ctrl_letter('d')},
    {PrintCommand::goods_range, key::ctrl_letter('t')},
    {PrintCommand::sheet_range, key::ctrl_letter('l')},
    {PrintCommand::payment_orders, key::ctrl_letter('f')},
    {PrintCommand::parameters, key::ctrl_letter('e')},
    {PrintCommand::spool_status, key::ctrl_letter('w')},
    {PrintCommand::spool_cancel, key::ctrl_letter('q')},
};

constexpr auto kGoodsPrompt = "Печатать товары: "_cp;
constexpr auto kSheetsPrompt = "Печатать листы: "_cp;
constexpr std::uint8_t kRangeColour = 0x1F;
constexpr int kRangeRow = 11;

// The typed range, or nullopt when the operator closed the window with Esc.
std::optional<std::array<std::uint8_t, kRangeInputWidth>> ask_range(Host& host, ByteSpan prompt) {
    // Four columns are added to the prompt and the input field: a prompt of 17 bytes gives 17 + 16
    // + 4 = 37. On an 80-column screen the left edge is then (80 - 37) / 2 = 21.
    const int width = static_cast<int>(prompt.size() + kRangeInputWidth) + 4;
    const int left = (screen::kColumns - width) / 2;
    // Both corners belong to the window, hence the - 1: with left 21 and width 37 it covers
    // columns 21 to 57, and rows 11 to 13.
    const Rect window{static_cast<std::uint8_t>(left), kRangeRow,
                      static_cast<std::uint8_t>(left + width - 1), kRangeRow + 2};
    return common::ask_typed_answer<kRangeInputWidth>(host, window, kRangeColour, prompt);
}

// The selection of a printing command; nullopt when nothing is to be printed.
std::optional<SheetSelection> selection_for(Host& host, const PrintRequest& request,
                                            PrintCommand command) {
    SheetSelection selection;
    switch (command) {
        case PrintCommand::all_sheets:
            selection.select_all();
            return selection;
        case PrintCommand::current_sheet:
            selection.select(request.current_sheet);
            return selection;
        case PrintCommand::goods_range:
        case PrintCommand::sheet_range: {
            const bool goods = command == PrintCommand::goods_range;
            auto typed = ask_range(host, goods ? ByteSpan(kGoodsPrompt) : ByteSpan(kSheetsPrompt));
            if (!typed) return std::nullopt;
            // A stray character clears the selection inside select_range, so a mistyped list ends
            // at the same empty test as a blank one.
            select_range(*typed, goods ? RangeOf::goods_items : RangeOf::sheets, selection);
            if (selection.empty()) return std::nullopt;
            return selection;
        }
        default:
            return std::nullopt;
    }
}

// The setup holds real values only after Readiness::ready. A declined printer needs no message, as
// the operator has just answered the question, while missing parameters are reported here.
void print_selection(Host& host, const PrintRequest& request, const SheetSelection& selection) {
    PrinterSetup setup;
    switch (ready_for_printing(host, setup)) {
        case Readiness::declined:
            return;
        case Readiness::no_parameters:
            host.message(kNoPrintParameters);
            return;
        case Readiness::ready:
            break;
    }
    print_declaration(host, setup, selection, DeclarationSheets{request.header, request.items});
}

}  // namespace

// The pointer leads into the static table, so it stays valid and the caller must not free it; null
// means the key is no print key.
const PrintCommand* print_command_of(key::Code k) {
    for (const auto& line : kMenuLines)
        if (line.control_key == k) return &line.command;
    return nullptr;
}

void run_print_command(Host& host, const PrintRequest& request, PrintCommand command) {
    switch (command) {
        case PrintCommand::payment_orders:
            // Calling an empty std::function throws, so a request without this callback makes the
            // command do nothing.
            if (request.payment_orders) request.payment_orders();
            return;
        case PrintCommand::parameters:
            edit_print_parameters(host);
            return;
        case PrintCommand::spool_status:
            host.spool_status();
            return;
        case PrintCommand::spool_cancel:
            host.spool_cancel();
            return;
        // The four sheet commands leave the switch here and go on to the selection.
        default:
            break;
    }
    if (auto selection = selection_for(host, request, command))
        print_selection(host, request, *selection);
}

void print_menu(Host& host, const PrintRequest& request) {
    std::optional<PrintCommand> chosen;
    std::array<common::MenuAction, std::size(kMenuLines)> actions;
    for (std::size_t i = 0; i < actions.size(); ++i)
        actions[i] = [&, i] {
            // The action just records the choice, because it runs while the menu is still open.
            // The index is captured by value: the loop counter no longer exists when the operator
            // picks a line.
            chosen = kMenuLines[i].command;
            host.push_key(key::Esc);  // the menu closes before the command runs
        };
    common::menu_box(host, kMenuTexts, actions);
    if (chosen) run_print_command(host, request, *chosen);
}

}  // namespace gtd::output
