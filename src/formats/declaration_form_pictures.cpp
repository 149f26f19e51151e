// The pictures of the three form screens: the paper declaration as box-drawing text, one
// literal per row. Each row literal must be exactly 80 characters (a Row), so a row that is too
// short or too long does not compile.
#include <algorithm>
#include <concepts>

#include "formats/declaration_form.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {

namespace {

using Row = std::array<std::uint8_t, kScreenColumns>;
using Picture = std::array<std::uint8_t, kPictureSize>;

// The rows above the key line; the key line stays blank.
template <std::same_as<Row>... Rows>
constexpr Picture picture(const Rows&... rows) {
    // The Row constraint fixes the width of a row, and this the number of rows. Rows count from 0,
    // so the index of the key line, 24, is also the number of rows above it. One row fewer would
    // leave a blank line above the key line, and one more would fill the key line itself.
    static_assert(sizeof...(rows) == kKeyLineRow,
                  "a picture has one row for each line above the key line");
    Picture out{};
    // Blanks replace the zero bytes of the initialisation, because the last 80 cells are not
    // written again below and reach the reader as they are set here.
    out.fill(' ');
    // Start of the next row in the flat picture. The comma fold below copies a row and advances,
    // from left to right, so row r begins at r * 80: row 2 at 160, row 23 at 1840. The offset ends
    // at 1920, which leaves cells 1920 to 1999 as the blank key line.
    std::size_t at = 0;
    ((std::copy(rows.begin(), rows.end(), out.begin() + at), at += kScreenColumns), ...);
    return out;
}

// clang-format off
// Screen 1: boxes 1 to 30 and the box 22/23 details.
constexpr Picture kScreen1Picture = picture(
    "┌───────────────────────────────────┬───────────────────┬──────────────────────┐"_cp,
    "│2.Отправитель/экспортер N          │1.Тип ГТД    . .   │7.Справочн.номер      │"_cp,
    "│                                   ├─────────────┬─────┴──────────────────────┤"_cp,
    "│                                   │3.Листов     │A.                          │"_cp,
    "│                                   ├─────────────┤                            │"_cp,
    "│                                   │4.Специф.    │                            │"_cp,
    "├─Рег N   -    /             /  /  ─┼──────┬──────┴────────────────────────────┤"_cp,
    "│8.Получатель/импортер   N          │5.Тов.│9. Отв.лицо         ОКПО N         │"_cp,
    "│                                   │      │                                   │"_cp,
    "│                                   ├──────┤                                   │"_cp,
    "│                                   │6.Мест│ /с                    МФО         │"_cp,
    "│                                   │      ├──────────────────┬────────────────┤"_cp,
    "├───────────────────────────────────┴──────┤10.Стр. 1 назн    │12.             │"_cp,
    "│18.Трансп.от.                             │11.Торг.страна    │13.             │"_cp,
    "│21.  на гран.                             ├──────────────────┴────────────────┤"_cp,
    "│19.    20.   (   )               -  -     │15.Стр.отпр.                       │"_cp,
    "├──────────────────────────────────────────┤16.Стр.происх.                     │"_cp,
    "│22.    23.Курс    :         USD:          │17.Стр.назн.                       │"_cp,
    "│ Стоимость контракта в                  ┌─┴───────────────────────────────────┤"_cp,
    "│ Доп. расходы в       Курс              │24.Характ.сделки    25.Трансп.гран.  │"_cp,
    "│ Транспорт/Страховка (   )              │27.                 26. внутри стр.  │"_cp,
    "│ Общая фактурная стоимость              │29.Там.гр.                           │"_cp,
    "│ Приведение к CIF,DAF (   )             │30.Место досмотра                    │"_cp,
    "└────────────────────────────────────────┴─────────────────────────────────────┘"_cp);

// Screen 2: one goods item, boxes 31 to 47.
constexpr Picture kScreen2Picture = picture(
    "┌─────────────────────────────────────────────┬───────────┬────────────────────┐"_cp,
    "│31.                                          │32.Тов.    │33.Код   .  .  .    │"_cp,
    "│                                             ├───────────┼────────────┬───────┤"_cp,
    "│                                             │34.Код стр.│35.Вес брут.│36.Преф│"_cp,
    "│                                             │     происх│            │   │   │"_cp,
    "│                                             ├─────────┬─┴──────────┬─┴───┴───┤"_cp,
    "│                                             │37.Процед│38.Вес нетто│39.Квота │"_cp,
    "│                                             │  │  │   │            │         │"_cp,
    "│    Контейнер                                └──┴──┴───┼────────────┴─────────┤"_cp,
    "│        │Мест       │Кол.                    41.   /   │40.                   │"_cp,
    "├────────┘Кол-во для Э К Ю                    ─────────┬┴──────────────────────┤"_cp,
    "│44.Доп  1-                                     -  -   │42.Фактурная стоимость │"_cp,
    "│инфор-  2-                                     -  -   │ -в валюте контракта   │"_cp,
    "│мация/  3-                                     -  -   │                 (   ) │"_cp,
    "│пред.   4-                                     -  -   │ -Транспорт и страховка│"_cp,
    "│доку-   5-                                     -  -   │                 (   ) │"_cp,
    "│менты   6-                                     -  -   │ -в национальной валюте│"_cp,
    "├───────┐7-                                     -  -   │                 (   ) │"_cp,
    "│47.На- │                                       -  -   ├──────┬────────────────┤"_cp,
    "│числ.  │   Курс ЭКЮ          (   )  ОКПО РНИ          │43.   │45.             │"_cp,
    "│тамож.┌┴Вид┬Основа начис┬─Ставка──┬─Сумма платежа──┬СП┼──────┴────────────────┤"_cp,
    "│пошлин│    │            │         │                │  │46.Статистическая      │"_cp,
    "│и сбор│    │            │         │                │  │стоимость              │"_cp,
    "└──────┤    │            │         │                │  ├───────────────────────┘"_cp);

// Screen 3: boxes 47а to 54 and A to D.
constexpr Picture kScreen3Picture = picture(
    "┌──────────────────────────────────────────────┬───────────────────────────────┐"_cp,
    "│47а.Таможенные процедуры                      │48.Отсрочка платежей           │"_cp,
    "│Вид│Основа начис│  Ставка │   С у м м а    │СП│49.Склад                       │"_cp,
    "├───┼────────────┼─────────┼────────────────┼──┤50.Доверитель                  │"_cp,
    "│   │            │         │                │  │                               │"_cp,
    "│   │            │         │                │  │                               │"_cp,
    "├───┴────────────┴─────────┴────────────────┴──┴───────────────────────────────┤"_cp,
    "│В.Подробности                                                                 │"_cp,
    "│  подсчета                                                                    │"_cp,
    "├───────────────────┐                                                          │"_cp,
    "│51.Таможня страны  │                                                          │"_cp,
    "│транзита           │                                                          │"_cp,
    "│52.Гарантия не     │                                                          │"_cp,
    "│действительна для  │                                                          │"_cp,
    "│                   │                                                          │"_cp,
    "├───────────────────┴────────────────────────────┬─────────────────────────────┤"_cp,
    "│53.Таможня и стр. назн.                         │54.  Дата                    │"_cp,
    "├───────────────────────────┬────────────────────┤    Место                    │"_cp,
    "│С.    номер п/п     дата   │Д.Тамож.контроль    │                             │"_cp,
    "│                    -  -   │                    │                             │"_cp,
    "│                    -  -   │                    │                             │"_cp,
    "│                    -  -   │                    │                             │"_cp,
    "│                    -  -   │                    │ Декларация N                │"_cp,
    "└───────────────────────────┴────────────────────┴─────────────────────────────┘"_cp);

// clang-format on

// As stored: screen 1, screen 3, screen 2.
constexpr auto kPictureData = [] {
    // Three pictures of 2000 bytes make 6000. The lambda runs at compile time, as its result
    // initialises a constexpr constant, so a copy past the end of the array would stop the build.
    std::array<std::uint8_t, kPictureSize * kScreenCount> data{};
    std::size_t at = 0;
    // The order of this list is the stored layout, and kPictureOffsets below repeats it by screen
    // number. Both must change together, or screen_picture would hand out the picture of another
    // screen. The list holds pointers, so the 2000-byte arrays are not copied into it first.
    for (const Picture* p : {&kScreen1Picture, &kScreen3Picture, &kScreen2Picture}) {
        std::copy(p->begin(), p->end(), data.begin() + at);
        // Goes through 2000, 4000 and 6000, so screen 3 starts at 2000 and screen 2 at 4000.
        at += kPictureSize;
    }
    return data;
}();

// Offset of each screen's picture in the picture data.
constexpr std::size_t kPictureOffsets[kScreenCount] = {0, 2 * kPictureSize, kPictureSize};

// The answer of screen_picture to a number that has no screen. Its return type has a fixed length
// of 2000 bytes, so it cannot give an empty span and needs a full picture of blanks to point to.
constexpr Picture kBlankPicture = [] {
    Picture blank{};
    blank.fill(' ');
    return blank;
}();

}  // namespace

// Returns a view, not a copy. Both possible sources are constants with static storage, so the span
// stays valid while the program runs and the caller has nothing to free. The character at column c
// of row r is byte r * 80 + c of the span.
std::span<const std::uint8_t, kPictureSize> screen_picture(int screen) {
    // Has to come before the table lookup, which subtracts 1 from the number: 0 would index entry
    // -1, and 4 an entry past the end.
    if (screen < 1 || screen > kScreenCount) return kBlankPicture;
    // Screens count from 1 and table entries from 0. Screen 2 takes entry 1, which is 4000, and so
    // bytes 4000 to 5999 of the data; screen 3 takes entry 2 and bytes 2000 to 3999. The count
    // passed here must equal the fixed length of the span type.
    return std::span<const std::uint8_t, kPictureSize>(
        kPictureData.data() + kPictureOffsets[screen - 1], kPictureSize);
}

// Gives all 6000 bytes as a view of the same constant that screen_picture cuts its pieces from.
// The second 2000 bytes are screen 3, not screen 2, so code that wants one screen by its number
// should go through screen_picture.
std::span<const std::uint8_t, kPictureSize * kScreenCount> picture_data() {
    return kPictureData;
}

}  // namespace gtd::formats
