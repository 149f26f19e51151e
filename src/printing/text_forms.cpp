/*
 * Chooses the form and download files by printer kind and sheet kind, and reads a form from the
 * root into its parsed shape.
 */
#include "printing/text_forms.hpp"

#include <vector>

namespace gtd::output {

namespace {
constexpr std::size_t kLargestForm = 0xFFFF;
}

// Laser is tested first, so a laser printer set to data only still takes a laser form, entry 3, as
// its kind is then not Ukrainian.
std::string text_form_path(const PrinterSetup& setup, SheetKind kind) {
    // The laser forms put the data where the download file of their language draws the boxes.
    std::string_view variant = setup.laser()       ? kFormVariants[setup.ukrainian() ? 4 : 3]
                               : setup.overprint   ? kFormVariants[2]
                               : setup.ukrainian() ? kFormVariants[1]
                                                   : kFormVariants[0];
    return "dat\\form" + std::string(variant) + (kind == SheetKind::main ? "1" : "2") + ".dat";
}

std::string download_file_path(const PrinterSetup& setup, SheetKind kind) {
    std::string path = "dat\\down0001.dat";
    // Positions 10 and 11 are the last two digits of the name: the Ukrainian main sheet gives
    // dat\down0011.dat.
    path[10] = static_cast<char>(setup.download_digit());
    path[11] = kind == SheetKind::main ? '1' : '2';
    return path;
}

std::optional<TextForm> read_text_form(Host& host, std::string_view dos_path) {
    auto& files = host.dos().files;
    auto bytes = files.read_file(dos_path);
    // An oversized file is treated like an unreadable one.
    if (!bytes.ok() || bytes.value.size() > kLargestForm) return std::nullopt;
    return parse_text_form(bytes.value);
}

}  // namespace gtd::output
