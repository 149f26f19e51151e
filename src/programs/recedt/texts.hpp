#pragma once
// What the record editor shows: its messages, questions, key labels and colour indices.
#include <array>
#include <cstdint>

#include "kit/key_labels.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::tools::recedt {

inline constexpr auto kNoRecords = " База данных не содержит записей "_cp;
inline constexpr auto kSorting = " Сортировка... "_cp;
inline constexpr auto kWriting = " Записываем... "_cp;
inline constexpr auto kPrinting = " Ждите, идет печатание... "_cp;
inline constexpr auto kDeleteQuestion = "Вы действительно хотите удалить запись?"_cp;
inline constexpr auto kSaveQuestion = "Сохранить изменения?"_cp;
inline constexpr auto kNoHint = " НЕТ ПОДСКАЗКИ "_cp;
inline constexpr auto kRecordWindowTitle = " РЕДАКТОР ЗАПИСИ "_cp;
// The record table does not fit in conventional memory (or needs record numbers past 16 bits):
// the program ends, the file as its last write left it.
inline constexpr auto kNoTableMemory = " Недостаточно памяти для таблицы записей "_cp;
// A record that could not be written (a full disk): the window stays open.
inline constexpr auto kWriteFailed = " Ошибка записи на диск "_cp;

inline constexpr std::array<common::KeyLabel, 10> kTableLabels = {{
    {1, "Помощь"_cp},
    {2, "Машина"_cp},
    {3, "Новая "_cp},
    {4, "Редакт"_cp},
    {5, "Вычисл"_cp},
    {6, "Печать"_cp},
    {7, "Поиск "_cp},
    {8, "Удален"_cp},
    {9, "Сохран"_cp},
    {10, "Выход "_cp},
}};
// The record windows; the repeat key only in the window of a new record.
inline constexpr std::array<common::KeyLabel, 3> kRecordLabels = {{
    {2, "Выбор "_cp},
    {9, "Сохран"_cp},
    {10, "Выход "_cp},
}};
inline constexpr common::KeyLabel kRepeatLabel = {5, "Повтор"_cp};

// Colour group 4 of the host and the places of the editor's colours in it.
inline constexpr std::uint16_t kColourGroup = 4;
namespace colour_index {
inline constexpr std::uint16_t input = 0x29;  // input fields and the current row
inline constexpr std::uint16_t frame = 0x09;  // frames and the table
inline constexpr std::uint16_t field_title = 0x0A;
inline constexpr std::uint16_t column_title = 0x1D;
}  // namespace colour_index

}  // namespace gtd::tools::recedt
