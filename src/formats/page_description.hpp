#pragma once
// A graphic sheet as the program draws it: frame lines, labels in the small font and data in
// the large font, positioned in tenths of a millimetre from the top left corner with vertical
// coordinates negated (downwards is negative), as dat\grpageN.dat holds them (N 1 for the main
// sheet, 2 for additional sheets).
//
// Layout, numbers little-endian: line count (2), each line x1 y1 x2 y2 (2 bytes each, signed);
// label count (2), each x y (2 each), text length (1) and text; data count (2), each x y (2
// each), source (1: 0 header, 1 goods item or first slot, 2 derived texts, 3 text of its own,
// 4 second slot, 5 third slot), offset (2), length (2, FFFFh: not drawn), and for source 3 the
// text length (1) and text.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/bytes.hpp"

namespace gtd::output {

inline constexpr std::string_view kMainPagePath = "dat\\grpage1.dat";
inline constexpr std::string_view kAdditionalPagePath = "dat\\grpage2.dat";

struct PageLine {
    std::int16_t x1, y1, x2, y2;
    friend bool operator==(const PageLine&, const PageLine&) = default;
};

enum class PageSource : std::uint8_t { header, goods_item, derived, text, slot2, slot3 };
inline constexpr std::uint16_t kNotDrawn = 0xFFFF;

struct PageText {
    std::int16_t x = 0, y = 0;
    PageSource source = PageSource::text;
    std::uint16_t offset = 0, length = 0;
    std::vector<std::uint8_t> text;  // source text (and every label)
    friend bool operator==(const PageText&, const PageText&) = default;
};

struct PageDescription {
    std::vector<PageLine> lines;
    std::vector<PageText> labels, data;
    friend bool operator==(const PageDescription&, const PageDescription&) = default;
};

// Data items before this one are the form's own (the title): an overprint leaves them out.
inline constexpr std::size_t kFormDataItems = 1;

std::optional<PageDescription> parse_page_description(ByteSpan bytes);
std::vector<std::uint8_t> build_page_description(const PageDescription& page);

// In place, once per print: tenths of a millimetre to printer dots, x * across / 254 and
// -y * down / 254, with 16-bit unsigned operands as the printer's dots are counted.
void scale_page(PageDescription& page, std::uint16_t across, std::uint16_t down);

// A position correction of dat\grahint.dat: data item `item` (from 1) of sheet 1 or 2 moved
// by x and y tenths of a millimetre (y downwards).
struct PositionCorrection {
    int sheet = 0, item = 0, x = 0, y = 0;
};
// The correction of a record's text (sheet digit, 2-digit item, sign and 3 characters for x,
// sign and 3 for y), or nullopt when the text is not one.
std::optional<PositionCorrection> parse_correction(ByteSpan record_text);
void apply_correction(PageDescription& page, const PositionCorrection& correction);

}  // namespace gtd::output
