#pragma once
// The text forms of a new root, compiled from the drawings of data/forms: td1/td2 (Russian
// main and additional sheet), md2/md3 (Ukrainian) and their field maps. Each drawing gives the
// dot-matrix form and the laser form, whose fields stand where the drawing (and so the laser
// download file made from it) has them; the Russian drawings also give the data-only forms for
// pre-printed blanks.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"
#include "printing/form_file.hpp"

namespace gtd::mkroot {

enum class FormStyle : std::uint8_t { printed, data_only, laser };

// One compiled form: the drawing's runs of '@' or '#' are its fields, named in reading order
// by the map's lines "list | source:width". nullopt with the reason in *error when a marker is
// unknown, a character lacks in code page 866, or the map and the drawing disagree.
std::optional<output::TextForm> compile_text_form(std::string_view drawing, std::string_view map,
                                                  FormStyle style, std::string* error = nullptr);

// The characters a compiled drawing prints, line by line: markers dropped, a heading printed
// twice over a bare CR kept once, the field runs kept or shown as blanks.
enum class FieldRuns : std::uint8_t { kept, blank };
std::vector<std::vector<std::uint8_t>> drawn_lines(const std::vector<std::uint8_t>& text,
                                                   FieldRuns fields);

// Writes the ten forms dat\formXXN.dat into the root.
bool write_text_forms(dos::Files& files, const std::filesystem::path& data_dir,
                      std::string* error = nullptr);

}  // namespace gtd::mkroot
