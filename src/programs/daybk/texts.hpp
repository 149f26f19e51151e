/*
 * Holds the calendar's fixed texts as CP866 bytes, one byte a character, so that array sizes equal
 * screen widths.
 */
#pragma once
// The calendar's own texts.
#include <array>
#include <cstdint>
#include <span>

#include "kit/key_labels.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::tools::daybk {

// The longest name, Сентябрь, fills all 8; the blanks after a shorter one mark its end for
// MonthLayout.
inline constexpr int kMonthNameWidth = 8;
inline constexpr std::array<std::array<std::uint8_t, kMonthNameWidth>, 12> kMonthNames = {
    "Январь  "_cp, "Февраль "_cp, "Март    "_cp, "Апрель  "_cp, "Май     "_cp, "Июнь    "_cp,
    "Июль    "_cp, "Август  "_cp, "Сентябрь"_cp, "Октябрь "_cp, "Ноябрь  "_cp, "Декабрь "_cp};

// Monday first: the grid's lines 1 to 7.
inline constexpr auto kMonday = "Понедельник"_cp;
inline constexpr auto kTuesday = "Вторник"_cp;
inline constexpr auto kWednesday = "Среда"_cp;
inline constexpr auto kThursday = "Четверг"_cp;
inline constexpr auto kFriday = "Пятница"_cp;
inline constexpr auto kSaturday = "Суббота"_cp;
inline constexpr auto kSunday = "Воскресенье"_cp;
// Spans, because the names differ in length; the longest have 11 characters and end before the day
// numbers at index 13.
inline constexpr std::array<std::span<const std::uint8_t>, 7> kWeekdayNames = {
    kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday, kSunday};

inline constexpr auto kHelpTopic = "daybk       "_cp;

inline constexpr std::array<std::uint8_t, 6> kNoLabel = "      "_cp;
// F1 to F10 in order, six characters each; a changed key in kCalendarKeys needs its label changed
// here.
inline constexpr common::KeyLabelRow kKeyLabels = {
    "Помощь"_cp, "Вперёд"_cp, "Назад "_cp, "Планы "_cp, kNoLabel,
    kNoLabel,    kNoLabel,    "MS-DOS"_cp, "MS-WIN"_cp, "Выход "_cp,
};

inline constexpr auto kPlanNotStored = " План дня не записан на диск "_cp;

}  // namespace gtd::tools::daybk
