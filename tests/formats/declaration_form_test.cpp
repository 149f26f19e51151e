// The three form screens: pictures and descriptor lists as the form editor and dat\graf.dat
// rely on them.
#include "formats/declaration_form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/text/cp866.hpp"

namespace gtd::formats {
namespace {

// Cuts out one row, counted from 0, and returns it as UTF-8. The cut is made before decoding
// because a CP866 picture has one byte per character, while a frame character takes three in
// UTF-8. The row must lie inside the picture, as subspan does not check it.
std::string picture_row(int screen, int row) {
    auto picture = formats::screen_picture(screen);
    return cp866::decode(picture.subspan(static_cast<std::size_t>(row * formats::kScreenColumns),
                                         formats::kScreenColumns));
}

// Whole rows are compared, so the blanks between the frame lines count as much as the letters: a
// box that moves by one column fails.
TEST(FormPictures, SampledRowsAreThePaperForm) {
    struct Case {
        int screen, row;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, "┌───────────────────────────────────┬───────────────────┬──────────────────────┐"},
        {1, 6, "├─Рег N   -    /             /  /  ─┼──────┬──────┴────────────────────────────┤"},
        {1, 23, "└────────────────────────────────────────┴─────────────────────────────────────┘"},
        {2, 1, "│31.                                          │32.Тов.    │33.Код   .  .  .    │"},
        {2, 20, "│тамож.┌┴Вид┬Основа начис┬─Ставка──┬─Сумма платежа──┬СП┼──────┴────────────────┤"},
        {2, 23, "└──────┤    │            │         │                │  ├───────────────────────┘"},
        {3, 1, "│47а.Таможенные процедуры                      │48.Отсрочка платежей           │"},
        {3, 22, "│                    -  -   │                    │ Декларация N                │"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture_row(c.screen, c.row), c.text)
            << "screen " << c.screen << " row " << c.row;
}

TEST(FormPictures, KeyLineIsBlankAndUnknownScreensAreBlank) {
    const std::string blank(formats::kScreenColumns, ' ');
    for (int screen = 1; screen <= formats::kScreenCount; ++screen)
        EXPECT_EQ(picture_row(screen, formats::kKeyLineRow), blank) << screen;
    // A screen number outside 1 to 3 gives blanks and no error, so a caller cannot tell from the
    // picture that the number was wrong.
    for (int screen : {0, 4, -1}) {
        auto picture = formats::screen_picture(screen);
        EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](auto b) { return b == ' '; }));
    }
}

TEST(FormPictures, StoredInTheOrderScreenOneThreeTwo) {
    auto data = formats::picture_data();
    // Indexed by the block in the data. Screen 3 is the second block and screen 2 the third, so
    // taking screen - 1 as the block would swap these two.
    const int stored_screen[] = {1, 3, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        auto picture = formats::screen_picture(stored_screen[k]);
        EXPECT_TRUE(
            std::equal(picture.begin(), picture.end(), data.begin() + k * formats::kPictureSize))
            << "block " << k;
    }
}

// The tests below pick descriptors by index, so a field added or removed in the middle of a list
// shifts them as well. Index 78 on screen 3, for example, is the last of its 79.
TEST(FormFields, ListLengths) {
    EXPECT_EQ(formats::screen_fields(1).size(), 66u);
    EXPECT_EQ(formats::screen_fields(2).size(), 87u);
    EXPECT_EQ(formats::screen_fields(3).size(), 79u);
    EXPECT_TRUE(formats::screen_fields(0).empty());
    EXPECT_TRUE(formats::screen_fields(4).empty());
}

// Inside the record's boxes (the CRC stays out), of some size.
TEST(FormFields, EveryFieldFitsItsRecord) {
    for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
        // Counts from 1 for the message, so field 5 in a failure is index 4 in the list.
        int n = 0;
        for (const auto& f : formats::screen_fields(screen)) {
            ++n;
            SCOPED_TRACE("screen " + std::to_string(screen) + " field " + std::to_string(n));
            ASSERT_GT(f.width, 0);
            ASSERT_GT(f.lines, 0);
            auto record_size = f.record == formats::RecordKind::header ? formats::kHeaderSize
                                                                       : formats::kGoodsItemSize;
            // The CRC takes the last four bytes of either record, so fields must end by 2212 in
            // the header and by 1094 in a goods item. A field reaching further would let typed
            // text overwrite the checksum.
            EXPECT_LE(f.end(), record_size - 4);
        }
    }
}

