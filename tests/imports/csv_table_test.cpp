// CSV tables as spreadsheets save them: both separators, quoting per RFC 4180, the three
// encodings, and each malformed table refused at the place where it goes wrong.
#include "imports/csv_table.hpp"
#include "imports/refused_at.hpp"

#include <gtest/gtest.h>

namespace gtd::imports {
namespace {

// Puts the header in front as row 0 and drops the places, so that a whole table can be compared
// with nested literals.
std::vector<std::vector<std::string>> texts(const CsvTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (const auto* row : {&table.header}) {
        rows.emplace_back();
        for (const auto& field : *row) rows.back().push_back(field.text);
    }
    for (const auto& row : table.rows) {
        rows.emplace_back();
        for (const auto& field : row) rows.back().push_back(field.text);
    }
    return rows;
}

TEST(CsvTable, SeparatorsQuotesAndLineEnds) {
    using Rows = std::vector<std::vector<std::string>>;
    // With semicolons between the fields the comma in 1,5 is part of the text, and the blank line
    // gives no row. Inside quotes, separators and line ends are text and a doubled quote stands
    // for one; the third table also ends without a line end. The bytes of the last table are not
    // valid UTF-8 and are read as Windows-1251.
    const std::pair<std::string_view, Rows> cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a;b\r\n1,5;2\r\n\r\n", {{"a", "b"}, {"1,5", "2"}}},  // a decimal comma, a blank line
        {"a,b\n\"x, \"\"y\"\"\",\"two\nlines\"", {{"a", "b"}, {"x, \"y\"", "two\nlines"}}},
        {"\xEF\xBB\xBF"
         "код;опис\n1;\"\"\n",
         {{"код", "опис"}, {"1", ""}}},
        // Windows-1251: "код;опис" and "ї"
        {"\xEA\xEE\xE4;\xEE\xEF\xE8\xF1\n1;\xBF\n", {{"код", "опис"}, {"1", "ї"}}},
    };
    for (const auto& [text, rows] : cases) {
        const auto read = read_csv_table(text);
        // The streamed message is evaluated only when the check fails, so std::get finds an
        // InputFault there and does not throw.
        ASSERT_TRUE(std::holds_alternative<CsvTable>(read))
            << text << ": " << std::get<InputFault>(read).why;
        EXPECT_EQ(texts(std::get<CsvTable>(read)), rows) << text;
    }
}

TEST(CsvTable, FieldsKeepTheirPlaces) {
    const auto read = read_csv_table(
        "\xEF\xBB\xBF"
        "код;опис\n\"1\n2\";ab\n");
    ASSERT_TRUE(std::holds_alternative<CsvTable>(read));
    const auto& table = std::get<CsvTable>(read);
    EXPECT_EQ(table.header[1].place.line, 1u);
    EXPECT_EQ(table.header[1].place.column, 5u);  // the mark takes no column
    EXPECT_EQ(table.rows[0][1].place.line, 3u);
    EXPECT_EQ(table.rows[0][1].place.column, 4u);
}

TEST(CsvTable, MalformedTablesAreRefusedAtTheirPlace) {
    struct Case {
        std::string_view text;
        std::size_t line, column;
        std::string_view says;
    };
    const Case cases[] = {
        {"a,b\n1,\"2", 2, 3, "not closed"},
        {"a,b\n1,2\"x\n", 2, 4, "quote inside"},
        {"a,b\n1,\"2\"x\n", 2, 6, "after a quoted field"},
        {"a,b\n1,2\n1,2,3\n", 3, 1, "3 fields where the header has 2"},
        {"a;b\n1\n", 2, 1, "1 fields where the header has 2"},
        {"\n\n", 3, 1, "no header"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(refused_at(read_csv_table(c.text), c.line, c.column, c.says)) << c.text;
    }
}

}  // namespace
}  // namespace gtd::imports
