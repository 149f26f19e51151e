#pragma once
// The suite's programs by name, each name written once: the program table of the gtd command
// registers them under these names, and programs start one another by the paths made from them
// (dat\<name>.exe in the installation root). Also the outside programs the suite starts.
#include <cstddef>
#include <string_view>

namespace gtd::common {

// A program's name and its file dat\<name>.exe, both made at compile time from the name.
template <std::size_t N>
struct ProgramFile {
    static constexpr std::string_view kFolder = "dat\\";
    static constexpr std::string_view kExtension = ".exe";
    char text[kFolder.size() + (N - 1) + kExtension.size()]{};

    constexpr ProgramFile(const char (&program)[N]) {
        std::size_t at = 0;
        for (char c : kFolder) text[at++] = c;
        for (std::size_t i = 0; i + 1 < N; ++i) text[at++] = program[i];
        for (char c : kExtension) text[at++] = c;
    }
    constexpr std::string_view name() const { return {text + kFolder.size(), N - 1}; }
    constexpr std::string_view path() const { return {text, sizeof text}; }
    constexpr operator std::string_view() const { return path(); }
};

namespace program_file {

inline constexpr ProgramFile declaration_editor{"declar"};
inline constexpr ProgramFile invoices{"invoic"};
inline constexpr ProgramFile declaration_list{"_dolist"};
inline constexpr ProgramFile declaration_loader{"_docld"};
inline constexpr ProgramFile declaration_export{"docout"};
inline constexpr ProgramFile declaration_import{"docin"};
inline constexpr ProgramFile archive_transfer{"archiv"};
inline constexpr ProgramFile declaration_deletion{"docdel"};
inline constexpr ProgramFile code_selection{"_tarsel"};
inline constexpr ProgramFile nomenclature_browser{"_nomvw"};
inline constexpr ProgramFile rate_card{"ratvw"};
inline constexpr ProgramFile rate_editor{"_ratset"};
inline constexpr ProgramFile notes_viewer{"_rinfo"};
inline constexpr ProgramFile record_editor{"_recedt"};
inline constexpr ProgramFile settings_editor{"_optset"};
inline constexpr ProgramFile payment_table{"paytyp"};
inline constexpr ProgramFile law_texts{"_lawbk"};
inline constexpr ProgramFile notepad{"_notepd"};
inline constexpr ProgramFile calendar{"_daybk"};
inline constexpr ProgramFile additional_settings{"_prefs"};
inline constexpr ProgramFile colours{"colors"};
// Outside programs the suite starts but does not contain.
inline constexpr ProgramFile calculator{"_arith"};
inline constexpr ProgramFile link_program{"_linkup"};
inline constexpr ProgramFile copy_converter{"task"};
// The file manager, started by name through host function 34h.
inline constexpr std::string_view outside_command = "nc";

}  // namespace program_file

}  // namespace gtd::common
