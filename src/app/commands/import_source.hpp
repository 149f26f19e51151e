#pragma once
// What an import command reads: the one FILE its line names, read whole from outside, and the
// installation it goes into. A refusal is said on standard error; its exit status comes back.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/commands/command_arguments.hpp"
#include "imports/csv_table.hpp"

namespace gtd {

enum class ImportFile { text, csv };

struct ImportSource {
    std::filesystem::path root;
    std::string file;         // as the line names it
    std::string bytes;        // the file as read
    imports::CsvTable table;  // its rows, for ImportFile::csv
};

// `one_file` is said when the line names other than one FILE; `line_fault`, when given, is
// what else of the line is wrong, said next, before the root is looked for.
std::variant<ImportSource, int> read_import_source(
    std::string_view command, const CommandArguments& line, std::string_view one_file,
    ImportFile kind, const std::optional<std::string>& line_fault = std::nullopt);

}  // namespace gtd
