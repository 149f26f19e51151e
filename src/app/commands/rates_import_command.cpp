/*
 * Takes the bank's daily rates from a text file and stores those whose currencies the installation
 * knows. Data passes through three steps: the text becomes a list of rates, the list is matched
 * with the known currencies and the wanted date into a plan, and the plan is stored. A fault in
 * either of the first two steps returns before the store. The summary is printed from the plan,
 * after the store has succeeded.
 */
#include "app/commands/rates_import_command.hpp"

#include <iostream>

#include "app/commands/command_arguments.hpp"
#include "app/commands/import_source.hpp"
#include "imports/rates_import.hpp"

namespace gtd {

namespace {

constexpr std::string_view kName = "rates-import";
constexpr CommandOption kDate{"--date", true};
constexpr CommandOption kOptions[] = {kDate};

// Turns a fixed-width field into text without its trailing blanks: "12.50   " gives "12.50".
// Leading blanks stay, and a field of blanks alone gives an empty string.
std::string text_of(std::span<const std::uint8_t> bytes) {
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

int run_rates_import_command(std::span<const std::string_view> args) {
    const CommandArguments line = parse_command_arguments(args, kOptions);
    if (!line.error.empty()) return command_says(kName, kCommandBadLine, line.error);
    const auto date = line.option(kDate.name);
    // A bad --date is handed over as the line fault, so it is reported after a wrong file count
    // but before the root is looked for. Without --date no fault is passed.
    const auto read =
        read_import_source(kName, line, "give one FILE of the bank's rates", ImportFile::text,
                           date && !imports::is_calendar_date(*date)
                               ? std::optional("--date " + *date + " is no DD.MM.YYYY")
                               : std::nullopt);
    if (const auto* status = std::get_if<int>(&read)) return *status;
    // These names refer into `read`, which must therefore outlive them.
    const auto& [root, file, text, table] = std::get<ImportSource>(read);
    const auto rates = imports::read_bank_rates(text);
    if (const auto* fault = std::get_if<imports::InputFault>(&rates))
        return command_says(kName, kCommandRefused, imports::describe(file, *fault));

    dos::Files files(installation_drives(root));
    const auto known = imports::read_known_currencies(files);
    if (!known.ok()) return command_says(kName, kCommandRefused, known.error);
    // The date is still optional here; when --date was not given, the planner receives an empty
    // one.
    const auto plan =
        imports::plan_rates(std::get<std::vector<imports::BankRate>>(rates), known.value, date);
    if (const auto* fault = std::get_if<imports::InputFault>(&plan))
        return command_says(kName, kCommandRefused, imports::describe(file, *fault));
    const auto& stored = std::get<imports::RatesPlan>(plan);
    if (const auto status = imports::store_rates(files, stored); status != dos::error::none)
        return command_says(kName, kCommandRefused,
                            std::string(formats::kExchangeRatesPath) +
                                " cannot be written (DOS error " +
                                std::to_string(dos::code_of(status)) + ")");

    std::cout << formats::kExchangeRatesPath << ": the rates of " << stored.date << "\n";
    for (const auto& rate : stored.stored)
        std::cout << "  " << std::string(rate.code.begin(), rate.code.end()) << ' ' << rate.letters
                  << ' ' << text_of(rate.rate) << "\n";
    if (stored.dollar) std::cout << "  US dollar rate " << text_of(*stored.dollar) << "\n";
    if (stored.ecu) std::cout << "  ECU rate " << text_of(*stored.ecu) << "\n";
    // Currencies missing from the dictionary are only listed; the status stays 0 because the
    // others were stored.
    if (!stored.unknown.empty()) {
        std::cout << "not in " << imports::kCurrencyDictionaryPath << ", not stored:";
        for (const auto& letters : stored.unknown) std::cout << ' ' << letters;
        std::cout << "\n";
    }
    return 0;
}

}  // namespace gtd
