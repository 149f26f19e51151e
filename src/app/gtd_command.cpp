/*
 * Entry point behind main: it either hands the line to a command from the table or starts the
 * suite itself. For the suite, all that can be checked without the root is checked first, then the
 * root is found and if need be built, and only then are machine, screen and session put together.
 * Notes on fatal errors are carried out of that inner step and printed after its objects are gone.
 * The result is the process's exit status.
 */
#include "app/gtd_command.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.hpp"
#include "app/commands/command_table.hpp"
#include "app/program_registry.hpp"
#include "formats/host_settings.hpp"
#include "mkroot/demo_root.hpp"
#include "platform/dos/clock.hpp"
#include "platform/dos/machine.hpp"
#include "platform/screen/backend.hpp"
#include "shell/session.hpp"
#include "shell/spooler.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kBadCommandLine = 2;
constexpr int kFailed = 1;

int complain(int status, const std::string& why) {
    std::cerr << "gtd: " << why << "\n";
    return status;
}

bool known_program(gtd::shell::ProgramTable programs, std::string_view name) {
    return std::any_of(programs.begin(), programs.end(),
                       [&](const auto& program) { return program.name == name; });
}

// A root that is missing (or an empty folder) becomes the demo installation.
gtd::mkroot::Built<> prepare_root(const fs::path& root) {
    std::error_code ec;
    // A folder with anything in it is left alone and counts as prepared, whether or not it is an
    // installation. Only a missing or empty one is built.
    if (fs::is_directory(root, ec) && !fs::is_empty(root, ec)) return {};
    // A plain file of that name must be refused before building.
    if (fs::exists(root, ec) && !fs::is_directory(root, ec))
        return gtd::dos::failure(root.string() + " is not a directory");
    std::cerr << "gtd: building the demo installation in " << root.string() << "\n";
    return gtd::mkroot::build_demo_root(root, gtd::mkroot::default_data_dir(),
                                        gtd::suite_program_names());
}

// What the command line says about the host's settings is kept, as the host keeps them.
bool apply_settings(const gtd::CommandLine& line, gtd::shell::HostSettings& settings,
                    gtd::dos::Files& files) {
    for (auto change : line.settings) settings.set_yes(change.number, change.yes);
    if (line.printer_block) {
        auto block = settings.printer_block();
        // The whole block is zeroed before the copy, so when the given one is shorter, the rest is
        // zero and not a remnant of the old value.
        std::fill(block.begin(), block.end(), std::uint8_t{0});
        std::copy(line.printer_block->begin(), line.printer_block->end(), block.begin());
    }
    // With nothing to change the result is true without saving, so an ordinary start does not
    // rewrite the settings.
    return (line.settings.empty() && !line.printer_block) || settings.save(files);
}

// A folder that is neither empty nor an installation (dat/ and cnf/): what the host keeps must
// not land in it.
bool foreign_folder(const fs::path& root) {
    std::error_code ec;
    // Missing and empty folders are not foreign, because the demo installation will be built
    // there.
    if (!fs::is_directory(root, ec) || fs::is_empty(root, ec)) return false;
    return !(fs::is_directory(root / "dat", ec) && fs::is_directory(root / "cnf", ec));
}

