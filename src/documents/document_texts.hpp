/*
 * Holds the questions, error messages and settings path as compile-time constants; the messages
 * are code page 866 bytes made by _cp, while the path stays a plain string view.
 */
#pragma once
// Texts the payment order and invoice programs share.
#include <string_view>

#include "platform/text/cp866.hpp"

namespace gtd::output::text {

inline constexpr auto delete_question = "Вы действительно хотите удалить указанный документ?"_cp;
inline constexpr auto save_question = "Сохранить документ на диске?"_cp;
inline constexpr auto write_error = " Ошибка записи на диск "_cp;
inline constexpr auto counter_error = " Ошибка записи счетчика cnf\\number.cnf "_cp;
inline constexpr auto read_error = " Ошибка чтения документа "_cp;
inline constexpr std::string_view declarant_settings_path = "cnf\\dekl.cnf";

}  // namespace gtd::output::text
