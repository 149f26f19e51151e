#pragma once
// The texts the editor shows the operator outside its form screens.
#include "platform/text/cp866.hpp"

namespace gtd::editor::text {

inline constexpr auto save_question = "Сохранить документ на диске?"_cp;
inline constexpr auto read_error = " Ошибка чтения декларации с диска "_cp;
inline constexpr auto write_error = " Ошибка записи декларации на диск "_cp;
// A stored declaration that another workstation has open for editing.
inline constexpr auto in_use_question =
    "Декларация открыта на другом рабочем месте.\nОткрыть ее только для просмотра?"_cp;
inline constexpr auto in_use = " Декларация открыта на другом рабочем месте "_cp;
// A typed exchange rate that dat\chas.dat could not take.
inline constexpr auto rate_not_learnt = " Ошибка записи файла курсов валют dat\\chas.dat "_cp;
inline constexpr auto recovery_question =
    "Восстановить декларацию, не сохраненную в прошлый раз?"_cp;

}  // namespace gtd::editor::text
