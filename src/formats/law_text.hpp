#pragma once
// The normative acts shipped with the system, dat\law00001.dat, dat\law00002.dat, …: text in
// lines of exactly 68 bytes (66 characters, CR LF), every byte through the common scramble.
// The acts are numbered without gaps from 1; the first five lines of an act are its title.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gtd::formats {

inline constexpr std::string_view kLawPathTemplate = "dat\\law00000.dat";
inline constexpr int kLawNumberDigits = 5;
inline constexpr int kLastLawNumber = 99999;
inline constexpr std::size_t kLawLineWidth = 66;
inline constexpr std::size_t kLawLineSize = kLawLineWidth + 2;  // with CR LF
inline constexpr std::size_t kLawTitleLines = 5;
inline constexpr std::size_t kLawTitleSize = kLawTitleLines * kLawLineSize;  // 340
// The reader takes no more of an act than one DOS read gives.
inline constexpr std::size_t kLawReadMax = 65535;

using LawLine = std::array<std::uint8_t, kLawLineWidth>;

// "dat\law00001.dat" for act 1: the number in place of the template's five zeros.
std::string law_file_path(int act);

// Whole lines in that many bytes of an act; a part line at the end is no line.
constexpr std::size_t law_line_count(std::size_t bytes) {
    return bytes / kLawLineSize;
}

// The 66 characters of line `index` (from 0) of plain act text; what the text does not hold of
// the line reads as blanks.
LawLine law_line(std::span<const std::uint8_t> plain, std::size_t index);

// The bytes an act file holds for these lines of code page 866 text: each blank-padded (or cut)
// to 66 characters, ended by CR LF, scrambled.
std::vector<std::uint8_t> stored_law_text(std::span<const std::vector<std::uint8_t>> lines);

}  // namespace gtd::formats
