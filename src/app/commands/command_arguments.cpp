/*
 * Turns the words after a command's name into options and plain words, then finds the installation
 * they point at. A command parses first and must look at the error text before using the rest,
 * since parsing stops at the first bad word. The parsed line then yields the root, and the checked
 * root yields the drives.
 */
#include "app/commands/command_arguments.hpp"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "app/command_line.hpp"

namespace gtd {

namespace {
constexpr CommandOption kRoot{"--root", true};
}

std::optional<std::string> CommandArguments::option(std::string_view name) const {
    auto found = options.find(std::string(name));
    if (found == options.end()) return std::nullopt;
    return found->second;
}

CommandArguments parse_command_arguments(std::span<const std::string_view> args,
                                         std::span<const CommandOption> options) {
    CommandArguments line;
    bool only_words = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only two dashes make an option, so "-5" or a lone "-" is a word, and after "--" even
        // "--root" is one.
        if (only_words || !arg.starts_with("--")) {
            line.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            only_words = true;
            continue;
        }
        const CommandOption* option = arg == kRoot.name ? &kRoot : nullptr;
        // The command's own table is searched after the shared option, so a row with the same name
        // would win.
        for (const auto& o : options)
            if (o.name == arg) option = &o;
        if (!option) {
            line.error = "unknown option " + std::string(arg);
            return line;
        }
        std::string value;
        if (option->takes_value) {
            if (i + 1 >= args.size()) {
                line.error = std::string(arg) + " needs a value";
                return line;
            }
            // The next argument is consumed whatever it looks like, so a value may itself begin
            // with dashes.
            value = args[++i];
        }
        // A repeated option keeps its last value. An option without a value is stored as an empty
        // string, so its presence still shows.
        line.options[std::string(arg)] = value;
    }
    return line;
}

int command_says(std::string_view command, int status, const std::string& why) {
    std::cerr << "gtd " << command << ": " << why << "\n";
    return status;
}

dos::Result<std::filesystem::path, std::string> installation_root(const CommandArguments& line) {
    namespace fs = std::filesystem;
    std::optional<fs::path> root;
    if (auto given = line.option(kRoot.name)) root = fs::path(*given);
    if (!root) root = default_root(std::getenv("GTD_ROOT"), std::getenv("HOME"));
    if (!root) {
        return dos::failure("no root: give --root DIR or set GTD_ROOT or HOME");
    }
    const fs::path absolute = fs::absolute(*root).lexically_normal();
    std::error_code ec;
    // With an error code, a missing or unreachable folder counts as no directory instead of
    // throwing.
    if (!fs::is_directory(absolute / "dat", ec) || !fs::is_directory(absolute / "cnf", ec)) {
        return dos::failure(absolute.string() +
                            " is no installation (it has no dat and cnf folders)");
    }
    return {absolute};
}

dos::DriveMap installation_drives(const std::filesystem::path& root) {
    return dos::DriveMap{root, root / "host" / "a", root / "host" / "b"};
}

// Only 1 takes the singular, so zero reads "0 items".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

}  // namespace gtd
