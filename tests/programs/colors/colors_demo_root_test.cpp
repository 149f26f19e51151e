/*
 * Checks how the window-element captions are compiled and how colors shows them. The first two
 * tests pass text from source_with to compile_window_elements and look at the 32-byte records or
 * at the refusal. The last one builds a demo root on disk, starts colors_main on it and reads
 * captions and colours back from the fake host's screen.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "colors_fixture.hpp"
#include "mkroot/demo_root.hpp"
#include "mkroot/window_elements.hpp"
#include "programs/colors/colors.hpp"
#include "support/temp_root.hpp"

namespace gtd::tools::test_colors {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

const fs::path kData = fs::path(GTD_SOURCE_DIR) / "data";

// Every index 00-2A once with a short caption; line_5 stands in for index 05's line.
std::string source_with(const std::string& line_5) {
    std::string source = "# comment\n\n";
    for (int i = 0; i < 43; ++i) {
        char index[3];
        std::snprintf(index, sizeof index, "%02X", i);
        // The replacement goes in as it is, so it has to bring its own newline; an empty string
        // leaves index 05 out.
        source += i == 5 ? line_5 : std::string(index) + " | Элемент\n";
    }
    return source;
}

TEST(WindowElements, RecordsHoldTheCaptionThenTheElementNumber) {
    auto records =
        mkroot::compile_window_elements(source_with("05 | Двадцать пять символов ров\n"));
    ASSERT_FALSE(records.ok());  // 26 characters
    EXPECT_NE(records.error.text().find("line 8"), std::string::npos) << records.error.text();

    records = mkroot::compile_window_elements(source_with("05 | Двадцать пять символов ро\n"));
    ASSERT_TRUE(records.ok()) << records.error.text();
    ASSERT_EQ(records.value.size(), 43u * 32);
    auto record = [&](int k) {
        return Bytes(records.value.begin() + k * 32, records.value.begin() + k * 32 + 32);
    };
    // The caption is padded to 25 bytes and the number, counted from one, fills the rest up to 32:
    // index 05 gives 6, index 42 gives 43.
    Bytes expected = bytes("Двадцать пять символов ро6      "_cp);
    EXPECT_EQ(record(5), expected);
    expected = bytes("Элемент                  43     "_cp);
    EXPECT_EQ(record(42), expected);
}

TEST(WindowElements, RefusesMalformedSources) {
    const std::string malformed[] = {
        "05 Окно\n",             // no separator
        "2B | Окно\n",           // beyond the last element, and 05 missing
        "04 | Окно\n",           // 04 twice, 05 missing
        "",                      // 05 missing
        "5 | Окно\n",            // one digit
        "05 | Окно | лишнее\n",  // a third part
        "05 | Окно ☃\n",         // not in code page 866
    };
    for (const std::string& line : malformed) {
        auto built = mkroot::compile_window_elements(source_with(line));
        EXPECT_FALSE(built.ok()) << line;
        EXPECT_FALSE(built.error.text().empty()) << line;
    }
}

TEST(WindowElements, TheDemoRootListsEveryElementInItsColour) {
    test::TempRoot scratch;
    const fs::path root = scratch.path() / "root";
    auto built = mkroot::build_demo_root(root, kData, {});
    ASSERT_TRUE(built.ok()) << built.error.text();

    ColorsHost host(root);
    host.job(kWindowColoursJob);
    host.queue_keys({key::PgDn, key::PgDn, key::PgDn, key::PgDn, key::PgDn});
    // Running out of keys throws before the program closes its window, so the last page is still
    // there to be read.
    EXPECT_THROW(colors_main(host), test::ScriptEnded);
    // The last page: elements 34-43, the current one (43) on the window's last row.
    EXPECT_EQ(host.row_text(16, 23, 25), bytes("Поле курса валюты        "_cp));
    EXPECT_EQ(host.row_text(16, 49, 5), Bytes({'0', '1', '/', '1', '0'}));  // 1Ah
    EXPECT_EQ(host.attribute(49, 16), 0x1A);
    EXPECT_EQ(host.row_text(7, 23, 25), bytes("Текущая строка списка    "_cp));
}

}  // namespace
}  // namespace gtd::tools::test_colors