TEST(FormFields, SampledDescriptorsCarryEveryColumn) {
    const auto& box7 = formats::screen_fields(1)[4];
    EXPECT_EQ(box7.record, formats::RecordKind::header);
    EXPECT_EQ(box7.offset, formats::kHeader.box7_code.offset);
    EXPECT_TRUE(box7.digits_only);
    EXPECT_EQ(box7.builtin_mark, formats::field_mark::editable);
    EXPECT_EQ(box7.lookup, formats::LookupKind::dictionary);
    EXPECT_EQ(box7.lookup_file, "dat\\duane.dat");
    EXPECT_EQ(box7.copy_list, formats::CopyList::box7_office);

    const auto& box31 = formats::screen_fields(2)[1];
    EXPECT_EQ(box31.record, formats::RecordKind::goods_item);
    EXPECT_EQ(box31.lines, 7);
    EXPECT_EQ(box31.width, 40);

    const auto& box33 = formats::screen_fields(2)[0];
    EXPECT_EQ(box33.lookup, formats::LookupKind::code_selection);

    // box 44 line 3 offers the remembered lines of line 3; line 8 has no chooser
    const auto& line3 = formats::screen_fields(2)[29];
    EXPECT_EQ(line3.offset, formats::box44_line(3).text.offset);
    EXPECT_EQ(line3.lookup, formats::LookupKind::document_chooser);
    EXPECT_EQ(line3.lookup_file, "dat\\oldoc3.dat");
    EXPECT_EQ(formats::screen_fields(2)[49].lookup, formats::LookupKind::none);

    const auto& number = formats::screen_fields(3)[78];
    EXPECT_EQ(number.offset, formats::kHeader.declaration_number.offset);
    // Wider than the 5-byte number in the record: from 1997 the 11 columns reach 2008, where the
    // date of box 54 begins.
    EXPECT_EQ(number.width, 11);
    EXPECT_EQ(number.builtin_mark, formats::field_mark::computed);
}

TEST(FormFields, PartnerBoxesFollowTheClass) {
    const auto& box2 = formats::screen_fields(1)[5];
    const auto& box8 = formats::screen_fields(1)[13];
    EXPECT_EQ(box2.lookup, formats::LookupKind::dictionary);
    // No file is named here because it depends on the class. partner_dictionary finds it from the
    // copy list and the class: class 5 gives box 2 the imp file and box 8 the exp file, and class
    // 6 swaps them.
    EXPECT_TRUE(box2.lookup_file.empty());
    EXPECT_EQ(formats::partner_dictionary(box2.copy_list, 5), "dat\\imp.dat");
    EXPECT_EQ(formats::partner_dictionary(box8.copy_list, 5), "dat\\exp.dat");
    EXPECT_EQ(formats::partner_dictionary(box2.copy_list, 6), "dat\\exp.dat");
    EXPECT_EQ(formats::partner_dictionary(box8.copy_list, 6), "dat\\imp.dat");
    // A copy list that belongs to no partner box gives an empty name.
    EXPECT_EQ(formats::partner_dictionary(formats::CopyList::box11_country, 1), "");
}

TEST(FormFields, FieldTextIsTheRecordRun) {
    formats::HeaderRecord header{};
    formats::GoodsItemRecord goods{};
    const auto& box31 = formats::screen_fields(2)[1];
    auto text = field_text(box31, header, goods);
    // The addresses are compared, not the contents: the result is a view into the caller's record,
    // so it must not outlive that record.
    EXPECT_EQ(text.data(), goods.data() + formats::kGoodsItem.box31_description.offset);
    // Seven lines of 40 columns lie one after another, and the view covers all 280 bytes, not just
    // the first line.
    EXPECT_EQ(text.size(), 280u);
    const auto& box_a = formats::screen_fields(1)[3];
    // Both records are passed each time and the descriptor picks the one to use; box A lies in the
    // header.
    EXPECT_EQ(field_text(box_a, header, goods).data(),
              header.data() + formats::kHeader.box_a.offset);
}

}  // namespace
}  // namespace gtd::formats
