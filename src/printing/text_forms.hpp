#pragma once
// The compiled text forms of the root and the laser download files, chosen by the printer.
#include <optional>
#include <string>
#include <string_view>

#include "formats/form_file.hpp"
#include "hostapi/host.hpp"
#include "printing/print_setup.hpp"

namespace gtd::output {

enum class SheetKind : std::uint8_t { main, additional };

// The form file of a sheet kind for the printer: dat\formXXN.dat, XX the variant (ru, ua,
// ov data only, lr and lu laser with the Russian or Ukrainian download files), N 1 for the main
// sheet and 2 for additional sheets.
std::string text_form_path(const PrinterSetup& setup, SheetKind kind);
// The laser download file of a sheet kind: dat\down00DN.dat, D 1 for the Ukrainian form.
std::string download_file_path(const PrinterSetup& setup, SheetKind kind);

// The form of the root, or nullopt when its file is missing or damaged.
std::optional<TextForm> read_text_form(Host& host, std::string_view dos_path);

}  // namespace gtd::output
