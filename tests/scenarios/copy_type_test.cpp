// Demo declaration 1 through the gtd binary: copied and saved it becomes a new file under the
// counter's number and stays as it was itself; given another type it is saved into its own file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

struct CopyDeclaration : Scenario {
    std::vector<std::uint8_t> read(const std::filesystem::path& relative) {
        std::ifstream in(root() / relative, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::string counter() {
        const auto bytes = read("cnf/number.cnf");
        return std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 5));
    }
    template <std::size_t N>
    static std::string text(const std::array<std::uint8_t, N>& record, formats::Field<N> f) {
        auto bytes = formats::field_bytes(record, f);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(CopyDeclaration, SampleOneCopiedAndSavedIsDeclarationFour) {
    const auto original = read("doc/00001.imd");
    const auto from = formats::decode_declaration(original);
    ASSERT_TRUE(from);
    ASSERT_EQ(counter(), "00004");

    // Enter takes the first declaration of the list; Esc and "д" save the copy.
    auto played = play("Enter Esc \"д\"", {"--date", "2026-03-20", "declar", "3"});
    ASSERT_EQ(played.status, 0) << played.err;

    EXPECT_EQ(read("doc/00001.imd"), original);
    EXPECT_EQ(counter(), "00005");
    auto copy = formats::decode_declaration(read("doc/00004.imd"));
    ASSERT_TRUE(copy) << played.final_screen().text();
    EXPECT_TRUE(formats::records_sealed(copy->header, copy->items));
    using formats::kHeader;
    EXPECT_EQ(text(copy->header, kHeader.declaration_number), "00004");
    EXPECT_EQ(text(copy->header, kHeader.box54_date), "20/03/26");
    for (auto f : {kHeader.box1_part1, kHeader.box2_name.line(1), kHeader.box8_name.line(1)})
        EXPECT_EQ(text(copy->header, f), text(from->header, f));
    ASSERT_EQ(copy->items.size(), from->items.size());
    for (std::size_t k = 0; k < copy->items.size(); ++k) {
        SCOPED_TRACE(k + 1);
        using formats::kGoodsItem;
        EXPECT_NE(text(from->items[k], kGoodsItem.box44_documents), std::string(352, ' '));
        EXPECT_EQ(text(copy->items[k], kGoodsItem.box44_documents), std::string(352, ' '));
        EXPECT_EQ(text(copy->items[k], kGoodsItem.box33_code),
                  text(from->items[k], kGoodsItem.box33_code));
    }
}

TEST_F(CopyDeclaration, SampleOneGivenTheTransitTypeIsSavedIntoItsOwnFile) {
    // The first declaration, then the ninth type of the list, "ТР  0 80"; then saved.
    auto played = play("Enter Down Down Down Down Down Down Down Down Enter Esc \"д\"",
                       {"--date", "2026-03-20", "declar", "5"});
    ASSERT_EQ(played.status, 0) << played.err;

    EXPECT_EQ(counter(), "00004");
    EXPECT_FALSE(std::filesystem::exists(root() / "doc" / "00004.imd"));
    auto changed = formats::decode_declaration(read("doc/00001.imd"));
    ASSERT_TRUE(changed) << played.final_screen().text();
    EXPECT_TRUE(formats::records_sealed(changed->header, changed->items));
    using formats::kHeader;
    EXPECT_EQ(text(changed->header, kHeader.box1_part1) +
                  text(changed->header, kHeader.box1_part2) +
                  text(changed->header, kHeader.box1_part3),
              "\x92\x90 080 ");  // "ТР " in code page 866
    EXPECT_EQ(text(changed->header, kHeader.declaration_number), "00001");
    EXPECT_EQ(text(changed->header, kHeader.box54_date), "20/03/26");
}

}  // namespace
}  // namespace gtd::test
