#pragma once
// A compiled text form (dat\formXXN.dat): the sheet's printer bytes with blanks where the
// data go, and its field map, lists of copies from the declaration records and the derived
// texts into the sheet. Written by the installation builder from the drawings in data/forms.
//
// Layout, numbers little-endian: the count of lists (1 byte); each list: its count of copies
// (2 bytes), each copy 7 bytes: source (0 header record, 1 goods item record, 2 derived
// texts), source offset (2), length (2), target offset in the sheet (2); then the length of
// the sheet (2) and its bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/text/bytes.hpp"

namespace gtd::output {

enum class FieldSource : std::uint8_t { header, goods_item, derived };

struct FieldCopy {
    FieldSource source = FieldSource::header;
    std::uint16_t offset = 0, length = 0, target = 0;
    friend bool operator==(const FieldCopy&, const FieldCopy&) = default;
};

struct TextForm {
    std::vector<std::vector<FieldCopy>> lists;
    std::vector<std::uint8_t> sheet;
};

// The derived texts of a print, each at its place in one area.
struct DerivedText {
    std::string_view name;  // as the field maps name it
    std::uint16_t offset, width;
};
inline constexpr DerivedText kDerivedTexts[] = {
    {"spacing", 0, 1},    // the line-spacing value of the ESC 3 commands
    {"sheet", 1, 2},      // box 3: this sheet's number
    {"sheets", 3, 2},     // box 3: the sheet count
    {"crc", 5, 10},       // the form checksum
    {"party", 15, 74},    // additional sheets: box 2's or box 8's code and first two lines
    {"party0", 15, 8},    //   its code
    {"party1", 23, 33},   //   its first line
    {"party2", 56, 33},   //   its second line
    {"box41", 89, 7},     // unit code, "/" and the additional unit
    {"weight", 96, 32},   // box 31's weight line
    {"total1", 128, 12},  // the sheet totals of the three payment rows
    {"total2", 140, 12},  {"total3", 152, 12},
    {"currency", 164, 3},  // the national currency letters after each total
    {"duty", 167, 2},      // "40" or "20"
    {"cross", 169, 9},     // "XXXXXXXXX" over an unused goods slot
};
inline constexpr std::size_t kDerivedArea = 178;

const DerivedText* derived_text(std::string_view name);

// The variants the file names dat\formXXN.dat carry, one place for the builder and the printing.
inline constexpr std::string_view kFormVariants[] = {"ru", "ua", "ov", "lr", "lu"};

// The compiled form, or nullopt when the bytes are not one (cut short, a copy reaching outside
// its source or the sheet).
std::optional<TextForm> parse_text_form(ByteSpan bytes);
std::vector<std::uint8_t> build_text_form(const TextForm& form);

// Every copy of the list from its source into the sheet; a list that is not there does nothing.
struct FieldSources {
    ByteSpan header, goods_item, derived;
};
void apply_list(TextForm& form, std::size_t list, const FieldSources& sources);

}  // namespace gtd::output
