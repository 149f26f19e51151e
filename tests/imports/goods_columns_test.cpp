// The header row of an invoice table read in each of its languages, and the names refused.
#include "imports/goods_columns.hpp"

#include <gtest/gtest.h>

namespace gtd::imports {
namespace {

std::vector<CsvField> header(std::initializer_list<std::string_view> names) {
    std::vector<CsvField> fields;
    std::size_t column = 1;
    for (auto name : names) {
        fields.push_back({std::string(name), {1, column}});
        column += 10;
    }
    return fields;
}

TEST(GoodsColumns, NamesInEachLanguageCaseBlind) {
    // Each list names the columns in the order of GoodsColumn, so the name at position k has to be
    // found as column k. The Russian and Ukrainian lists mix in capitals, and one name has blanks
    // around it.
    const std::vector<std::vector<CsvField>> headers = {
        header({"Code", "Description", "Country of origin", "Packages", "Net weight",
                "Gross weight", "Invoice value", "Quantity", "Preference", "VAT preference",
                "ECU quantity"}),
        header({"КОД ТОВАРА", "наименование", "Страна происхождения", "Мест", " Вес нетто ",
                "Брутто", "Фактурная стоимость", "Кол-во", "Преференция", "Льгота по НДС",
                "Кол-во для ЭКЮ"}),
        header({"Код УКТЗЕД", "Опис", "Країна походження", "Кількість місць", "Вага нетто",
                "ВАГА БРУТТО", "Фактурна вартість", "Кількість", "Преференція", "Пільга з ПДВ",
                "Кількість для ЕКЮ"}),
    };
    for (const auto& h : headers) {
        const auto places = goods_columns(h);
        ASSERT_TRUE(std::holds_alternative<GoodsColumnPlaces>(places))
            << h[0].text << ": " << std::get<InputFault>(places).why;
        // Each place is optional, and an empty one does not equal k, so a name that was not
        // recognised fails here too.
        for (std::size_t k = 0; k < kGoodsColumnCount; ++k)
            EXPECT_EQ(std::get<GoodsColumnPlaces>(places)[k], k) << h[0].text << " " << k;
    }
    // columns in another order, some left out
    const auto some = goods_columns(header({"value", "code"}));
    ASSERT_TRUE(std::holds_alternative<GoodsColumnPlaces>(some));
    const auto& places = std::get<GoodsColumnPlaces>(some);
    // The result is indexed by the column's meaning and holds its position in the header: code is
    // the second name, so its place is 1.
    EXPECT_EQ(places[static_cast<std::size_t>(GoodsColumn::code)], 1u);
    EXPECT_EQ(places[static_cast<std::size_t>(GoodsColumn::value)], 0u);
    // A column left out is no fault; its place stays empty.
    EXPECT_FALSE(places[static_cast<std::size_t>(GoodsColumn::country)]);
}

TEST(GoodsColumns, UnknownTwiceOrNoCodeRefusedAtTheName) {
    // Two names for one column clash even across languages: нетто and Net both mean the net
    // weight, so the second of them is refused at column 21. Where the code column is missing
    // there is no name to blame, and the fault is put at the first name, column 1.
    const std::pair<std::vector<CsvField>, std::pair<std::size_t, std::string_view>> cases[] = {
        {header({"code", "descripton"}), {11, "unknown column \"descripton\""}},
        {header({"code", "нетто", "Net"}), {21, "named before"}},
        {header({"description", "value"}), {1, "no code column"}},
    };
    // The column is compared exactly, the reason only by a fragment it must contain.
    for (const auto& [h, expected] : cases) {
        const auto places = goods_columns(h);
        ASSERT_TRUE(std::holds_alternative<InputFault>(places)) << expected.second;
        EXPECT_EQ(std::get<InputFault>(places).place.column, expected.first);
        EXPECT_NE(std::get<InputFault>(places).why.find(expected.second), std::string::npos)
            << std::get<InputFault>(places).why;
    }
}

}  // namespace
}  // namespace gtd::imports
