// Program starts: suite programs nested in this process (host function 33h), outside
// programs as real processes with the screen given to them (34h, DOS 4Bh).
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/outside_program.hpp"
#include "shell/shell_host.hpp"

namespace gtd::shell {

namespace {

constexpr std::string_view kProgramDirectory = "dat\\";
constexpr std::string_view kProgramExtension = ".exe";
constexpr auto kCannotStartBefore = " Программа "_cp;
constexpr auto kCannotStartAfter = " не может быть запущена "_cp;

// Outside programs by their two-letter names: a fixed table, so a name never becomes a
// command of its own.
struct OutsideCommand {
    std::string_view name;
    std::string_view program;
};
constexpr std::array<OutsideCommand, 1> kOutsideCommands = {{
    {"nc", "mc"},  // the file manager
}};

bool same_case_blind(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return cp866::upper(static_cast<std::uint8_t>(x)) ==
                      cp866::upper(static_cast<std::uint8_t>(y));
           });
}

std::string_view until_zero(std::string_view s) {
    return s.substr(0, s.find('\0'));
}

// The shipped name in dat\<name>.exe, or empty.
std::string_view program_name_of(std::string_view path) {
    if (path.size() <= kProgramDirectory.size() + kProgramExtension.size()) return {};
    std::string_view name =
        path.substr(kProgramDirectory.size(),
                    path.size() - kProgramDirectory.size() - kProgramExtension.size());
    if (!same_case_blind(path.substr(0, kProgramDirectory.size()), kProgramDirectory) ||
        !same_case_blind(path.substr(path.size() - kProgramExtension.size()), kProgramExtension) ||
        name.find_first_of("\\/:") != std::string_view::npos)
        return {};
    return name;
}

// DOS command tail: words separated by blanks, ended by CR or a zero.
std::vector<std::string> words_of(std::string_view tail) {
    tail = tail.substr(0, tail.find_first_of(std::string_view("\r\0", 2)));
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < tail.size()) {
        std::size_t start = tail.find_first_not_of(" \t", i);
        if (start == std::string_view::npos) break;
        std::size_t end = std::min(tail.find_first_of(" \t", start), tail.size());
        words.emplace_back(tail.substr(start, end - start));
        i = end;
    }
    return words;
}

}  // namespace

const Program* ShellHost::find_program(std::string_view name) const {
    for (const Program& p : programs_)
        if (same_case_blind(p.name, name)) return &p;
    return nullptr;
}

bool ShellHost::program_installed(const Program& program) {
    std::string path(kProgramDirectory);
    path.append(program.name).append(kProgramExtension);
    return machine_.files.exists(path);
}

void ShellHost::cannot_start(std::string_view name) {
    std::vector<std::uint8_t> text(kCannotStartBefore.begin(), kCannotStartBefore.end());
    text.insert(text.end(), name.begin(), name.end());
    text.insert(text.end(), kCannotStartAfter.begin(), kCannotStartAfter.end());
    show_message(console_, text);
}

int ShellHost::start(const Program& program, std::uint16_t start_mode) {
    if (program.entry == nullptr) return 1;
    // What the caller had, given back however the program ends (a key script running out
    // unwinds through here too).
    struct Caller {
        ShellHost& host;
        std::uint16_t psp, start_mode, child;
        std::size_t windows;
        KeyBar::State key_bar;
        screen::VideoBuffer screen;
        bool spool_grouping;
        ~Caller() {
            // A group of print jobs the program began and did not end prints nothing.
            if (!spool_grouping) host.spooler_.drop_group();
            // The outermost program's last screen is what the operator saw last.
            if (--host.nesting_ == 0) host.keys_.present();
            host.windows_.close_to(windows);
            host.machine_.arena.free_owned_by(child);
            host.machine_.arena.set_current_psp(psp);
            host.start_mode_ = start_mode;
            host.key_bar_.set_state(key_bar);
            host.video_ = screen;
            host.settings_.save(host.machine_.files);
            host.machine_.port.flush();
        }
    };
    dos::Arena& arena = machine_.arena;
    Caller caller{*this,           arena.current_psp(), start_mode_,
                  arena.new_psp(), windows_.depth(),    key_bar_.state(),
                  video_,          spooler_.grouping()};
    ++nesting_;
    arena.set_current_psp(caller.child);
    start_mode_ = start_mode;
    machine_.files.forget_failure();
    const int code = program.entry(*this);
    if (code == 1) note_fatal_end(program.name);
    return code;
}

void ShellHost::note_fatal_end(std::string_view program) {
    std::string note = "gtd: " + std::string(program) + ": ";
    if (const auto& failure = machine_.files.last_failure())
        note += "cannot open " + failure->path + " (" + dos::error_text(failure->error) + ")";
    else
        note += "ended with exit code 1";
    fatal_notes_.push_back(std::move(note));
}

// host function 33h: nested programs start with start mode 0
std::uint16_t ShellHost::run_program(std::string_view path) {
    path = until_zero(path);
    std::string_view name = program_name_of(path);
    const Program* program = name.empty() ? nullptr : find_program(name);
    if (program == nullptr || !machine_.files.exists(path)) {
        cannot_start(name.empty() ? path.substr(path.find_last_of('\\') + 1) : name);
        return kNotFound;
    }
    return static_cast<std::uint16_t>(start(*program, 0));
}

// host function 34h
std::uint16_t ShellHost::run_outside(std::string_view name) {
    name = until_zero(name);
    auto command =
        std::find_if(kOutsideCommands.begin(), kOutsideCommands.end(),
                     [&](const OutsideCommand& c) { return same_case_blind(c.name, name); });
    if (command == kOutsideCommands.end()) {
        cannot_start(name);
        return kNotFound;
    }
    int code = run_suspended({std::string(command->program)});
    if (code < 0) {
        cannot_start(command->program);
        return kNotFound;
    }
    return static_cast<std::uint16_t>(code);
}

// DOS function 4Bh: an executable file of the root, its command tail as arguments
std::uint16_t ShellHost::execute(std::string_view path, std::string_view arguments) {
    path = until_zero(path);
    auto file = machine_.files.resolve(path);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        cannot_start(path);
        return kNotFound;
    }
    // DOS runs any executable file; here the file must be marked so.
    std::filesystem::permissions(*file, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add, error);
    std::vector<std::string> argv{file->string()};
    for (std::string& word : words_of(arguments)) argv.push_back(std::move(word));
    int code = run_suspended(argv);
    if (code < 0) {
        cannot_start(path);
        return kNotFound;
    }
    return static_cast<std::uint16_t>(code);
}

int ShellHost::run_suspended(const std::vector<std::string>& argv) {
    backend_.suspend();
    int code = run_process(machine_.files.drives().root, argv);
    backend_.resume();
    keys_.present();
    return code;
}

}  // namespace gtd::shell
