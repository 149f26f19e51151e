#pragma once
// What the editor keeps for one run: the settings and date taken at start-up and the
// declaration being edited.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "formats/declaration_model.hpp"
#include "formats/settings_file.hpp"
#include "hostapi/host.hpp"

namespace gtd::editor {

inline constexpr std::string_view kSystemSettingsPath = "cnf\\system.cnf";
inline constexpr std::string_view kDeclarantSettingsPath = "cnf\\dekl.cnf";

// The first 2048 bytes of a settings file, descrambled.
struct SettingsText {
    std::array<std::uint8_t, formats::kSettingsFileMax> bytes{};
    std::size_t size = 0;
    // `count` bytes of entry k's value (from 1); nullopt when the file ends first.
    std::optional<ByteSpan> value(std::size_t k, std::size_t count) const;
};

// false when the file cannot be opened or read.
bool read_settings(Host& host, std::string_view dos_path, SettingsText& into);

// Today as the editor keeps it: day, month and year - 1900, one byte each.
struct Today {
    std::uint8_t day = 1, month = 1, year_since_1900 = 96;
};

// Fields of the form that the declaration type does not use are painted with this.
inline constexpr std::uint8_t kNotUsedFullBlock = 0xDB, kNotUsedLightShade = 0xB0;

struct EditorSession {
    explicit EditorSession(Host& h) : host(h), declaration(h.dos().arena) {}

    Host& host;
    SettingsText system;
    std::array<std::uint8_t, 3> national_currency_code{};
    Today today;
    std::uint8_t not_used_marker = kNotUsedLightShade;

    formats::DeclarationModel declaration;
    std::uint16_t safety_copy_ticks = 0;  // BIOS ticks (low 16 bits) of the last safety copy
    // Held while a stored declaration is open for editing, so that no other workstation
    // edits, deletes or archives it meanwhile.
    dos::FileLock declaration_lock;
    bool view_only = false;  // open at another workstation: shown, never written
    // A rate that could not be learnt into dat\chas.dat has been told of.
    bool rate_learning_failure_said = false;
};

}  // namespace gtd::editor
