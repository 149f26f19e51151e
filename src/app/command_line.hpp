#pragma once
// The command line of the gtd binary as plain data: parsed and checked here, acted on in
// main.cpp, so every rule about what the operator may type lives in one place.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/clock.hpp"

namespace gtd {

// Headless runs start the virtual clock here unless --date / --time say otherwise, so that a
// key script shows the same screens on every day it is run.
inline constexpr dos::Date kHeadlessDate{2026, 1, 15, 4};
inline constexpr dos::Time kHeadlessTime{9, 0, 0, 0};

struct SettingChange {
    int number = 0;  // 1-8
    bool yes = false;
};

struct CommandLine {
    std::optional<std::filesystem::path> root;
    std::optional<std::filesystem::path> new_root;  // build a demo installation and stop
    bool help = false;
    bool headless = false;
    std::optional<std::filesystem::path> keys;       // headless key script; none: empty script
    std::optional<std::filesystem::path> screens;    // headless screen dumps; none: no dumps
    std::optional<std::filesystem::path> key_times;  // headless: each key's time to its answer
    std::optional<dos::Date> date;                   // headless only; default kHeadlessDate
    std::optional<dos::Time> time;                   // headless only; default kHeadlessTime
    std::vector<SettingChange> settings;
    std::optional<std::vector<std::uint8_t>> printer_block;
    bool printer_offline = false;
    std::optional<int> drives;  // diskette drives installed, 0-2
    std::optional<std::filesystem::path> drive_a, drive_b;
    std::optional<std::uint16_t> host_version;
    std::string program;  // empty: the main menu
    std::uint16_t start_mode = 0;
};

struct ParsedCommandLine {
    CommandLine line;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// args without the program name (argv[1..]).
ParsedCommandLine parse_command_line(std::span<const std::string_view> args);

// The text --help prints: the options, then the commands of the command table.
std::string usage();

// $GTD_ROOT, else $HOME/.local/share/gtd; nullopt when neither is set.
std::optional<std::filesystem::path> default_root(const char* gtd_root, const char* home);

}  // namespace gtd
