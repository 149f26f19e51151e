#pragma once
// The keys of the form beyond moving: the function keys of the three label lines, the keys
// without a label, and the label lines the key-bar hook shows while Ctrl or Alt is held.
#include <string_view>

#include "platform/text/cp866.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

inline constexpr auto kPlainKeyLabels =
    "1Помощь 2Выбор  3Календ 4Вычисл 5Печать 6Платеж 7Копия  8Провер 9Сводка10Выход  "_cp;
inline constexpr auto kCtrlKeyLabels =
    "1Графа? 2Манжет 3Связь  4Прыжок 5Модем  6Машина 7Удален 8MS-DOS 9Законы10Страны "_cp;
inline constexpr auto kAltKeyLabels =
    "1Счета  2Валюты 3ТН ВЭД 4Банки  5Склады 6Таможн 7Пошлин 8Телефо 9Процед10Бланки "_cp;
static_assert(kPlainKeyLabels.size() == 80 && kCtrlKeyLabels.size() == 80 &&
              kAltKeyLabels.size() == 80);

inline constexpr KeyBarLines kFormKeyBarLines{kPlainKeyLabels, kCtrlKeyLabels, kAltKeyLabels};

// One key of the form: what it does, with the file or program it does it on.
struct FormKey {
    key::Code key;
    common::Step (*action)(FormEditor& editor, const FormKey& entry);
    std::string_view argument;  // a file path or a program, for the actions that take one
};

// The key's entry, or nullptr for a key the form does not know (it goes back to the field).
const FormKey* find_form_key(key::Code k);

}  // namespace gtd::editor
