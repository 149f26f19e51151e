/*
 * Runs either the main menu or one named program on a ShellHost that the session owns. A single
 * program is looked up in the table and its file checked before anything starts. A key script that
 * runs out arrives here as ScriptEnded, once the calls below have unwound, and becomes an exit
 * status.
 */
#include "shell/session.hpp"

#include <iostream>

#include "shell/main_menu.hpp"
#include "shell/shell_host.hpp"

namespace gtd::shell {

Session::Session(dos::Machine& machine, screen::Backend& backend, HostSettings& settings,
                 Spooler& spooler, ProgramTable programs, SessionOptions options)
    : host_(std::make_unique<ShellHost>(machine, backend, settings, spooler, programs,
                                        std::move(options))) {}

// Defaulted here, where ShellHost is a complete type; the unique_ptr could not delete it from the
// header's forward declaration.
Session::~Session() = default;

int Session::run_menu() {
    try {
        return run_main_menu(*host_);
    } catch (const ScriptEnded&) {
        return kScriptEndedStatus;
    }
}

const std::vector<std::string>& Session::fatal_notes() const {
    return host_->fatal_notes();
}

int Session::run(std::string_view program, std::uint16_t start_mode) {
    const Program* p = host_->find_program(program);
    if (p == nullptr) {
        std::cerr << "gtd: no program named " << program << '\n';
        return 1;
    }
    if (!host_->program_installed(*p)) {
        std::cerr << "gtd: dat\\" << p->name << ".exe is not installed in the root\n";
        return 1;
    }
    try {
        return host_->start(*p, start_mode);
    } catch (const ScriptEnded&) {
        return kScriptEndedStatus;
    }
}

}  // namespace gtd::shell
