/*
 * Turns the argument list into a CommandLine in one pass from left to right, touching neither
 * files nor the environment. Arguments starting with "--" are looked up in a table whose handlers
 * check the value and store it; the others are taken by position as program and start mode. A
 * handler answers with an empty string on success, or with a phrase naming what it expected, which
 * the parser builds into the error message. The first error ends the pass, and rules that span
 * several options are tested only after the last argument.
 */
#include "app/command_line.hpp"

#include <array>
#include <charconv>
#include <chrono>

#include "app/commands/command_table.hpp"
#include "shell/host_settings.hpp"

namespace gtd {

namespace {

// The defaults and ranges quoted here are plain text, separate from the constants and the option
// table, so a change there has to be repeated here by hand.
constexpr std::string_view kUsage =
    "usage: gtd [options] [PROGRAM [START-MODE]]\n"
    "       gtd --new-root DIR\n"
    "       gtd COMMAND --root DIR ... (below)\n"
    "\n"
    "Without PROGRAM the main menu opens; with it, that program of the suite runs with the\n"
    "start mode (default 0).\n"
    "\n"
    "  --root DIR            installation root (default $GTD_ROOT, else ~/.local/share/gtd;\n"
    "                        a missing root is created as the demo installation)\n"
    "  --new-root DIR        build a demo installation into DIR (new or empty) and stop\n"
    "  --headless            no terminal: keys from --keys, screens to --screens\n"
    "  --keys FILE           key script of a headless run (default: none)\n"
    "  --screens FILE        where a headless run appends its screen dumps\n"
    "  --key-times FILE      where a headless run writes each key's time to its answer (ms)\n"
    "  --date YYYY-MM-DD     date of a headless run (default 2026-01-15)\n"
    "  --time HH:MM:SS       time of a headless run (default 09:00:00)\n"
    "  --setting N=yes|no    host setting N (1-8), kept in the root\n"
    "  --printer-block HEX   the host's printer block, zero-filled, kept in the root\n"
    "  --printer-offline     the printer port reports the printer offline\n"
    "  --drives N            diskette drives installed (0-2, default 2)\n"
    "  --drive-a DIR         directory standing for drive A (default ROOT/host/a)\n"
    "  --drive-b DIR         directory standing for drive B (default ROOT/host/b)\n"
    "  --host-version N      host version the programs see (0: no host answers)\n"
    "  --help                this text\n";

// Accepts text only if the whole of it is one number within low..high, both included. Leading
// zeros pass, while a plus sign or a space does not.
template <class Number>
std::optional<Number> decimal(std::string_view text, Number low, Number high) {
    Number value{};
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters such as "12x"; the failure test also catches values
    // too big for Number, such as 65536 for a 16-bit one.
    if (text.empty() || failure != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "NN-NN-NN"-shaped text: three decimal fields of the given widths between separators.
std::optional<std::array<int, 3>> three_fields(std::string_view text, char separator,
                                               std::array<std::size_t, 3> widths) {
    // For "2026-01-15" with widths 4, 2, 2 the fields start at 0, 5 and 8, and at finishes on 10,
    // the text's length. Widths are exact: "2026-1-15" fails because its second field would be
    // "1-".
    std::array<int, 3> fields{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != separator) return std::nullopt;
            ++at;
        }
        if (text.size() < at + widths[i]) return std::nullopt;
        auto field = decimal<int>(text.substr(at, widths[i]), 0, 9999);
        if (!field) return std::nullopt;
        fields[i] = *field;
        at += widths[i];
    }
    if (at != text.size()) return std::nullopt;
    return fields;
}

using Apply = std::string (*)(CommandLine&, std::string_view);

// The target changes only when the value is accepted. Whether the path exists is not looked at
// here.
std::string set_path(std::optional<std::filesystem::path>& target, std::string_view value) {
    if (value.empty()) return "a path";
    target = std::filesystem::path(value);
    return {};
}

// DOS keeps dates from 1980 to 2099; the weekday is what function 2Ah reports with it.
std::string set_date(CommandLine& line, std::string_view value) {
    auto fields = three_fields(value, '-', {4, 2, 2});
    if (!fields) return "a date as YYYY-MM-DD";
    std::chrono::year_month_day ymd{std::chrono::year((*fields)[0]),
                                    std::chrono::month(static_cast<unsigned>((*fields)[1])),
                                    std::chrono::day(static_cast<unsigned>((*fields)[2]))};
    // ok() refuses days the calendar lacks, such as 2025-02-29, and has to come before the
    // conversion to sys_days, which needs a real month.
    if (!ymd.ok() || (*fields)[0] < 1980 || (*fields)[0] > 2099)
        return "a date between 1980-01-01 and 2099-12-31";
    // c_encoding() counts from Sunday as 0, so 2026-01-15, a Thursday, gives 4, the same as in
    // kHeadlessDate.
    auto weekday = std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding();
    line.date =
        dos::Date{static_cast<std::uint16_t>((*fields)[0]), static_cast<std::uint8_t>((*fields)[1]),
                  static_cast<std::uint8_t>((*fields)[2]), static_cast<std::uint8_t>(weekday)};
    return {};
}

std::string set_time(CommandLine& line, std::string_view value) {
    auto fields = three_fields(value, ':', {2, 2, 2});
    if (!fields || (*fields)[0] > 23 || (*fields)[1] > 59 || (*fields)[2] > 59)
        return "a time as HH:MM:SS";
    line.time =
        dos::Time{static_cast<std::uint8_t>((*fields)[0]), static_cast<std::uint8_t>((*fields)[1]),
                  static_cast<std::uint8_t>((*fields)[2]), 0};
    return {};
}

std::string add_setting(CommandLine& line, std::string_view value) {
    auto equals = value.find('=');
    auto number = decimal<int>(value.substr(0, equals), 1, shell::HostSettings::kCount);
    // The npos test must stay ahead of the substr below: without '=' a bare "3" still parses as a
    // number, and equals + 1 would wrap to 0.
    if (equals == std::string_view::npos || !number) return "N=yes or N=no with N from 1 to 8";
    auto answer = value.substr(equals + 1);
    if (answer != "yes" && answer != "no") return "N=yes or N=no with N from 1 to 8";
    // Repeated options add up in the order typed, even for the same number, whereas a repeated
    // --root or --date replaces the earlier value.
    line.settings.push_back({*number, answer == "yes"});
    return {};
}

std::string set_printer_block(CommandLine& line, std::string_view value) {
    // Each byte takes two digits; an even length also keeps value[i + 1] inside the text in the
    // loop below.
    if (value.size() % 2 != 0) return "an even number of hexadecimal digits";
    if (value.size() / 2 > shell::HostSettings::kPrinterBlockSize)
        return "at most " + std::to_string(shell::HostSettings::kPrinterBlockSize) + " bytes";
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < value.size(); i += 2) {
        auto high = hex_digit(value[i]), low = hex_digit(value[i + 1]);
        if (!high || !low) return "hexadecimal digits only";
        // "1b" gives 1 << 4 | 11 = 27.
        bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    }
    // Stored only after every digit has passed, and at the length typed, with no padding added
    // here. An empty value stores an empty block, which differs from no block at all.
    line.printer_block = std::move(bytes);
    return {};
}

// One row of the option table. When takes_value is false, apply is called with an empty value.
struct Option {
    std::string_view name;
    bool takes_value;
    Apply apply;
};

// Flag handlers use the comma operator to set the flag and then return the empty string that means
// success.
constexpr Option kOptions[] = {
    {"--root", true, [](CommandLine& l, std::string_view v) { return set_path(l.root, v); }},
    {"--new-root", true,
     [](CommandLine& l, std::string_view v) { return set_path(l.new_root, v); }},
    {"--help", false,
     [](CommandLine& l, std::string_view) { return (l.help = true, std::string()); }},
    {"--headless", false,
     [](CommandLine& l, std::string_view) { return (l.headless = true, std::string()); }},
    {"--keys", true, [](CommandLine& l, std::string_view v) { return set_path(l.keys, v); }},
    {"--screens", true, [](CommandLine& l, std::string_view v) { return set_path(l.screens, v); }},
    {"--key-times", true,
     [](CommandLine& l, std::string_view v) { return set_path(l.key_times, v); }},
    {"--date", true, set_date},
    {"--time", true, set_time},
    {"--setting", true, add_setting},
    {"--printer-block", true, set_printer_block},
    {"--printer-offline", false,
     [](CommandLine& l, std::string_view) { return (l.printer_offline = true, std::string()); }},
    {"--drives", true,
     [](CommandLine& l, std::string_view v) {
         // A refused number leaves the optional empty, so the next line can use it as the success
         // test.
         l.drives = decimal<int>(v, 0, 2);
         return l.drives ? std::string() : std::string("a number from 0 to 2");
     }},
    {"--drive-a", true, [](CommandLine& l, std::string_view v) { return set_path(l.drive_a, v); }},
    {"--drive-b", true, [](CommandLine& l, std::string_view v) { return set_path(l.drive_b, v); }},
    {"--host-version", true,
     [](CommandLine& l, std::string_view v) {
         l.host_version = decimal<std::uint16_t>(v, 0, 0xFFFF);
         return l.host_version ? std::string() : std::string("a number from 0 to 65535");
     }},
};

// Names must match in full: "--root=DIR" is not found, since a value has to be the next argument.
const Option* find_option(std::string_view name) {
    for (const auto& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// Combinations that cannot mean anything; checked once everything is read.
std::string check_combination(const CommandLine& line, std::size_t arg_count) {
    // The two arguments are the option and its directory, so any further option or program name is
    // refused.
    if (line.new_root && arg_count != 2) return "--new-root DIR takes nothing else";
    // Tests whether each option was given, not its value, so --time 00:00:00 counts too.
    bool headless_only = line.keys || line.screens || line.key_times || line.date || line.time;
    if (headless_only && !line.headless)
        return "--keys, --screens, --key-times, --date and --time need --headless";
    return {};
}

}  // namespace

// On an error the returned line holds whatever was read up to that point, so callers need to check
// ok() before using it.
ParsedCommandLine parse_command_line(std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    std::size_t positional = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg.starts_with("--")) {
            const Option* option = find_option(arg);
            if (!option) return {line, "unknown option " + std::string(arg)};
            std::string_view value;
            if (option->takes_value) {
                if (i + 1 >= args.size()) return {line, std::string(arg) + " needs a value"};
                // The next argument is taken whatever it looks like: "--keys --headless" makes
                // "--headless" the script path and leaves the headless flag off.
                value = args[++i];
            }
            // The phrase completes a sentence, as in "--drives takes a number from 0 to 2, not
            // '3'".
            if (auto why = option->apply(line, value); !why.empty())
                return {line,
                        std::string(arg) + " takes " + why + ", not '" + std::string(value) + "'"};
            // Options do not advance positional, so they may stand before, between or after
            // PROGRAM and START-MODE.
            continue;
        }
        switch (positional++) {
            case 0:
                line.program = arg;
                break;
            case 1: {
                auto mode = decimal<std::uint16_t>(arg, 0, 0xFFFF);
                if (!mode)
                    return {line, "start mode must be a number from 0 to 65535, not '" +
                                      std::string(arg) + "'"};
                line.start_mode = *mode;
                break;
            }
            default:
                return {line, "unexpected argument '" + std::string(arg) + "'"};
        }
    }
    // Help skips the combination rules, but the loop has run to its end by now, so "--help
    // --bogus" still reports the unknown option.
    if (line.help) return parsed;
    parsed.error = check_combination(line, args.size());
    return parsed;
}

std::string usage() {
    return std::string(kUsage) + subcommand_usage();
}

// The caller passes in the environment values. Null and empty both count as unset; an empty home
// would otherwise give a path relative to the current directory.
std::optional<std::filesystem::path> default_root(const char* gtd_root, const char* home) {
    if (gtd_root && *gtd_root) return std::filesystem::path(gtd_root);
    if (home && *home) return std::filesystem::path(home) / ".local/share/gtd";
    return std::nullopt;
}

}  // namespace gtd
