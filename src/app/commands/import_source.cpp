/*
 * Does the shared first half of an import: checks the line, finds the installation, reads the
 * named file and, for CSV, parses it. Each failure is reported here and comes back as an exit
 * status, so a caller only has to pass an int on. Bad lines give status 2 and are tested before
 * anything on disk, where refusals give 1.
 */
#include "app/commands/import_source.hpp"

#include "imports/outside_file.hpp"

namespace gtd {

std::variant<ImportSource, int> read_import_source(std::string_view command,
                                                   const CommandArguments& line,
                                                   std::string_view one_file, ImportFile kind,
                                                   const std::optional<std::string>& line_fault) {
    if (line.words.size() != 1)
        return command_says(command, kCommandBadLine, std::string(one_file));
    if (line_fault) return command_says(command, kCommandBadLine, *line_fault);
    const auto root = installation_root(line);
    if (!root.ok()) return command_says(command, kCommandRefused, root.error);
    // The file name is kept as typed, so fault messages quote it the way the user gave it.
    ImportSource source{root.value, std::string(line.words.front()), {}, {}};
    auto bytes = imports::read_outside_file(source.file);
    if (!bytes.ok()) return command_says(command, kCommandRefused, bytes.error);
    source.bytes = std::move(bytes.value);
    // For plain text the table stays empty and the caller parses the bytes itself.
    if (kind == ImportFile::csv) {
        auto table = imports::read_csv_table(source.bytes);
        if (const auto* fault = std::get_if<imports::InputFault>(&table))
            return command_says(command, kCommandRefused, imports::describe(source.file, *fault));
        source.table = std::move(std::get<imports::CsvTable>(table));
    }
    return source;
}

}  // namespace gtd
