#pragma once
// The nomenclature file dat\code.esd: 32-byte records numbered from 1, scrambled, one per
// node of the tree (section, chapter, heading, subheading, item), and the section table shown
// in place of a code for the sections.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/text/cp866.hpp"

namespace gtd::formats {

inline constexpr std::size_t kNomenclatureRecordSize = 32;
using NomenclatureRecord = std::array<std::uint8_t, kNomenclatureRecordSize>;

namespace nomenclature {

struct Field {
    std::size_t offset, width;
};
inline constexpr Field kLevel{0, 1};
inline constexpr Field kSection{1, 2};
inline constexpr Field kCode{3, 9};
inline constexpr Field kKey{1, 11};        // section number and code
inline constexpr Field kParentKey{12, 9};  // bytes 1-9 of the parent record
inline constexpr Field kListOffset{21, 4};
inline constexpr Field kLineCount{25, 1};
inline constexpr Field kTextOffset{26, 4};
static_assert(kListOffset.offset == kParentKey.offset + kParentKey.width);
static_assert(kTextOffset.offset + kTextOffset.width + 2 == kNomenclatureRecordSize);

inline constexpr std::uint8_t kSectionLevel = 0;
inline constexpr std::uint8_t kItemLevel = 4;
// The child-list offset of a record whose list has not been built: four spaces.
inline constexpr std::uint32_t kNoList = 0x20202020;

// The derived names of the text and list files.
inline constexpr auto kTextExtension = "esm"_cp;
inline constexpr auto kListExtension = "esi"_cp;
inline constexpr std::string_view kDefaultPath = "dat\\code.esd";

// A description line as readers take it.
inline constexpr std::size_t kLineWidth = 66;
// One read of a description or a list.
inline constexpr std::size_t kBlockSize = 2048;
// The text search reads less of each description.
inline constexpr std::size_t kSearchBlockSize = 512;

// The list file: a 4-byte header (the parent list's offset), record numbers, the end mark.
inline constexpr std::uint32_t kEndMark = 0xFFFFFFFF;
inline constexpr std::size_t kListEntrySize = 4;
// Entries of one 2048-byte block beside its header and end mark.
inline constexpr std::size_t kMaxListEntries = kBlockSize / kListEntrySize - 2;  // 510

// The 22 sections: rows of 16 characters; characters 9 and 10 are the section's last chapter.
inline constexpr std::size_t kSectionCount = 22;
inline constexpr std::size_t kSectionRowWidth = 16;
inline constexpr std::size_t kSectionShownWidth = 12;
using SectionRow = std::array<std::uint8_t, kSectionRowWidth>;
inline constexpr std::array<SectionRow, kSectionCount> kSectionTable = {
    "I    (01-05)    "_cp, "II   (06-14)    "_cp, "III  (15-15)    "_cp, "IV   (16-24)    "_cp,
    "V    (25-27)    "_cp, "VI   (28-38)    "_cp, "VII  (39-40)    "_cp, "VIII (41-43)    "_cp,
    "IX   (44-46)    "_cp, "X    (47-49)    "_cp, "XI   (50-63)    "_cp, "XII  (64-67)    "_cp,
    "XIII (68-70)    "_cp, "XIV  (71-71)    "_cp, "XV   (72-83)    "_cp, "XVI  (84-85)    "_cp,
    "XVII (86-89)    "_cp, "XVIII(90-92)    "_cp, "XIX  (93-93)    "_cp, "XX   (94-96)    "_cp,
    "XXI  (97-97)    "_cp, "XXII (99-99)    "_cp,
};
inline constexpr std::size_t kSectionLastChapter = 9;

// The section (1-22) whose last chapter is the first not below `chapter`; 0 when none.
int section_of_chapter(int chapter);

}  // namespace nomenclature

// Field access over a plain (descrambled) record.
std::uint8_t record_level(const NomenclatureRecord& r);
int record_section(const NomenclatureRecord& r);  // 1-22, 0 when not two digits
std::span<const std::uint8_t> record_key(const NomenclatureRecord& r);
std::span<const std::uint8_t> record_code(const NomenclatureRecord& r);
std::uint32_t record_list_offset(const NomenclatureRecord& r);
void set_record_list_offset(NomenclatureRecord& r, std::uint32_t offset);
std::uint8_t record_line_count(const NomenclatureRecord& r);
std::uint32_t record_text_offset(const NomenclatureRecord& r);

}  // namespace gtd::formats
