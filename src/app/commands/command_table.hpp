#pragma once
// The commands of gtd beside the suite itself (`gtd COMMAND --root DIR ...`): tools that read
// or write an installation's files from the command line, through the same file layer as the
// programs. One row each; `gtd --help` and the dispatch in main.cpp read the same table.
#include <span>
#include <string>
#include <string_view>

namespace gtd {

struct SubCommand {
    std::string_view name;
    std::string_view synopsis;  // the arguments after the name
    std::string_view summary;   // one line for gtd --help
    // args after the command's name; the exit status (0, 1 a refused input, 2 a bad line).
    int (*run)(std::span<const std::string_view> args);
};

std::span<const SubCommand> subcommands();
const SubCommand* find_subcommand(std::string_view name);
// The "Commands:" part of gtd --help.
std::string subcommand_usage();
// What `gtd COMMAND --help` prints: the command's line and what it does.
std::string subcommand_usage(const SubCommand& command);
// Whether a command's arguments hold --help (before a "--", after which every word is data).
bool asks_for_help(std::span<const std::string_view> args);

}  // namespace gtd
