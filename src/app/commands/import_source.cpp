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
    std::string error;
    const auto root = installation_root(line, &error);
    if (!root) return command_says(command, kCommandRefused, error);
    ImportSource source{*root, std::string(line.words.front()), {}, {}};
    auto bytes = imports::read_outside_file(source.file, &error);
    if (!bytes) return command_says(command, kCommandRefused, error);
    source.bytes = std::move(*bytes);
    if (kind == ImportFile::csv) {
        auto table = imports::read_csv_table(source.bytes);
        if (const auto* fault = std::get_if<imports::InputFault>(&table))
            return command_says(command, kCommandRefused, imports::describe(source.file, *fault));
        source.table = std::move(std::get<imports::CsvTable>(table));
    }
    return source;
}

}  // namespace gtd