// Any readable file: a regular file, a pipe (`--keys <(...)`), a device such as /dev/null.
std::optional<std::string> read_key_script(const gtd::CommandLine& line) {
    // No --keys means an empty script, which is a success; an empty optional is kept for a script
    // that cannot be read.
    if (!line.keys) return std::string();
    std::error_code ec;
    // A directory can sometimes be opened as a stream and fail only on reading, so it is ruled out
    // beforehand.
    if (fs::is_directory(*line.keys, ec)) return std::nullopt;
    std::ifstream in(*line.keys, std::ios::binary);
    if (!in) return std::nullopt;
    // Reads to the end of the stream instead of asking for a size, which a pipe does not have.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The host's notes on programs that ended with a fatal error go into `fatal_notes`; the caller
// writes them once everything here, the terminal included, has been given back.
int run(const gtd::CommandLine& line, const fs::path& root, std::string key_script,
        std::vector<std::string>& fatal_notes) {
    using namespace gtd;
    const dos::Beneath root_folder(root);
    shell::HostSettings settings(root_folder);
    shell::PrinterSinkImpl sink(root_folder, "host/printer.prn", settings.printer_command());

    std::unique_ptr<dos::Clock> clock;
    // A second, non-owning view of the headless clock for the session; null with the real clock.
    dos::VirtualClock* virtual_clock = nullptr;
    if (line.headless) {
        auto fixed = dos::make_virtual_clock(line.date.value_or(kHeadlessDate),
                                             line.time.value_or(kHeadlessTime));
        // The pointer must be taken before the move, which empties `fixed`. The machine receives
        // ownership of the clock, so the pointer is used only by the session, which is destroyed
        // before the machine.
        virtual_clock = fixed.get();
        clock = std::move(fixed);
    } else {
        clock = dos::make_real_clock();
    }
    // Drive folders given on the line are made absolute; otherwise they are host/a and host/b
    // under the root, with a drive count of 2.
    dos::DriveMap drives{root, fs::absolute(line.drive_a.value_or(root / "host" / "a")),
                         fs::absolute(line.drive_b.value_or(root / "host" / "b")),
                         line.drives.value_or(2)};
    dos::Machine machine(drives, std::move(clock), sink);
    // Settings are saved through the machine's file layer, so this has to wait for the machine,
    // and it comes before the screen is taken over so that the complaint stays readable.
    if (!apply_settings(line, settings, machine.files))
        return complain(kFailed, "cannot save the host settings");
    machine.port.set_offline(line.printer_offline);
    shell::Spooler spooler("host/spool", sink, machine.files);

    auto made = line.headless ? screen::make_headless_backend(
                                    std::move(key_script),
                                    line.screens ? fs::absolute(*line.screens).string() : "",
                                    line.key_times ? fs::absolute(*line.key_times).string() : "")
                              : screen::make_terminal_backend();
    // Returning here is still simple: no session exists yet, and the objects built so far clean up
    // after themselves.
    if (!made.ok()) return complain(kBadCommandLine, made.error);
    std::unique_ptr<screen::Backend> backend = std::move(made.value);

    shell::SessionOptions options{root, line.host_version.value_or(4), virtual_clock};
    // The session is declared last because it works on the objects above; locals are destroyed in
    // reverse order, so it goes first.
    shell::Session session(machine, *backend, settings, spooler, suite_programs(), options);
    // Without a program name the menu runs; otherwise that one program starts in the given mode.
    const int code =
        line.program.empty() ? session.run_menu() : session.run(line.program, line.start_mode);
    // Taken while the session still exists; the caller prints them after the backend has been
    // destroyed.
    fatal_notes = session.fatal_notes();
    return code;
}

}  // namespace

int gtd::run_gtd_command(int argc, char** argv) {
    // Skips the program name; with argc 0 the minimum is 0, so the range is empty and does not
    // start past its end.
    std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    // Only the first word can name a command. "find x" goes to the table, while "--root d find" is
    // parsed as a line for the suite.
    if (!args.empty())
        if (const gtd::SubCommand* command = gtd::find_subcommand(args.front())) {
            const auto command_args = std::span(args).subspan(1);
            // Asked before the command runs, because --help is in no command's option table and
            // would be refused as unknown.
            if (gtd::asks_for_help(command_args)) {
                std::cout << gtd::subcommand_usage(*command);
                return 0;
            }
            return command->run(command_args);
        }
    auto parsed = gtd::parse_command_line(args);
    if (!parsed.ok())
        return complain(kBadCommandLine, parsed.error + " (gtd --help lists the options)");
    const gtd::CommandLine& line = parsed.line;
    if (line.help) {
        std::cout << gtd::usage();
        return 0;
    }

    // Building a new root is a whole job in itself: it ends here and starts no program.
    if (line.new_root) {
        auto built = gtd::mkroot::build_demo_root(fs::absolute(*line.new_root),
                                                  gtd::mkroot::default_data_dir(),
                                                  gtd::suite_program_names());
        if (!built.ok()) return complain(kFailed, built.error.text());
        return 0;
    }
    // Checked before the root is prepared, so a mistyped name does not leave a demo installation
    // behind.
    if (!line.program.empty() && !known_program(gtd::suite_programs(), line.program))
        return complain(kBadCommandLine, "no program named '" + line.program + "' in the suite");

    auto key_script = line.headless ? read_key_script(line) : std::string();
    // The script is empty only when a given --keys path failed, so line.keys is set and can be
    // dereferenced for the message.
    if (!key_script) return complain(kBadCommandLine, "cannot read " + line.keys->string());

    auto root =
        line.root ? line.root : gtd::default_root(std::getenv("GTD_ROOT"), std::getenv("HOME"));
    if (!root) return complain(kBadCommandLine, "no root: give --root DIR or set GTD_ROOT or HOME");
    fs::path absolute_root = fs::absolute(*root).lexically_normal();
    // Must come before the root is prepared and the settings saved: preparation accepts any folder
    // that is not empty, and the save would then write into it. Without such options a foreign
    // folder is not refused here.
    if ((!line.settings.empty() || line.printer_block) && foreign_folder(absolute_root))
        return complain(kBadCommandLine,
                        absolute_root.string() +
                            " is neither empty nor an installation (it has no dat and cnf "
                            "folders): --setting and --printer-block keep their values in an "
                            "installation");
    if (auto prepared = prepare_root(absolute_root); !prepared.ok())
        return complain(kFailed, prepared.error.text());
    std::vector<std::string> fatal_notes;
    const int code = run(line, absolute_root, std::move(*key_script), fatal_notes);
    // Printed only after run() has returned and its backend has given the terminal back, so the
    // notes are not lost with the screen.
    for (const auto& note : fatal_notes) std::cerr << note << '\n';
    return code;
}
