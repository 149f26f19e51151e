// The form's fields as the editor lays them over the screens: each beside its record
// descriptor, inside the screen, over blank picture cells, with its help topic in the root.
#include "programs/declar/form_fields.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "formats/help_topics.hpp"
#include "mkroot/demo_root.hpp"

namespace gtd::test {
namespace {

using editor::form_fields;
using editor::LeaveAction;

// Position is what ties the two lists together: field i of the editor stands for descriptor i of
// the record formats. A descriptor added to one list alone, or put in another order, fails here.
TEST(FormFields, EachFieldIsItsRecordDescriptorInListOrder) {
    for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
        const auto fields = form_fields(screen);
        const auto records = formats::screen_fields(screen);
        // Equal sizes are required before the loop, which uses one index for both lists.
        ASSERT_EQ(fields.size(), records.size()) << screen;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Both sides are viewed as FieldDescriptor, so what the editor adds to a field (its
            // place, help topic and leave action) stays out of the comparison.
            const formats::FieldDescriptor &f = fields[i], &r = records[i];
            SCOPED_TRACE("screen " + std::to_string(screen) + " field " + std::to_string(i));
            EXPECT_EQ(f.record, r.record);
            EXPECT_EQ(f.offset, r.offset);
            EXPECT_EQ(f.width, r.width);
            EXPECT_EQ(f.lines, r.lines);
            EXPECT_EQ(f.digits_only, r.digits_only);
            EXPECT_EQ(f.builtin_mark, r.builtin_mark);
            EXPECT_EQ(f.lookup, r.lookup);
            EXPECT_EQ(f.lookup_file, r.lookup_file);
            EXPECT_EQ(f.copy_list, r.copy_list);
        }
    }
    // A number on either side of the screens gives an empty list, so a caller can loop over it
    // without checking first.
    EXPECT_TRUE(form_fields(0).empty());
    EXPECT_TRUE(form_fields(4).empty());
}

// Inside the screen above the key line, and no cell shared.
TEST(FormFields, EveryFieldFitsItsScreen) {
    for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
        // Holds for each character cell the number of the field that took it. Zero means free,
        // which is why fields are counted from 1.
        std::array<int, formats::kPictureSize> owner{};
        int n = 0;
        for (const auto& f : form_fields(screen)) {
            ++n;
            SCOPED_TRACE("screen " + std::to_string(screen) + " field " + std::to_string(n));
            // The sums are one past the last column and row, so a field may end exactly at the
            // edge. These checks stop the test before a field that is too large could index beyond
            // the owner array.
            ASSERT_LE(f.column + f.width, formats::kScreenColumns);
            ASSERT_LE(f.row + f.lines, formats::kKeyLineRow);
            for (int line = 0; line < f.lines; ++line)
                for (int k = 0; k < f.width; ++k) {
                    // Cells are numbered row by row from the top left. With 80 columns, row 13 and
                    // column 12 make 13 * 80 + 12 = 1052.
                    auto cell = static_cast<std::size_t>((f.row + line) * formats::kScreenColumns +
                                                         f.column + k);
                    EXPECT_EQ(owner[cell], 0) << "shares a cell with field " << owner[cell];
                    // Claimed only after the check, so a clash is reported with the number of the
                    // field that came first.
                    owner[cell] = n;
                }
        }
    }
}

// Fields are laid over empty places of the picture; only box 33 covers the picture's dots,
// which its code carries at the same places.
TEST(FormFields, FieldsLieOnBlankPictureCells) {
    for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
        auto picture = formats::screen_picture(screen);
        int n = 0;
        for (const auto& f : form_fields(screen)) {
            ++n;
            for (int line = 0; line < f.lines; ++line)
                for (int k = 0; k < f.width; ++k) {
                    auto ch = picture[static_cast<std::size_t>(
                        (f.row + line) * formats::kScreenColumns + f.column + k)];
                    bool code_dot = screen == 2 && n == 1 && (k == 2 || k == 5 || k == 8);
                    EXPECT_EQ(ch, code_dot ? '.' : ' ')
                        << "screen " << screen << " field " << n << " character " << k;
                }
        }
    }
}

// The index counts from 0 in list order, so a field inserted into a screen's list moves the later
// samples of that screen. Rows and columns count from 0 too.
TEST(FormFields, SampledPlacesTopicsAndLeaveActions) {
    struct Case {
        int screen;
        std::size_t index;
        std::uint8_t column, row;
        std::string_view help_topic;
        LeaveAction leave;
    } cases[] = {
        {1, 4, 74, 1, "grafa_7", LeaveAction::none},              // box 7
        {1, 5, 27, 1, "grafa_2", LeaveAction::okpo_check},        // box 2's code
        {2, 0, 66, 1, "grafa_33", LeaveAction::commodity_code},   // box 33
        {2, 1, 5, 1, "grafa_31", LeaveAction::goods_archive},     // box 31
        {2, 29, 12, 13, "grafa_44", LeaveAction::document_line},  // box 44 line 3
        {3, 77, 51, 18, "grafa_54", LeaveAction::none},           // box 54's representative
        {3, 78, 65, 22, "", LeaveAction::none},                   // the declaration number
    };
    for (const auto& c : cases) {
        const auto& f = form_fields(c.screen)[c.index];
        SCOPED_TRACE("screen " + std::to_string(c.screen) + " field " + std::to_string(c.index));
        // Compared as a pair, so that a failure prints column and row together.
        EXPECT_EQ(std::pair(f.column, f.row), std::pair(c.column, c.row));
        EXPECT_EQ(f.help_topic, c.help_topic);
        EXPECT_EQ(f.leave, c.leave);
    }
}

// Help topics are looked up by a name of twelve bytes filled up with spaces: "grafa_33" gets four.
// The name may not be longer than twelve, since it is copied whole into the array.
std::array<std::uint8_t, 12> key_of(std::string_view name) {
    std::array<std::uint8_t, 12> key;
    // The array starts out uninitialised, so the spaces go in before the name is laid over them.
    key.fill(' ');
    std::copy(name.begin(), name.end(), key.begin());
    return key;
}

TEST(FormFields, EveryHelpTopicHasItsTextInTheDemoRoot) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "gtd-form-help-XXXXXX").string();
    // mkdtemp writes the name it made over the X's, so pattern must be writable and names the
    // directory only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern, root = scratch / "root";
    constexpr std::string_view kPrograms[] = {"declar"};
    auto built = mkroot::build_demo_root(root, fs::path(GTD_SOURCE_DIR) / "data", kPrograms);
    ASSERT_TRUE(built.ok()) << built.error.text();
    dos::Files files(dos::DriveMap{root, root / "host/a", root / "host/b", 2});

    // Several fields may share a topic; the set has each loaded once. It keeps views, not copies,
    // of the names in the field tables.
    std::set<std::string_view> topics;
    for (int screen = 1; screen <= formats::kScreenCount; ++screen)
        for (const auto& field : form_fields(screen))
            if (!field.help_topic.empty()) topics.insert(field.help_topic);
    // With no topics at all the loop below would check nothing and still pass.
    ASSERT_FALSE(topics.empty());
    for (std::string_view topic : topics) {
        const auto text = shell::load_help_topic(files, key_of(topic));
        EXPECT_TRUE(text && !text->empty()) << topic;
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace gtd::test
