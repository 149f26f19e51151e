/*
 * Adds the rows of a CSV table to one stored declaration and prints what was added, followed by
 * the check's report. The declaration number is settled first, then the shared reader supplies the
 * root and the parsed table. Two host settings from that root steer the import. Its result is one
 * of three things: a fault in the table, a plain reason for refusal, or the finished import.
 */
#include "app/commands/goods_import_command.hpp"

#include <charconv>
#include <iostream>

#include "app/commands/command_arguments.hpp"
#include "app/commands/import_source.hpp"
#include "formats/declaration_file.hpp"
#include "formats/host_settings.hpp"
#include "imports/goods_import.hpp"
#include "programs/declar/payment_editing.hpp"

namespace gtd {

namespace {

constexpr std::string_view kName = "goods-import";
constexpr CommandOption kDeclaration{"--declaration", true};
constexpr CommandOption kOptions[] = {kDeclaration};

// Accepts 1 to 5 digits with a value from 1 to 65535. "00042" gives 42, while "0", "70000", "12a"
// and "000042" give nothing.
std::optional<std::uint16_t> declaration_number(const std::string& text) {
    unsigned value = 0;
    const auto end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end position must be compared too. The upper bound keeps the cast to 16 bits from wrapping.
    if (error != std::errc() || at != end || text.empty() || text.size() > 5 || value == 0 ||
        value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

int run_goods_import_command(std::span<const std::string_view> args) {
    const CommandArguments line = parse_command_arguments(args, kOptions);
    if (!line.error.empty()) return command_says(kName, kCommandBadLine, line.error);
    const auto number_text = line.option(kDeclaration.name);
    // An absent option and a malformed number both end up empty and share one message.
    const auto number = number_text ? declaration_number(*number_text) : std::nullopt;
    if (!number)
        return command_says(kName, kCommandBadLine,
                            "give --declaration N, the number of a declaration of doc (1-65535)");
    const auto read =
        read_import_source(kName, line, "give one FILE.csv of goods items", ImportFile::csv);
    // An int here is the exit status of a refusal that was already reported, so it is passed on
    // without another message.
    if (const auto* status = std::get_if<int>(&read)) return *status;
    const auto& [root, file, bytes, table] = std::get<ImportSource>(read);

    // The settings come from the same root the declaration is stored in, so they can be read only
    // once the root is known.
    const shell::HostSettings settings{dos::Beneath(root)};
    const imports::GoodsImportOptions options{settings.yes(editor::kFeeSharesSetting),
                                              settings.yes(editor::kClass8Setting)};
    dos::Files files(installation_drives(root));
    const auto result = imports::import_goods(files, *number, table, options);
    if (const auto* fault = std::get_if<imports::InputFault>(&result))
        return command_says(kName, kCommandRefused, imports::describe(file, *fault));
    if (const auto* why = std::get_if<std::string>(&result))
        return command_says(kName, kCommandRefused, *why);
    // Both failure alternatives have returned by now, so this get cannot throw.
    const auto& done = std::get<imports::GoodsImported>(result);
    std::cout << formats::declaration_path(*number) << ": "
              << counted(done.added, "goods item", "goods items") << " added, " << done.items
              << " in all\n";
    // the check's report, as F8 shows it
    for (const auto& text : done.check) std::cout << text << "\n";
    return 0;
}

}  // namespace gtd
