#pragma once
// The electronic copy on diskette: chosen declarations turned into the copy image, the image
// turned by the converter (dat\task.exe, made from dat\task.dat for the run) into the copy
// file, and the copy file written to the diskette in drive A or B after the diskette has been
// tested. The work files are wiped whatever happens; a copy file that cannot be written whole
// is not left on the diskette.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "formats/declaration_file.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

inline constexpr auto kElectronicCopyTitle = " СОЗДАНИЕ ЭЛЕКТРОННОЙ КОПИИ "_cp;

// How a declaration is loaded for the copy (the editor loads it through the loader); nullopt
// skips it.
using DeclarationSource = std::function<std::optional<formats::Declaration>(std::uint16_t number)>;

// Of the chosen numbers, those whose file and type description can be read and whose type
// lists box 5 (field id 15), in the same order. A declaration left out because its file or its
// type description cannot be read is named to the operator.
std::vector<std::uint16_t> copy_candidates(Host& host, std::span<const std::uint16_t> numbers);

// The copy of these declarations, from the image to the diskette. false when the table files
// dat\cb301.dat and dat\cb302.dat cannot be read (nothing is done then).
bool write_electronic_copy(Host& host, std::span<const std::uint16_t> numbers,
                           const DeclarationSource& load);

// The checksum text of one declaration as the copy carries it (and the main sheet prints it);
// nullopt when the table files cannot be read.
std::optional<std::array<std::uint8_t, 10>> declaration_checksum(Host& host,
                                                                 const formats::Declaration& d);

}  // namespace gtd::output
