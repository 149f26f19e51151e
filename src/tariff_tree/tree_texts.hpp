#pragma once
// The texts of the nomenclature tree browsing, shared by code selection and the browser.
#include "platform/text/cp866.hpp"

namespace gtd::tariff::texts {

inline constexpr auto kSearchPrompt = "Строка для поиска "_cp;
inline constexpr auto kCodePrompt = "Код "_cp;
inline constexpr auto kProgress = "Обработано 000% объёма базы данных"_cp;
inline constexpr std::size_t kProgressDigits = 11;  // where the three digits stand
inline constexpr auto kHitSection = "Раздел "_cp;
inline constexpr auto kHitCode = "Код "_cp;
inline constexpr auto kBuildBoxTop = "╔═══════════╗"_cp;
inline constexpr auto kBuildBoxMiddle = "║  Поиск... ║"_cp;
inline constexpr auto kBuildBoxBottom = "╚═══════════╝"_cp;

inline constexpr auto kLabelJump = "Прыжок"_cp;
inline constexpr auto kLabelSearch = "Поиск "_cp;
inline constexpr auto kLabelRateCard = "Платеж"_cp;
inline constexpr auto kLabelExit = "Выход "_cp;
inline constexpr auto kLabelStart = "Старт "_cp;
inline constexpr auto kLabelCancel = "Отказ "_cp;

// Told when the list file cannot serve a descent (no such list in the system's files).
inline constexpr auto kListDamaged = " Файл списков номенклатуры поврежден "_cp;
inline constexpr auto kTooManyChildren = " Слишком много подчиненных строк номенклатуры "_cp;
inline constexpr auto kListNotWritten = " Не удалось дописать файл списков номенклатуры "_cp;
inline constexpr auto kNoSearchMemory = " Недостаточно памяти для поиска "_cp;

}  // namespace gtd::tariff::texts
