#pragma once
// What every command's command line shares: its options by a table, its other words in order,
// the installation it works on, and how it says what went wrong.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd {

inline constexpr int kCommandRefused = 1;  // bad input in a file or a value: nothing changed
inline constexpr int kCommandBadLine = 2;  // a bad command line

struct CommandOption {
    std::string_view name;  // "--format"
    bool takes_value;
};

struct CommandArguments {
    std::map<std::string, std::string> options;  // "--root" -> "DIR"
    std::vector<std::string_view> words;
    std::string error;  // empty when the line is good

    std::optional<std::string> option(std::string_view name) const;
};

// --root is every command's; `options` names the others. "--" ends the options.
CommandArguments parse_command_arguments(std::span<const std::string_view> args,
                                         std::span<const CommandOption> options);

// "1 goods item", "2 goods items": a count with its noun as English says it.
std::string counted(std::size_t count, std::string_view one, std::string_view many);

// "gtd COMMAND: why" on standard error; the status back.
int command_says(std::string_view command, int status, const std::string& why);

// The root --root names (default $GTD_ROOT, else ~/.local/share/gtd), absolute, or the reason
// when it is no installation (a folder with dat and cnf). A command never builds one.
[[nodiscard]] dos::Result<std::filesystem::path, std::string> installation_root(
    const CommandArguments& line);
// The DOS file layer over an installation root, its drives where the host keeps them.
dos::DriveMap installation_drives(const std::filesystem::path& root);

}  // namespace gtd
