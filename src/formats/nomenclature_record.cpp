/*
 * Reads single fields out of a nomenclature record and finds the section holding a chapter. The
 * accessors expect descrambled bytes, and the spans they return point into the record passed, so
 * it must outlive them. Setting the list offset changes memory only.
 */
#include "formats/nomenclature_record.hpp"

#include <algorithm>

#include "formats/bytes.hpp"

namespace gtd::formats {

namespace nomenclature {

// Returns the first row whose last chapter is not below `chapter`, which relies on rows in rising
// order: a row ending in "15" takes chapter 15 but not 16. Beyond the last row the result is 0.
int section_of_chapter(int chapter) {
    for (std::size_t k = 0; k < kSectionCount; ++k) {
        const SectionRow& row = kSectionTable[k];
        const int last =
            (row[kSectionLastChapter] - '0') * 10 + (row[kSectionLastChapter + 1] - '0');
        if (last >= chapter) return static_cast<int>(k + 1);
    }
    return 0;
}

}  // namespace nomenclature

using namespace nomenclature;

std::uint8_t record_level(const NomenclatureRecord& r) {
    return r[kLevel.offset];
}

int record_section(const NomenclatureRecord& r) {
    const std::uint8_t tens = r[kSection.offset], units = r[kSection.offset + 1];
    // Anything but two digits gives 0; "07" gives 7.
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return 0;
    return (tens - '0') * 10 + (units - '0');
}

std::span<const std::uint8_t> record_key(const NomenclatureRecord& r) {
    return std::span(r).subspan(kKey.offset, kKey.width);
}

std::span<const std::uint8_t> record_code(const NomenclatureRecord& r) {
    return std::span(r).subspan(kCode.offset, kCode.width);
}

std::uint32_t record_list_offset(const NomenclatureRecord& r) {
    return get_u32(r, kListOffset.offset);
}

void set_record_list_offset(NomenclatureRecord& r, std::uint32_t offset) {
    put_u32(r, kListOffset.offset, offset);
}

std::uint8_t record_line_count(const NomenclatureRecord& r) {
    return r[kLineCount.offset];
}

std::uint32_t record_text_offset(const NomenclatureRecord& r) {
    return get_u32(r, kTextOffset.offset);
}

}  // namespace gtd::formats
