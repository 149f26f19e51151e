/*
 * Checks how drawings and field maps are compiled into printable forms, first on a three-line
 * sample and then on the shipped data. A drawing gives the text, the markers and the runs of field
 * characters; a map names the source that fills each run, and compile_text_form joins the two into
 * sheet bytes and lists of places to fill. The field map tests rebuild by hand the sources that a
 * list has to hold and compare them with the map files. Both sides are sorted first, so these
 * tests check what a list contains and not its order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "mkroot/graphic_pages_data.hpp"
#include "mkroot/text_forms_data.hpp"

namespace gtd::mkroot {
namespace {

using output::FieldSource;

// The runs of @ and # are two fields that touch. The change of character is what parts them, five
// columns and then two, with no blank between.
constexpr std::string_view kDrawing =
    "{LS}{E}TITLE{F}\n"
    "│N @@@@@##│\n"
    "{FF}\n";
// One line for each field, in the order of the drawing: the list it belongs to, then its source
// and width. H11:5 takes five bytes from offset 11 of the header for the @ run, and sheet:2 puts
// derived text into the two #.
constexpr std::string_view kMap =
    "1 | H11:5\n"
    "1 | sheet:2\n";

TEST(TextFormCompiler, FieldsAndCommandsOfAPrintedForm) {
    auto form = compile_text_form(kDrawing, kMap, FormStyle::printed);
    ASSERT_TRUE(form.ok()) << form.error.text();
    const std::string sheet(form.value.sheet.begin(), form.value.sheet.end());
    // The five bytes are ESC 3, a blank that holds the place of its value, and ESC E. The literal
    // is split because a hex escape swallows the hex digits after it, and both 3 and E are hex
    // digits.
    EXPECT_EQ(sheet.substr(0, 5),
              "\x1B"
              "3 \x1B"
              "E");
    ASSERT_EQ(form.value.lists.size(), 2u);
    ASSERT_EQ(form.value.lists[0].size(), 1u);  // the ESC 3 value
    EXPECT_EQ(form.value.lists[0][0].target, 2);
    ASSERT_EQ(form.value.lists[1].size(), 2u);
    const auto& code = form.value.lists[1][0];
    EXPECT_EQ(code.source, FieldSource::header);
    EXPECT_EQ(code.offset, 11);
    EXPECT_EQ(code.length, 5);
    // A target counts bytes of the encoded sheet, not of the UTF-8 drawing: the frame side takes
    // three bytes there and one here. The field therefore begins three bytes after its line does.
    EXPECT_EQ(sheet.substr(code.target - 3, 3), "\xB3N ");  // after "│N " in code page 866
    EXPECT_EQ(sheet.substr(code.target, 7), "       ");
    EXPECT_EQ(form.value.lists[1][1].target, code.target + 5);  // the touching field
    EXPECT_EQ(form.value.lists[1][1].source, FieldSource::derived);
    EXPECT_EQ(form.value.sheet.back(), 0x0C);
}

TEST(TextFormCompiler, DataOnlyFormKeepsBlanksAndLineEnds) {
    auto form = compile_text_form(kDrawing, kMap, FormStyle::data_only);
    ASSERT_TRUE(form.ok()) << form.error.text();
    const std::string sheet(form.value.sheet.begin(), form.value.sheet.end());
    // The length is passed because the string holds a zero byte and would end there without it.
    // The 18 bytes are 3 for ESC J 0, 2 for a line end, 10 blanks, 2 for a line end and the form
    // feed. The ten blanks stand for the left side, N, a blank and the seven field columns; the
    // right side leaves no blank behind.
    EXPECT_EQ(sheet, std::string("\x1BJ\0\r\n          \r\n\x0C", 18));
    EXPECT_TRUE(form.value.lists[0].empty());
}

TEST(TextFormCompiler, MapAndDrawingMustAgree) {
    // The reason is a part of the error text, so a case passes only when the expected check
    // refuses it. In the last case the width 3 also differs from the two # of the drawing, yet the
    // source is refused first.
    const struct {
        std::string_view map, reason;
    } cases[] = {
        {"1 | H11:5\n", "fields"},             // one field too few
        {"1 | H11:4\n1 | sheet:2\n", "says"},  // a width that differs from the drawing
        {"1 | Q11:5\n1 | sheet:2\n", "unknown source"},
        {"1 | H11:5\n1 | sheet:3\n", "unknown source"},  // wider than the derived text
    };
    for (const auto& c : cases) {
        auto built = compile_text_form(kDrawing, c.map, FormStyle::printed);
        EXPECT_FALSE(built.ok()) << c.map;
        EXPECT_NE(built.error.text().find(c.reason), std::string::npos) << built.error.text();
    }
    // The drawing has no field and the map is empty, so the two agree and just the marker is left
    // to fail.
    auto built = compile_text_form("{XY}\n", "", FormStyle::printed);
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error.text().find("unknown marker"), std::string::npos);
}

TEST(TextFormCompiler, ShippedDrawingsCompile) {
    // The flag picks the map: td1 and md2 share main.map.txt, td2 and md3 share
    // additional.map.txt. A change to one map must therefore fit both of its drawings.
    for (auto [sheet, main] : {std::pair{"td1", true}, std::pair{"md2", true},
                               std::pair{"td2", false}, std::pair{"md3", false}}) {
        std::string drawing, map;
        for (auto [name, into] :
             {std::pair{std::string(sheet) + ".txt", &drawing},
              std::pair{std::string(main ? "main" : "additional") + ".map.txt", &map}}) {
            std::ifstream in(std::string(GTD_SOURCE_DIR "/data/forms/") + name);
            *into = std::string(std::istreambuf_iterator<char>(in), {});
        }
        for (auto style : {FormStyle::printed, FormStyle::data_only, FormStyle::laser}) {
            auto form = compile_text_form(drawing, map, style);
            EXPECT_TRUE(form.ok()) << sheet << ": " << form.error.text();
        }
        if (sheet[0] != 'm') continue;  // the graphic pages draw the Ukrainian form
        auto page = compile_page_description(drawing, map);
        ASSERT_TRUE(page.ok()) << sheet << ": " << page.error.text();
        // 196 is the size of the main sheet's list in the test further down. 230 is the sum of the
        // additional map's lists 0, 1, 2, 3, 4 and 6: 9 + 73 + 71 + 71 + 3 + 3. A field added to a
        // map changes these numbers.
        EXPECT_EQ(page.value.data.size(), (main ? 196u : 230u) + output::kFormDataItems) << sheet;
        EXPECT_GT(page.value.lines.size(), 40u);
        EXPECT_GT(page.value.labels.size(), 50u);
    }
}

}  // namespace
}  // namespace gtd::mkroot

namespace gtd::mkroot {
namespace {

using Sources = std::vector<std::string>;

// Spells a source as the maps do: H, 11 and 5 give H11:5.
void add(Sources& s, char record, int offset, int width) {
    s.push_back(std::string(1, record) + std::to_string(offset) + ":" + std::to_string(width));
}

// The goods fields every goods slot and the main sheet print: boxes 31-46 and 47's rows.
void add_goods(Sources& s) {
    // Seven fields of 40 bytes end to end, from 24 up to 304, where the next field begins.
    for (int i = 0; i < 7; ++i) add(s, 'G', 24 + 40 * i, 40);
    for (auto [o, w] : {std::pair{304, 30},
                        {334, 6},
                        {1073, 5},
                        {974, 2},
                        {0, 2},
                        {3, 2},
                        {6, 2},
                        {9, 3},
                        {360, 3},
                        {384, 10},
                        {394, 2},
                        {396, 2},
                        {398, 10},
                        {408, 7},
                        {415, 18},
                        {809, 12},
                        {949, 12},
                        {961, 12},
                        {1078, 8},
                        {1086, 8},
                        {1064, 9},
                        {1046, 3},
                        {1049, 12},
                        {1061, 3}})
        add(s, 'G', o, w);
    // Six rows of 3 + 33 + 8 = 44 bytes without gaps, at 433, 477 and so on up to 653.
    for (int i = 0; i < 6; ++i) {
        add(s, 'G', 433 + 44 * i, 3);
        add(s, 'G', 436 + 44 * i, 33);
        add(s, 'G', 469 + 44 * i, 8);
    }
    // Three rows of 42 bytes: the first ends at 861 + 2 = 863, which is where the second begins.
    for (int j = 0; j < 3; ++j)
        for (auto [o, w] : {std::pair{821, 4}, {825, 12}, {837, 9}, {846, 12}, {858, 3}, {861, 2}})
            add(s, 'G', o + 42 * j, w);
    // H2149:8 comes from the header although it is printed with the goods. With these three the
    // function adds 7 + 24 + 18 + 18 + 3 = 70 sources.
    s.insert(s.end(), {"weight:32", "box41:7", "H2149:8"});
}

Sources main_sheet_sources() {
    Sources s;
    for (auto [o, w] :
         {std::pair{2, 3}, {5, 1},     {6, 3},     {11, 8},    {19, 33},   {52, 33},   {85, 33},
          {118, 33},       {363, 3},   {374, 3},   {377, 6},   {367, 7},   {175, 8},   {183, 33},
          {216, 33},       {249, 33},  {282, 33},  {383, 8},   {391, 35},  {426, 35},  {461, 1},
          {462, 20},       {482, 9},   {495, 3},   {498, 3},   {1051, 12}, {517, 8},   {525, 30},
          {555, 30},       {585, 17},  {602, 8},   {623, 3},   {626, 16},  {645, 16},  {664, 3},
          {667, 16},       {686, 25},  {711, 3},   {742, 1},   {743, 2},   {745, 3},   {748, 12},
          {760, 8},        {768, 2},   {714, 25},  {739, 3},   {770, 3},   {822, 12},  {776, 8},
          {887, 2},        {890, 2},   {892, 2},   {907, 30},  {937, 30},  {967, 30},  {997, 5},
          {1002, 17},      {1026, 2},  {1028, 2},  {1030, 2},  {1082, 2},  {1084, 12}, {1096, 9},
          {1105, 12},      {1117, 3},  {1120, 2},  {2157, 2},  {2159, 12}, {2180, 12}, {2192, 3},
          {2195, 2},       {2197, 15}, {1562, 10}, {1581, 17}, {1598, 31}, {1629, 31}, {1898, 18},
          {1916, 26},      {1943, 26}, {1970, 26}, {2008, 8},  {2016, 24}, {2041, 24}, {2066, 24},
          {1997, 11},      {151, 16},  {167, 8},   {315, 16},  {331, 8},   {615, 8},   {1660, 24}})
        add(s, 'H', o, w);
    // Four blocks of 5 + 12 + 3 + 35 + 55 = 110 bytes and four of 5 + 12 + 8 = 25, each block
    // starting where the one before it ends.
    for (int k = 0; k < 4; ++k) {
        for (auto [o, w] : {std::pair{1122, 5}, {1127, 12}, {1139, 3}, {1142, 35}, {1177, 55}})
            add(s, 'H', o + 110 * k, w);
        for (auto [o, w] : {std::pair{1684, 5}, {1689, 12}, {1701, 8}}) add(s, 'H', o + 25 * k, w);
    }
    add_goods(s);
    s.insert(s.end(), {"sheet:2", "sheets:2", "crc:10"});
    return s;
}

// The map's sources of one list, sorted.
Sources map_list(const std::string& file, int list) {
    // A file that cannot be opened gives no lines, and the empty result then fails the caller's
    // comparison.
    std::ifstream in(std::string(GTD_SOURCE_DIR "/data/forms/") + file);
    Sources s;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // In "1 | H11:5" the bar is found at 1, the list number stands before it and the source
        // begins three characters later.
        const auto bar = line.find(" | ");
        if (std::stoi(line.substr(0, bar)) == list) s.push_back(line.substr(bar + 3));
    }
    std::sort(s.begin(), s.end());
    return s;
}

Sources sorted(Sources s) {
    std::sort(s.begin(), s.end());
    return s;
}

TEST(FieldMaps, MainSheetPrintsEverySourceOfItsBoxes) {
    const Sources wanted = sorted(main_sheet_sources());
    // Guards the handwritten list itself: 91 single header fields, 32 from the blocks, 70 for the
    // goods and 3 by name.
    EXPECT_EQ(wanted.size(), 196u);
    EXPECT_EQ(map_list("main.map.txt", 1), wanted);
}

TEST(FieldMaps, AdditionalSheetPrintsEverySourceOfItsSlots) {
    EXPECT_EQ(map_list("additional.map.txt", 0),
              sorted({"party0:8", "party1:33", "party2:33", "H2:3", "H5:1", "H6:3", "duty:2",
                      "H339:16", "H355:8"}));
    Sources slot;
    add_goods(slot);
    // the additional sheets print box 37 in one field, not in three
    slot.push_back("H1026:6");
    Sources first = slot;
    // The list of the first slot also carries the sheet numbers, which makes 73 sources against 71
    // in the other two.
    first.insert(first.end(), {"sheet:2", "sheets:2"});
    EXPECT_EQ(map_list("additional.map.txt", 1), sorted(first));
    EXPECT_EQ(map_list("additional.map.txt", 2), sorted(slot));
    EXPECT_EQ(map_list("additional.map.txt", 3), sorted(slot));
    EXPECT_EQ(map_list("additional.map.txt", 4), sorted({"total1:12", "total2:12", "total3:12"}));
    // A source printed three times has to stand in the map three times: the comparison is between
    // vectors, so repeats count.
    EXPECT_EQ(map_list("additional.map.txt", 6),
              sorted({"currency:3", "currency:3", "currency:3"}));
}

}  // namespace
}  // namespace gtd::mkroot
