// The three form screens: pictures and descriptor lists as the form editor and dat\graf.dat
// rely on them.
#include "editor/form_screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/text/cp866.hpp"

namespace gtd::editor {
namespace {

// Decoding from code page 866 lets the row be compared with literals written in the source. The
// row counts from 0 and must lie inside the picture, as subspan does not check its bounds.
std::string picture_row(int screen, int row) {
    auto picture = screen_picture(screen);
    return cp866::decode(
        picture.subspan(static_cast<std::size_t>(row * kScreenColumns), kScreenColumns));
}

TEST(FormPictures, SampledRowsAreThePaperForm) {
    struct Case {
        int screen, row;
        const char* text;
    };
    // The samples take in both outer edges, label rows and joints between boxes, so a picture
    // shifted by one column or swapped with another screen's would not match.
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
    const std::string blank(kScreenColumns, ' ');
    // The form writes its key labels on this row, so the picture must leave it empty.
    for (int screen = 1; screen <= kScreenCount; ++screen)
        EXPECT_EQ(picture_row(screen, kKeyLineRow), blank) << screen;
    // A number just below the range, one just above it and a negative one give blanks and not an
    // error.
    for (int screen : {0, 4, -1}) {
        auto picture = screen_picture(screen);
        EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](auto b) { return b == ' '; }));
    }
}

TEST(FormPictures, StoredInTheOrderScreenOneThreeTwo) {
    auto data = picture_data();
    // Position k holds the screen whose picture is block k. Screen 2 is therefore the last block,
    // starting at 2 * kPictureSize, and screen 3 lies between the other two.
    const int stored_screen[] = {1, 3, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        auto picture = screen_picture(stored_screen[k]);
        EXPECT_TRUE(std::equal(picture.begin(), picture.end(), data.begin() + k * kPictureSize))
            << "block " << k;
    }
}

// Marks are stored by position in these lists, so a field added or removed shifts the marks of
// those behind it. The tests here address fields by position too: index 78 is the last of screen
// 3's 79.
TEST(FormFields, ListLengths) {
    EXPECT_EQ(screen_fields(1).size(), 66u);
    EXPECT_EQ(screen_fields(2).size(), 87u);
    EXPECT_EQ(screen_fields(3).size(), 79u);
    EXPECT_TRUE(screen_fields(0).empty());
    EXPECT_TRUE(screen_fields(4).empty());
}

// Inside the screen above the key line, inside the record's boxes, and no cell shared.
TEST(FormFields, EveryFieldFitsItsScreenAndRecord) {
    for (int screen = 1; screen <= kScreenCount; ++screen) {
        // Holds for each cell the number of the field that covers it. 0 means free, which is why n
        // is raised before its first use and fields count from 1.
        std::array<int, kPictureSize> owner{};
        int n = 0;
        for (const auto& f : screen_fields(screen)) {
            ++n;
            SCOPED_TRACE("screen " + std::to_string(screen) + " field " + std::to_string(n));
            // These four checks are ASSERTs because the loops below index owner with the same
            // values; a field outside the screen would write past the array.
            ASSERT_GT(f.width, 0);
            ASSERT_GT(f.lines, 0);
            ASSERT_LE(f.column + f.width, kScreenColumns);
            // A field may end on the row just above the key line but not reach into it.
            ASSERT_LE(f.row + f.lines, kKeyLineRow);
            auto record_size =
                f.record == RecordKind::header ? formats::kHeaderSize : formats::kGoodsItemSize;
            // The last four bytes of either record are out of bounds for fields.
            EXPECT_LE(f.end(), record_size - 4);
            for (int line = 0; line < f.lines; ++line)
                for (int k = 0; k < f.width; ++k) {
                    auto cell =
                        static_cast<std::size_t>((f.row + line) * kScreenColumns + f.column + k);
                    // EXPECT lets the loop go on, so each shared cell is reported with the number
                    // of the field that took it first.
                    EXPECT_EQ(owner[cell], 0) << "shares a cell with field " << owner[cell];
                    owner[cell] = n;
                }
        }
    }
}

// Fields are laid over empty places of the picture; only box 33 covers the picture's dots,
// which its code carries at the same places.
TEST(FormFields, FieldsLieOnBlankPictureCells) {
    for (int screen = 1; screen <= kScreenCount; ++screen) {
        auto picture = screen_picture(screen);
        int n = 0;
        for (const auto& f : screen_fields(screen)) {
            ++n;
            for (int line = 0; line < f.lines; ++line)
                for (int k = 0; k < f.width; ++k) {
                    auto ch = picture[static_cast<std::size_t>((f.row + line) * kScreenColumns +
                                                               f.column + k)];
                    bool code_dot = screen == 2 && n == 1 && (k == 2 || k == 5 || k == 8);
                    EXPECT_EQ(ch, code_dot ? '.' : ' ')
                        << "screen " << screen << " field " << n << " character " << k;
                }
        }
    }
}

