/*
 * Searches the stored declarations for one text and prints a tab-separated line for each hit. The
 * text is converted and checked before the root is looked for, so a bad line gives status 2
 * whatever the installation's state. Hits go to standard output and declarations that could not be
 * read to standard error.
 */
#include "app/commands/find_command.hpp"

#include <iostream>

#include "app/commands/command_arguments.hpp"
#include "opendata/declaration_search.hpp"

namespace gtd {

namespace {
constexpr std::string_view kName = "find";
}

int run_find_command(std::span<const std::string_view> args) {
    // The empty table leaves --root as the only option accepted.
    const CommandArguments line = parse_command_arguments(args, {});
    if (!line.error.empty()) return command_says(kName, kCommandBadLine, line.error);
    if (line.words.size() != 1)
        return command_says(kName, kCommandBadLine, "give one TEXT to look for (quote it)");
    const auto text = opendata::search_text(line.words.front());
    if (!text)
        return command_says(kName, kCommandBadLine,
                            "'" + std::string(line.words.front()) +
                                "' is empty or holds a character code page 866 lacks");
    const auto root = installation_root(line);
    if (!root.ok()) return command_says(kName, kCommandRefused, root.error);
    dos::Files files(installation_drives(root.value));
    const auto result = opendata::find_declarations(files, *text);
    // folder, number, date, type, then where the text stands and that box's text
    for (const auto& hit : result.hits) {
        // An empty box marks a hit in the declaration's own number.
        std::string where = hit.box.empty() ? "declaration number" : "box " + hit.box;
        if (hit.goods_item > 0) where += ", goods item " + std::to_string(hit.goods_item);
        std::cout << hit.where.folder << '\t' << hit.number << '\t' << hit.date << '\t' << hit.type
                  << '\t' << where << '\t' << hit.text << '\n';
    }
    // Flushed so that the hits come out ahead of the notes on standard error.
    std::cout.flush();
    for (const auto& note : result.unreadable)
        command_says(kName, kCommandRefused, note + ", not searched");
    // Unreadable declarations turn the status to 1 even when hits were printed; finding nothing is
    // still 0.
    return result.unreadable.empty() ? 0 : kCommandRefused;
}

}  // namespace gtd
