#pragma once
// What the editor keeps for one run: the settings and date taken at start-up and the
// declaration being edited (header, the goods item work copy, the item blocks, the file).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "editor/goods_item_blocks.hpp"
#include "formats/declaration_file.hpp"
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
    explicit EditorSession(Host& h) : host(h), items(h.dos().arena) {}

    Host& host;
    SettingsText system;
    std::array<std::uint8_t, 3> national_currency_code{};
    Today today;
    std::uint8_t not_used_marker = kNotUsedLightShade;

    formats::HeaderRecord header{};
    formats::GoodsItemRecord work_item{};  // the current goods item, being edited
    GoodsItemBlocks items;
    std::uint16_t current_item = 0;       // from 1; 0 while there is no declaration
    std::uint16_t file_number = 0;        // the declaration's file doc\NNNNN.imd; 0: none yet
    bool new_document = false;            // a new declaration, a copy or a type change
    std::uint16_t safety_copy_ticks = 0;  // BIOS ticks (low 16 bits) of the last safety copy
    // Held while a stored declaration is open for editing, so that no other workstation
    // edits, deletes or archives it meanwhile.
    dos::FileLock declaration_lock;
    bool view_only = false;  // open at another workstation: shown, never written

    // The work copy back into its block.
    void store_work_item() { items.store(current_item, work_item); }
    // Item k becomes the work copy (the current one is stored first).
    void make_current(std::uint16_t k);
    // Every goods item as stored, the work copy included.
    std::vector<formats::GoodsItemRecord> all_items();
    // The declaration put in place of whatever was being edited; false when memory runs out.
    bool take_declaration(const formats::Declaration& d, std::uint16_t current);
    // The goods item blocks released: nothing is being edited afterwards.
    void release_declaration();
};

}  // namespace gtd::editor
