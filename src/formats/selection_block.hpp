#pragma once
// The selection block of code selection: 260 bytes handed in and back through the exchange
// buffer by the declaration editor, with the 4096-byte description buffer it points at.
#include <array>
#include <cstddef>
#include <cstdint>

namespace gtd::formats::selection {

inline constexpr std::size_t kSize = 260;
using Block = std::array<std::uint8_t, kSize>;

struct Field {
    std::size_t offset, width;
};
inline constexpr Field kDutyRequest{0, 1};    // bit 0: fill the duty slots
inline constexpr Field kExciseRequest{1, 1};  // bit 0: fill the excise slots
inline constexpr Field kTypeClass{3, 1};      // below 6: export duty; 6 and above: import
inline constexpr Field kExcisePercent{4, 7};
inline constexpr Field kExciseEcu{11, 7};
inline constexpr Field kExciseUnit{18, 3};
inline constexpr Field kDutyPreferentialPercent{21, 7};
inline constexpr Field kDutyFullPercent{28, 7};
inline constexpr Field kDutyPreferentialEcu{35, 7};
inline constexpr Field kDutyFullEcu{42, 7};
inline constexpr Field kEcuUnit{49, 3};
inline constexpr Field kRecord{52, 32};  // the nomenclature record last descended into
inline constexpr Field kChosenCode{55, 9};
inline constexpr Field kCallerData{84, 160};
inline constexpr Field kStatus{244, 2};  // 0 chosen, FFFFh cancelled
inline constexpr Field kDescriptionSegment{246, 2};
inline constexpr Field kCallerArea{248, 2};  // low byte columns, high byte rows
inline constexpr Field kEcuUnitNote{250, 7};
inline constexpr Field kEcuUnitCode{257, 3};
static_assert(kEcuUnitCode.offset + kEcuUnitCode.width == kSize);
// The two rate areas set to blanks when a code is chosen.
inline constexpr Field kExciseArea{4, 17};
inline constexpr Field kDutyArea{21, 31};

inline constexpr std::uint16_t kChosen = 0, kCancelled = 0xFFFF;

// The description buffer: lines of 66 characters, 62 of them.
inline constexpr std::size_t kDescriptionSize = 4096;
inline constexpr std::size_t kDescriptionLine = 66;

// The first class of declaration type that pays import duty and may pay excise.
inline constexpr std::uint8_t kFirstImportClass = 6;

}  // namespace gtd::formats::selection
