#pragma once
// Printed pages as a PDF document (cairo's PDF surface): one PDF page per sheet, text rows as
// selectable text in DejaVu Sans Mono, bit images as images at the printer's resolution.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/result/result.hpp"
#include "preview/printed_page.hpp"

namespace gtd::preview {

// The sheet the printer takes, in PDF points (1/72 inch).
struct Paper {
    double width = 0, height = 0;
    friend bool operator==(const Paper&, const Paper&) = default;
};

// The paper of the printer the host's printer block names (its low byte): the laser printer
// takes A4 sheets, the dot-matrix printers fanfold paper of A4 width and 12 inches.
Paper paper_of_printer(std::uint8_t printer_bits);
// Without a printer block the job tells: PCL goes to the laser printer.
Paper paper_of_job(const std::vector<std::uint8_t>& job);

// The pages into a PDF at `file`, or the file and the reason it was not made. A page larger
// than the paper (a wide row, a tall image) gets a sheet large enough, nothing is cut off.
Result<Nothing, std::string> write_pdf(const std::vector<PrintedPage>& pages, Paper paper,
                                       const std::filesystem::path& file);

// The font and surface caches cairo and fontconfig keep for the process, given back: for the end
// of a program, so that a leak checker sees only real leaks.
void release_pdf_caches();

}  // namespace gtd::preview
