/*
 * Checks how goods records are matched by code and kept, scrambled and of fixed size, in old.dat.
 * Records built in memory go through append_new into a test root, and the raw file is then
 * measured, descrambled or read back by byte offset. The append test works on one growing file, so
 * its steps depend on their order.
 */
#include "formats/goods_archive.hpp"

#include <gtest/gtest.h>

#include "fixtures/tariff_fixture.hpp"
#include "formats/scramble.hpp"

namespace gtd::formats::goods_archive {
namespace {

Record record(std::string_view description, std::string_view display, std::string_view duty) {
    Record r;
    // The blank fill comes first because the texts are copied over it without padding.
    r.fill(' ');
    std::copy(description.begin(), description.end(), r.begin());
    std::copy(display.begin(), display.end(), r.begin() + kCode.offset);
    std::copy(duty.begin(), duty.end(), r.begin() + kDutyFullPercent.offset);
    return r;
}

TEST(GoodsArchive, CodesMatchWithoutThePoints) {
    const Record r = record("Computers", "84.71.30.000", "10");
    EXPECT_TRUE(code_matches(shown_code(r), test::cp("847130000")));
    EXPECT_FALSE(code_matches(shown_code(r), test::cp("847130001")));
    EXPECT_FALSE(code_matches(shown_code(r), test::cp("8471")));
    // Only whole records count: 342 * 3 + 5 bytes hold three, and the five left over are ignored.
    EXPECT_EQ(record_count(341), 0u);
    EXPECT_EQ(record_count(342 * 3 + 5), 3u);
}

TEST(GoodsArchive, AppendsOnlyNewDescriptionsAndCodes) {
    test::TariffRoot root;
    const Record a = record("Computers", "84.71.30.000", "10");
    ASSERT_EQ(append_new(root.files(), a), Appended::kept);
    // Appended::kept is also the answer for a record that adds nothing, so only the file size
    // shows that it was not written.
    ASSERT_EQ(append_new(root.files(), record("Computers", "84.71.30.000", "20")),
              Appended::kept);  // rates differ
    EXPECT_EQ(root.get("old.dat").size(), kRecordSize);
    ASSERT_EQ(append_new(root.files(), record("Computers", "84.71.30.100", "10")), Appended::kept);
    auto stored = root.get("old.dat");
    ASSERT_EQ(stored.size(), 2 * kRecordSize);
    EXPECT_EQ(descrambled(std::span(stored).first(kRecordSize)), std::vector(a.begin(), a.end()));

    // A part record at the end is overwritten by the next append.
    stored.resize(stored.size() + 100, 0);
    // Two whole records end at 684, so the next one starts there and the file ends at 1026 bytes.
    root.put("old.dat", stored);
    ASSERT_EQ(append_new(root.files(), record("Printers", "84.43.32.000", "5")), Appended::kept);
    EXPECT_EQ(root.get("old.dat").size(), 3 * kRecordSize);

    auto opened = root.files().open(kPath, dos::OpenMode::read);
    ASSERT_TRUE(opened.ok());
    // Offsets are in bytes: kRecordSize reaches the second record, whose code has '1' where the
    // first has '0'.
    EXPECT_EQ(read_record(root.files(), opened.value, kRecordSize)->at(kCode.offset + 9), '1');
    EXPECT_FALSE(read_record(root.files(), opened.value, 3 * kRecordSize - 10));
    EXPECT_EQ(root.files().close(opened.value), dos::error::none);
}

}  // namespace
}  // namespace gtd::formats::goods_archive
