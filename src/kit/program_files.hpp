#pragma once
// Where the suite's programs live in the installation root, as programs start one another
// through the host, and the outside command of the common library.
#include <string_view>

namespace gtd::common::program_file {

inline constexpr std::string_view declaration_editor = "dat\\declar.exe";
inline constexpr std::string_view declaration_list = "dat\\_dolist.exe";
inline constexpr std::string_view declaration_loader = "dat\\_docld.exe";
inline constexpr std::string_view code_selection = "dat\\_tarsel.exe";
inline constexpr std::string_view nomenclature_browser = "dat\\_nomvw.exe";
inline constexpr std::string_view rate_editor = "dat\\_ratset.exe";
inline constexpr std::string_view notes_viewer = "dat\\_rinfo.exe";
inline constexpr std::string_view record_editor = "dat\\_recedt.exe";
inline constexpr std::string_view settings_editor = "dat\\_optset.exe";
inline constexpr std::string_view notepad = "dat\\_notepd.exe";
inline constexpr std::string_view law_texts = "dat\\_lawbk.exe";
inline constexpr std::string_view calendar = "dat\\_daybk.exe";
inline constexpr std::string_view additional_settings = "dat\\_prefs.exe";
// Outside programs the suite starts but does not contain.
inline constexpr std::string_view calculator = "dat\\_arith.exe";
inline constexpr std::string_view link_program = "dat\\_linkup.exe";
inline constexpr std::string_view copy_converter = "dat\\task.exe";
// The file manager, started by name through host function 34h.
inline constexpr std::string_view outside_command = "nc";

}  // namespace gtd::common::program_file
