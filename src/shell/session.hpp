#pragma once
// One run of the host: the machine, a screen backend and the program table, running either
// the main menu or one program with a start mode.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/host_settings.hpp"
#include "platform/dos/clock.hpp"
#include "platform/dos/machine.hpp"
#include "platform/screen/backend.hpp"
#include "shell/program_table.hpp"
#include "shell/spooler.hpp"

namespace gtd::shell {

// Exit status when a headless key script ended while a program waited for a key.
inline constexpr int kScriptEndedStatus = 124;

struct SessionOptions {
    std::filesystem::path root;
    std::uint16_t host_version = 4;              // 0: no host answers the presence query
    dos::VirtualClock* virtual_clock = nullptr;  // headless: moved by `wait` events
};

class ShellHost;

class Session {
  public:
    Session(dos::Machine& machine, screen::Backend& backend, HostSettings& settings,
            Spooler& spooler, ProgramTable programs, SessionOptions options);
    ~Session();
    // The main menu: every job of every program, started with its start mode. Exit status 0.
    int run_menu();
    // One program by its shipped name with a start mode; its exit code (kScriptEndedStatus
    // when the key script ran out; 1 when the program is unknown or its file is missing).
    int run(std::string_view program, std::uint16_t start_mode);
    // Why each program that ended with exit code 1 ended so, one line each, for standard
    // error once the terminal is given back.
    const std::vector<std::string>& fatal_notes() const;

  private:
    std::unique_ptr<ShellHost> host_;
};

}  // namespace gtd::shell
