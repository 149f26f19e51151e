/*
 * Holds the fixed table that joins each command's name to its help text and its entry function.
 * The dispatcher looks a name up, asks whether the remaining arguments want help, and then either
 * prints that row's usage or calls its function. The general help walks the same rows, so a row
 * added here is both callable and listed.
 */
#include "app/commands/command_table.hpp"

#include <algorithm>

#include "app/commands/export_command.hpp"
#include "app/commands/find_command.hpp"
#include "app/commands/goods_import_command.hpp"
#include "app/commands/rates_import_command.hpp"
#include "app/commands/tariff_import_command.hpp"

namespace gtd {

namespace {

// Row order is the order in the general help; lookup takes the first row whose name matches, so
// names must differ.
constexpr SubCommand kSubCommands[] = {
    {"export", "--root DIR --format csv|json [--output FILE] [NUMBER...]",
     "every box of the declarations (all of doc and arc without NUMBER) as CSV or JSON",
     run_export_command},
    {"find", "--root DIR TEXT",
     "the declarations of doc and arc whose parties, codes, descriptions or numbers hold TEXT",
     run_find_command},
    {"goods-import", "--root DIR --declaration N FILE.csv",
     "an invoice table's rows added to declaration N as goods items, recalculated and checked",
     run_goods_import_command},
    {"rates-import", "--root DIR [--date DD.MM.YYYY] FILE",
     "the national bank's daily rates (its JSON or XML form) into dat\\chas.dat",
     run_rates_import_command},
    {"tariff-import", "--root DIR FILE.csv",
     "the tariff (nomenclature and rate base) replaced by a classifier table's, as one set",
     run_tariff_import_command},
};

}  // namespace

std::span<const SubCommand> subcommands() {
    return kSubCommands;
}

// The match is exact, with no prefixes or case folding. The pointer goes into the static table, so
// it stays valid and nobody frees it; null means no such command.
const SubCommand* find_subcommand(std::string_view name) {
    auto found = std::find_if(std::begin(kSubCommands), std::end(kSubCommands),
                              [&](const SubCommand& c) { return c.name == name; });
    return found == std::end(kSubCommands) ? nullptr : found;
}

std::string subcommand_usage(const SubCommand& command) {
    return "usage: gtd " + std::string(command.name) + " " + std::string(command.synopsis) +
           "\n       " + std::string(command.summary) + "\n";
}

// Whichever of "--" and "--help" comes first decides: "-- --help" gives false and "--help --"
// gives true.
bool asks_for_help(std::span<const std::string_view> args) {
    for (auto arg : args) {
        if (arg == "--") return false;
        if (arg == "--help") return true;
    }
    return false;
}

std::string subcommand_usage() {
    std::string text =
        "\nCommands (gtd COMMAND --root DIR ...; --root defaults as above, and "
        "is never built):\n";
    for (const auto& c : kSubCommands) {
        text += "  gtd " + std::string(c.name) + " " + std::string(c.synopsis) + "\n";
        text += "      " + std::string(c.summary) + "\n";
    }
    return text;
}

}  // namespace gtd
