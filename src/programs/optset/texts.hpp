#pragma once
// What the settings-file editor shows: its key labels, its message and its colours.
#include <array>
#include <cstdint>

#include "kit/key_labels.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/keys.hpp"

namespace gtd::tools::optset {

inline constexpr common::KeyLabel kKeyLabels[] = {
    {1, "Помощь"_cp}, {2, "Выбор "_cp}, {3, "Календ"_cp}, {4, "Вычисл"_cp}, {5, "Машина"_cp},
    {6, "Печать"_cp}, {7, "MS-Win"_cp}, {8, "MS-DOS"_cp}, {9, "Сохран"_cp}, {10, "Выход "_cp},
};

// F2 on an entry that no dictionary fills.
inline constexpr auto kNoChoice = " НЕТ ПОДСКАЗКИ "_cp;

// Colour group 4: the window and the names, and the values.
inline constexpr std::uint16_t kColourGroup = 4;
inline constexpr std::uint16_t kWindowColour = 0x08;
inline constexpr std::uint16_t kValueColour = 0x29;

// The description file beside the settings file.
inline constexpr std::array<std::uint8_t, 3> kDescriptionExtension = {'d', 'd', 'f'};

}  // namespace gtd::tools::optset