TEST(FormFields, SampledDescriptorsCarryEveryColumn) {
    // Indexes count from 0, so this is the fifth field. One descriptor is checked in every column,
    // because a value slipped into the neighbouring column would still give a list of the right
    // length.
    const auto& box7 = screen_fields(1)[4];
    EXPECT_EQ(box7.record, RecordKind::header);
    EXPECT_EQ(box7.offset, formats::kHeader.box7_code.offset);
    EXPECT_TRUE(box7.digits_only);
    EXPECT_EQ(box7.builtin_mark, field_mark::editable);
    EXPECT_EQ(box7.lookup, LookupKind::dictionary);
    EXPECT_EQ(box7.lookup_file, "dat\\duane.dat");
    EXPECT_EQ(box7.copy_list, CopyList::box7_office);
    EXPECT_EQ(box7.help_topic, "grafa_7");

    const auto& box31 = screen_fields(2)[1];
    EXPECT_EQ(box31.record, RecordKind::goods_item);
    EXPECT_EQ(box31.lines, 7);
    EXPECT_EQ(box31.width, 40);
    EXPECT_EQ(box31.leave, LeaveAction::goods_archive);

    const auto& box33 = screen_fields(2)[0];
    EXPECT_EQ(box33.lookup, LookupKind::code_selection);
    EXPECT_EQ(box33.leave, LeaveAction::commodity_code);

    // box 44 line 3 offers the remembered lines of line 3; line 8 has no chooser
    const auto& line3 = screen_fields(2)[29];
    EXPECT_EQ(line3.offset, formats::box44_line(3).text.offset);
    EXPECT_EQ(line3.lookup, LookupKind::document_chooser);
    EXPECT_EQ(line3.lookup_file, "dat\\oldoc3.dat");
    EXPECT_EQ(screen_fields(2)[49].lookup, LookupKind::none);

    // The last field of the screen: a field missing or added before it would put another offset
    // here.
    const auto& number = screen_fields(3)[78];
    EXPECT_EQ(number.offset, formats::kHeader.declaration_number.offset);
    EXPECT_EQ(number.width, 11);
    EXPECT_EQ(number.builtin_mark, field_mark::computed);
}

TEST(FormFields, PartnerBoxesFollowTheClass) {
    const auto& box2 = screen_fields(1)[5];
    const auto& box8 = screen_fields(1)[13];
    EXPECT_EQ(box2.lookup, LookupKind::dictionary);
    // An empty file name beside a dictionary lookup means that the file depends on the class and
    // has to be asked of partner_dictionary.
    EXPECT_TRUE(box2.lookup_file.empty());
    // Class 5 gives box 2 the imp file and box 8 the exp file; class 6 swaps them. The box is
    // recognised by its copy list.
    EXPECT_EQ(partner_dictionary(box2.copy_list, 5), "dat\\imp.dat");
    EXPECT_EQ(partner_dictionary(box8.copy_list, 5), "dat\\exp.dat");
    EXPECT_EQ(partner_dictionary(box2.copy_list, 6), "dat\\exp.dat");
    EXPECT_EQ(partner_dictionary(box8.copy_list, 6), "dat\\imp.dat");
    // A copy list that belongs to neither partner box gives an empty name.
    EXPECT_EQ(partner_dictionary(CopyList::box11_country, 1), "");
}

TEST(FormFields, FieldTextIsTheRecordRun) {
    formats::HeaderRecord header{};
    formats::GoodsItemRecord goods{};
    const auto& box31 = screen_fields(2)[1];
    auto text = field_text(box31, header, goods);
    // Comparing addresses shows that the text is a view into the record and not a copy. It is
    // valid only as long as the record is.
    EXPECT_EQ(text.data(), goods.data() + formats::kGoodsItem.box31_description.offset);
    // All lines of the box lie one after another: 7 lines of 40 characters make 280.
    EXPECT_EQ(text.size(), 280u);
    const auto& box_a = screen_fields(1)[3];
    // Both records are passed, and the descriptor's record kind decides which one the view points
    // into.
    EXPECT_EQ(field_text(box_a, header, goods).data(),
              header.data() + formats::kHeader.box_a.offset);
}

}  // namespace
}  // namespace gtd::editor
