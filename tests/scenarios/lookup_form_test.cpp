// Dictionary lookups in the form of a new declaration through the gtd binary: a typed country
// code, the fee kinds of box 47а, the empty box 44 archive, and a box B account learnt.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "formats/declaration_form.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"
#include "programs/declar/account_learning.hpp"
#include "programs/declar/document_chooser.hpp"
#include "programs/declar/form_fields.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using LookupForm = Scenario;
using formats::CopyList;

// "click C R" on the first field of the screen with the copy list.
std::string click_on(int screen, formats::CopyList list) {
    for (const auto& f : editor::form_fields(screen))
        if (f.copy_list == list)
            return "click " + std::to_string(f.column) + " " + std::to_string(f.row) + " ";
    ADD_FAILURE() << "no field with that copy list";
    return {};
}

// The leave-without-saving ending of the form.
constexpr std::string_view kLeave = " Esc \"н\"";

TEST_F(LookupForm, ATypedCountryCodeFillsTheNameWhenBox15IsLeft) {
    // Enter takes the first declaration type; the code is typed over and the field left.
    auto played = play("Enter " + click_on(1, formats::CopyList::box15_country) +
                           "\"804\" Tab screen" + std::string(kLeave),
                       {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_NE(played.dumps[0].row(15).find("804 Украина"), std::string::npos)
        << played.dumps[0].text();
}

TEST_F(LookupForm, Box47aOffersOnlyTheFeeKindsOfTheDeclarationType) {
    // The first type is "ИМ  0 40": the demo fees have two kinds for it.
    auto played = play("Enter Ctrl-PgDn " + click_on(3, formats::CopyList::box47a_kind) +
                           "F2 screen Down Enter screen" + std::string(kLeave),
                       {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 2u);
    const auto& chooser = played.dumps[0];
    int offered = 0;
    for (const auto& line : chooser.lines) {
        if (line.find("ИМ  0 40 │") != std::string::npos) ++offered;
        EXPECT_EQ(line.find("ЭК  "), std::string::npos) << chooser.text();
        EXPECT_EQ(line.find("ИМ  1 40"), std::string::npos) << chooser.text();
    }
    EXPECT_EQ(offered, 2) << chooser.text();
    // The second kind chosen.
    EXPECT_TRUE(played.dumps[1].row(4).starts_with("│14 ")) << played.dumps[1].text();
}

TEST_F(LookupForm, Box44Line3WithoutRememberedLinesShowsTheEmptyArchive) {
    std::string line3;
    for (const auto& f : editor::form_fields(2))
        if (f.lookup_file == "dat\\oldoc3.dat")
            line3 = "click " + std::to_string(f.column) + " " + std::to_string(f.row) + " ";
    ASSERT_FALSE(line3.empty());
    // The first click makes the line current, the second acts as F2.
    auto played =
        play("Enter PgDn " + line3 + line3 + "screen Enter" + std::string(kLeave), {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps[0].contains(cp866::decode(editor::kEmptyArchive)))
        << played.dumps[0].text();
}

TEST_F(LookupForm, ANewBoxBAccountIsLearntOnceWhenScreen3IsLeftTwice) {
    const std::string account = "Тестовый р/с 260099";
    auto accounts = [&] {
        std::ifstream in(root() / "dat" / "nalins.dat", std::ios::binary);
        const auto plain =
            formats::descrambled(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
        auto header = formats::parse_dictionary_header(
            std::span(plain).first(std::min(plain.size(), formats::kDictionaryHeaderMax)));
        EXPECT_TRUE(header);
        std::vector<std::string> texts;
        if (header)
            for (const auto& r : formats::live_records(*header, plain))
                texts.push_back(cp866::decode(formats::field_text(*header, r.bytes, 2)));
        return texts;
    };
    const auto before = accounts();
    auto played = play("Enter Ctrl-PgDn " + click_on(3, formats::CopyList::box_b_line1_account) +
                           "\"" + account + "\" Tab PgUp PgDn PgUp" + std::string(kLeave),
                       {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    const auto after = accounts();
    ASSERT_EQ(after.size(), before.size() + 1) << played.final_screen().text();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [&](const std::string& t) { return t.starts_with(account); }),
              1);
}

}  // namespace
}  // namespace gtd::test
