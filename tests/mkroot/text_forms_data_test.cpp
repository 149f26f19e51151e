#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "mkroot/graphic_pages_data.hpp"
#include "mkroot/text_forms_data.hpp"

namespace gtd::mkroot {
namespace {

using output::FieldSource;

constexpr std::string_view kDrawing =
    "{LS}{E}TITLE{F}\n"
    "│N @@@@@##│\n"
    "{FF}\n";
constexpr std::string_view kMap =
    "1 | H11:5\n"
    "1 | sheet:2\n";

TEST(TextFormCompiler, FieldsAndCommandsOfAPrintedForm) {
    std::string error;
    auto form = compile_text_form(kDrawing, kMap, FormStyle::printed, &error);
    ASSERT_TRUE(form) << error;
    const std::string sheet(form->sheet.begin(), form->sheet.end());
    EXPECT_EQ(sheet.substr(0, 5),
              "\x1B"
              "3 \x1B"
              "E");
    ASSERT_EQ(form->lists.size(), 2u);
    ASSERT_EQ(form->lists[0].size(), 1u);  // the ESC 3 value
    EXPECT_EQ(form->lists[0][0].target, 2);
    ASSERT_EQ(form->lists[1].size(), 2u);
    const auto& code = form->lists[1][0];
    EXPECT_EQ(code.source, FieldSource::header);
    EXPECT_EQ(code.offset, 11);
    EXPECT_EQ(code.length, 5);
    EXPECT_EQ(sheet.substr(code.target - 3, 3), "\xB3N ");  // after "│N " in code page 866
    EXPECT_EQ(sheet.substr(code.target, 7), "       ");
    EXPECT_EQ(form->lists[1][1].target, code.target + 5);  // the touching field
    EXPECT_EQ(form->lists[1][1].source, FieldSource::derived);
    EXPECT_EQ(form->sheet.back(), 0x0C);
}

TEST(TextFormCompiler, DataOnlyFormKeepsBlanksAndLineEnds) {
    std::string error;
    auto form = compile_text_form(kDrawing, kMap, FormStyle::data_only, &error);
    ASSERT_TRUE(form) << error;
    const std::string sheet(form->sheet.begin(), form->sheet.end());
    EXPECT_EQ(sheet, std::string("\x1BJ\0\r\n          \r\n\x0C", 18));
    EXPECT_TRUE(form->lists[0].empty());
}

TEST(TextFormCompiler, MapAndDrawingMustAgree) {
    const struct {
        std::string_view map, reason;
    } cases[] = {
        {"1 | H11:5\n", "fields"},             // one field too few
        {"1 | H11:4\n1 | sheet:2\n", "says"},  // a width that differs from the drawing
        {"1 | Q11:5\n1 | sheet:2\n", "unknown source"},
        {"1 | H11:5\n1 | sheet:3\n", "unknown source"},  // wider than the derived text
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(compile_text_form(kDrawing, c.map, FormStyle::printed, &error)) << c.map;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(compile_text_form("{XY}\n", "", FormStyle::printed, &error));
    EXPECT_NE(error.find("unknown marker"), std::string::npos);
}

TEST(TextFormCompiler, ShippedDrawingsCompile) {
    for (auto [sheet, main] : {std::pair{"td1", true}, std::pair{"md2", true},
                               std::pair{"td2", false}, std::pair{"md3", false}}) {
        std::string drawing, map, error;
        for (auto [name, into] :
             {std::pair{std::string(sheet) + ".txt", &drawing},
              std::pair{std::string(main ? "main" : "additional") + ".map.txt", &map}}) {
            std::ifstream in(std::string(GTD_SOURCE_DIR "/data/forms/") + name);
            *into = std::string(std::istreambuf_iterator<char>(in), {});
        }
        for (auto style : {FormStyle::printed, FormStyle::data_only, FormStyle::laser})
            EXPECT_TRUE(compile_text_form(drawing, map, style, &error)) << sheet << ": " << error;
        if (sheet[0] != 'm') continue;  // the graphic pages draw the Ukrainian form
        auto page = compile_page_description(drawing, map, &error);
        ASSERT_TRUE(page) << sheet << ": " << error;
        EXPECT_EQ(page->data.size(), (main ? 196u : 230u) + output::kFormDataItems) << sheet;
        EXPECT_GT(page->lines.size(), 40u);
        EXPECT_GT(page->labels.size(), 50u);
    }
}

}  // namespace
}  // namespace gtd::mkroot
