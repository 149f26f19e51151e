// The commodity code in the editor: code selection cancelled or chosen on F2 in box 33 (with a
// stand-in code selection on the scripted host), and box 31 feeding the goods archive.
#include "programs/declar/code_selection.hpp"

#include <gtest/gtest.h>

#include "editor_fixture.hpp"
#include "formats/bytes.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/goods_archive.hpp"
#include "formats/selection_block.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
namespace sel = formats::selection;

struct CodeSelectionTest : testing::Test {
    void SetUp() override {
        prepare(session, root);
        form.screen = 2;
        put_field(item(), kGoodsItem.duty_full_percent, cp("  99.0"));
    }
    GoodsItemRecord& item() { return session.declaration.work_item; }
    // A code selection that answers with this status, code and description line.
    void answer_with(std::uint16_t status) {
        root.host.register_program("dat\\_tarsel.exe", [status](Host& host) {
            auto block = host.exchange();
            const std::uint16_t segment = formats::get_u16(block, sel::kDescriptionSegment.offset);
            std::fill_n(block.begin() + sel::kDutyArea.offset, sel::kDutyArea.width, ' ');
            // duty per cent preferential and full, in ECU preferential and full, the ECU unit
            std::copy_n("   5.0   10.0 0.3    0.6    166", 31,
                        block.begin() + sel::kDutyArea.offset);
            std::copy_n("847130000", 9, block.begin() + sel::kChosenCode.offset);
            formats::put_u16(block, sel::kStatus.offset, status);
            auto text = host.dos().arena.bytes(FarPtr{segment, 0}, sel::kDescriptionSize);
            std::fill(text.begin(), text.end(), ' ');
            std::copy_n("Notebooks", 9, text.begin());
            return 0;
        });
    }
    std::size_t archived() { return root.file("dat\\old.dat").size() / goods_archive::kRecordSize; }
    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

TEST_F(CodeSelectionTest, ACancelLeavesTheItemAsItWas) {
    answer_with(sel::kCancelled);
    const GoodsItemRecord before = item();
    editor::select_commodity_code(form);
    EXPECT_EQ(item(), before);
    ASSERT_EQ(root.host.programs_run.size(), 1u);
}

TEST_F(CodeSelectionTest, AChosenCodeBringsRatesFlagsCodeAndDescription) {
    answer_with(sel::kChosen);
    editor::select_commodity_code(form);
    EXPECT_EQ(field_text(item(), kGoodsItem.box33_code), cp("84.71.30.000"));
    EXPECT_EQ(field_text(item(), kGoodsItem.box33_code_loaded), cp("84.71.30.000"));
    EXPECT_EQ(field_text(item(), kGoodsItem.duty_full_percent), cp("  10.0 "));
    EXPECT_EQ(item()[kGoodsItem.item_flags.offset] & 1, 1);  // a duty in ECU
    EXPECT_EQ(item()[kGoodsItem.unit_flags.offset] & 1, 1);  // per kilogram
    EXPECT_EQ(field_text(item(), kGoodsItem.box31_description).size(), 280u);
    EXPECT_EQ(Bytes(item().begin() + kGoodsItem.box31_description.offset,
                    item().begin() + kGoodsItem.box31_description.offset + 9),
              cp("Notebooks"));
}

TEST_F(CodeSelectionTest, Box31FeedsTheArchiveOncePerRecordWhileBox4IsFilled) {
    put_field(item(), kGoodsItem.box33_code, cp("84.71.30.000"));
    put_field(item(), kGoodsItem.box33_code_loaded, cp("84.71.30.000"));
    put_field(item(), kGoodsItem.box31_description, cp("Ноутбуки"));
    editor::description_left(form);
    EXPECT_EQ(archived(), 0u);  // box 4 empty: nothing archived

    put_field(session.declaration.header, kHeader.box4_specifications, cp("2"));
    editor::description_left(form);
    editor::description_left(form);
    EXPECT_EQ(archived(), 1u);

    // A code changed since it was loaded blanks the description: nothing more is archived.
    put_field(item(), kGoodsItem.box33_code, cp("84.71.41.000"));
    editor::description_left(form);
    EXPECT_TRUE(field_is_blank(item(), kGoodsItem.box31_description));
    EXPECT_EQ(archived(), 1u);
}

// An archive that is there but does not open is reported and keeps its records; it is not
// created anew in its place.
TEST_F(CodeSelectionTest, AnArchiveThatDoesNotOpenIsReportedAndKept) {
    put_field(session.declaration.header, kHeader.box4_specifications, cp("2"));
    put_field(item(), kGoodsItem.box33_code, cp("84.71.30.000"));
    put_field(item(), kGoodsItem.box33_code_loaded, cp("84.71.30.000"));
    put_field(item(), kGoodsItem.box31_description, cp("Ноутбуки"));
    editor::description_left(form);
    const Bytes stored = root.file("dat\\old.dat");
    ASSERT_EQ(stored.size(), goods_archive::kRecordSize);

    root.host.dos().files.fail_opens("dat\\old.dat");
    put_field(item(), kGoodsItem.box31_description, cp("Принтеры"));
    editor::description_left(form);
    EXPECT_EQ(root.file("dat\\old.dat"), stored);
    ASSERT_FALSE(root.host.messages.empty());
    EXPECT_EQ(root.host.messages.back(), cp(" Ошибка чтения файла dat\\old.dat "));
}

}  // namespace
}  // namespace gtd::test
