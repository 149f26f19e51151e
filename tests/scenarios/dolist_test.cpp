// The declaration list run on its own from the command line (start mode 0 with an empty request:
// one declaration is chosen from doc), on declarations written into the demo root.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures/declaration_list.hpp"
#include "formats/declaration_file.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

class DeclarationList : public Scenario {
  protected:
    // doc holds declarations 1..count and nothing else.
    void declarations(int count) {
        for (const auto& entry : fs::directory_iterator(root() / "doc"))
            if (entry.path().extension() == ".imd") fs::remove(entry.path());
        dolist::write_types(root());
        dolist::write_declarations(root(), count);
    }
    Played list(std::string_view keys) { return play(keys, {"_dolist", "0"}); }

    std::vector<std::uint8_t> printed() {
        std::ifstream in(root() / "host" / "printer.prn", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

int row_starting(const Dump& screen, std::string_view text) {
    for (int r = 0; r < 25; ++r)
        if (screen.row(r).starts_with(text)) return r;
    return -1;
}

// The window has exactly as many table rows as declarations, up to twelve, and stays centred.
TEST_F(DeclarationList, WindowShrinksAndStaysCentred) {
    for (int count = 1; count <= 13; ++count) {
        SCOPED_TRACE("declarations: " + std::to_string(count));
        declarations(count);
        auto played = list("");
        EXPECT_EQ(played.status, 124) << played.err;
        const Dump& screen = played.final_screen();
        const int top = row_starting(screen, "  ╔"), bottom = row_starting(screen, "  ╚");
        const int rows = std::min(count, 12);
        ASSERT_GE(top, 0) << screen.text();
        EXPECT_EQ(bottom - top + 1, rows + 9) << screen.text();
        EXPECT_EQ(top, (25 - (rows + 9)) / 2) << screen.text();
        EXPECT_TRUE(screen.row(top + 3).starts_with("  ║00001│15/01/26│Отправитель 1 "));
        EXPECT_TRUE(
            screen.row(top + 2 + rows).starts_with("  ║" + dolist::number_text(rows) + "│"));
        EXPECT_TRUE(screen.row(top + 3 + rows).starts_with("  ╟")) << screen.text();
    }
}

TEST_F(DeclarationList, PageDownNeedsMoreThanTwelve) {
    declarations(12);
    auto twelve = list("PgDn");
    EXPECT_TRUE(twelve.final_screen().row(5).starts_with("  ║00001│"))
        << twelve.final_screen().text();

    declarations(13);
    auto thirteen = list("PgDn");
    const Dump& screen = thirteen.final_screen();
    EXPECT_TRUE(screen.row(5).starts_with("  ║00002│")) << screen.text();
    EXPECT_TRUE(screen.row(16).starts_with("  ║00013│")) << screen.text();
}

// A declaration of the header alone (no goods items) is listed with its data; opening it is
// refused by the loader with its message.
TEST_F(DeclarationList, AHeaderOnlyDeclarationIsListedWithItsData) {
    fs::resize_file(root() / "doc" / "00002.imd", formats::declaration_file_size(0));
    auto played = play("screen Down Enter", {"declar", "0"});
    ASSERT_GE(played.dumps.size(), 2u) << played.err;
    const Dump& listed = played.dumps[0];
    const int row = row_starting(listed, "  ║00002│");
    ASSERT_GE(row, 0) << listed.text();
    EXPECT_TRUE(listed.row(row).starts_with("  ║00002│14/03/96│ДЕМО: ООО \"Образец-Импэкс\""))
        << listed.text();
    EXPECT_FALSE(listed.contains("файл поврежден")) << listed.text();
    EXPECT_TRUE(played.final_screen().contains("Ошибка чтения декларации с диска"))
        << played.final_screen().text();
}

// Mode 0: Space changes nothing, Enter (or a click on the current row) ends the list.
TEST_F(DeclarationList, ModeZeroSpaceAndEnter) {
    declarations(3);
    auto played = list("Down screen Space screen attrs Enter");
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 3u);
    EXPECT_EQ(played.dumps[0].text(), played.dumps[1].text());
    // rows 9..11: the cursor stayed on 2, nothing marked (1Fh rows, F0h cursor)
    const auto& attrs = played.dumps[2];
    EXPECT_EQ(attrs.row(9).substr(6, 2), "1F");
    EXPECT_EQ(attrs.row(10).substr(6, 2), "F0");

    auto clicked = list("Down click 40 10");
    EXPECT_EQ(clicked.status, 0) << clicked.err;
    auto moved = list("click 40 11");
    EXPECT_EQ(moved.status, 124) << "a click on another row only moves the cursor";
}

// A type whose description lacks field 63: blank in the panel, nothing in the report line.
TEST_F(DeclarationList, TypeWithoutInvoiceFieldInPanelAndReport) {
    declarations(1);
    dolist::write_declaration(root(), 2, dolist::kNoInvoiceType);
    fs::remove(root() / "host" / "printer.prn");
    auto played = list("Down screen F9 Left Left screen Esc");
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 2u);
    // frame 2,7 .. 77,17: the panel's first row is 13
    EXPECT_TRUE(played.dumps[0].row(13).starts_with("  ║Тип декл ИМ .4.0                840│"))
        << played.dumps[0].text();
    EXPECT_EQ(played.dumps[1].text(), played.dumps[0].text()) << "the list comes back as it was";

    auto expected = dolist::report_start();
    dolist::append(expected, dolist::report_line(1, true));
    dolist::append(expected, dolist::report_line(2, false));
    dolist::append(expected, dolist::kReportEnd);
    EXPECT_EQ(printed(), expected);
}

TEST_F(DeclarationList, NoDeclarationsShowTheMessage) {
    declarations(0);
    auto played = list("screen Enter");
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps[0].contains(" На диске нет ни одного документа "))
        << played.dumps[0].text();
}

}  // namespace
}  // namespace gtd::test
