/*
 * Replaces the installed tariff with one built from a CSV table. The whole table is turned into a
 * plan in memory before the installation's file layer is even opened, so a faulty row is refused
 * with no write begun. The plan is then stored in one call, and its sizes make up the closing
 * message.
 */
#include "app/commands/tariff_import_command.hpp"

#include <iostream>

#include "app/commands/command_arguments.hpp"
#include "app/commands/import_source.hpp"
#include "imports/tariff_import.hpp"

namespace gtd {

namespace {

constexpr std::string_view kName = "tariff-import";

}  // namespace

int run_tariff_import_command(std::span<const std::string_view> args) {
    // No options of its own: anything but --root is an unknown option.
    const CommandArguments line = parse_command_arguments(args, {});
    if (!line.error.empty()) return command_says(kName, kCommandBadLine, line.error);
    const auto read =
        read_import_source(kName, line, "give one FILE.csv of the classifier", ImportFile::csv);
    if (const auto* status = std::get_if<int>(&read)) return *status;
    const auto& [root, file, bytes, table] = std::get<ImportSource>(read);
    const auto plan = imports::plan_tariff(table);
    if (const auto* fault = std::get_if<imports::InputFault>(&plan))
        return command_says(kName, kCommandRefused, imports::describe(file, *fault));

    dos::Files files(installation_drives(root));
    const auto& tariff = std::get<imports::TariffPlan>(plan);
    // A lock violation gets its own message because another workstation holding the rate base is a
    // passing state; other errors show their DOS code.
    if (const auto status = imports::store_tariff(files, tariff); status != dos::error::none)
        return command_says(kName, kCommandRefused,
                            status == dos::error::lock_violation
                                ? "the rate base is being edited on another workstation"
                                : "the tariff cannot be written (DOS error " +
                                      std::to_string(dos::code_of(status)) +
                                      "); the old one stays");
    // Nodes and items are separate lists in the plan, so their counts may differ.
    std::cout << "the tariff of " << file << ": " << counted(tariff.nodes.size(), "node", "nodes")
              << ", " << counted(tariff.entries.size(), "item", "items") << " with their rates\n";
    return 0;
}

}  // namespace gtd
