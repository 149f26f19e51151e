/*
 * Lists files of a fake host's disk into a block of arena memory and checks the result byte by
 * byte. Each entry takes one 16-byte paragraph: date at offset 0, time at 2, name from 4. The
 * tests create files through the DOS layer, allocate a block, call list_directory with its segment
 * and then read entries back by segment arithmetic. The fake host also records the sort calls it
 * receives, which shows how the listing was ordered.
 */
#include "kit/directory_list.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

struct Directory {
    test::FakeHost host;
    dos::Arena& arena() { return host.dos().arena; }

    // Usable only as a statement: ASSERT_TRUE needs a void function and, on failure, leaves add
    // but not the calling test. The stamp is set through the open handle, so it has to come before
    // the close.
    void add(std::string_view dos_path, dos::FileStamp stamp) {
        auto& files = host.dos().files;
        auto created = files.create(dos_path);
        ASSERT_TRUE(created.ok()) << dos_path;
        EXPECT_EQ(files.set_stamp(created.value, stamp), dos::error::none);
        EXPECT_EQ(files.close(created.value), dos::error::none);
    }
    // Entry n starts n paragraphs into the block, so adding n to the segment reaches it. The full
    // width is returned, with any zero padding.
    std::string name(std::uint16_t segment, int entry) {
        auto bytes = arena().bytes(FarPtr{static_cast<std::uint16_t>(segment + entry), 0}, 16);
        return test::text(bytes.subspan(kDirectoryEntryName, kDirectoryNameWidth));
    }
};

TEST(DirectoryList, EntriesSortedByNameAndTheBlockShrunk) {
    Directory d;
    // Stamps are given as time, then date, while an entry holds the date first. In DOS packing
    // 0x206F is 15 March 1996 and 0x5000 is 10:00.
    d.add("dat\\19960315.day", {0x5000, 0x206F});
    d.add("dat\\19960101.day", {0x4000, 0x2021});
    d.add("dat\\19951231.day", {0x3000, 0x1F9F});
    d.add("dat\\notes.txt", {0, 0});
    auto block = d.arena().allocate(10);
    ASSERT_TRUE(block.ok());

    EXPECT_EQ(list_directory(d.host, "dat\\*.day", block.value), 3u);
    // Ten paragraphs were allocated and three files match, so the block is cut to three; notes.txt
    // is left out by the pattern.
    EXPECT_EQ(d.arena().paragraphs(block.value), 3u);
    ASSERT_EQ(d.host.sorts.size(), 1u);
    EXPECT_EQ(d.host.sorts[0].segment, block.value);
    EXPECT_EQ(d.host.sorts[0].count, 3u);
    EXPECT_EQ(d.host.sorts[0].paragraphs_each, 1u);
    // The sort key starts at the name, past the four bytes of date and time.
    EXPECT_EQ(d.host.sorts[0].key_offset, 4u);

    EXPECT_EQ(d.name(block.value, 0), std::string("19951231.DAY"));
    EXPECT_EQ(d.name(block.value, 1), std::string("19960101.DAY"));
    EXPECT_EQ(d.name(block.value, 2), std::string("19960315.DAY"));
    EXPECT_EQ(d.arena().get_u16(FarPtr{block.value, 0}), 0x1F9Fu);  // date
    EXPECT_EQ(d.arena().get_u16(FarPtr{block.value, 2}), 0x3000u);  // time
}

// A long directory is read by names; an entry's date and time come when asked for.
TEST(DirectoryList, StampsOnDemandComeForTheEntriesAskedFor) {
    Directory d;
    d.add("dat\\19960315.day", {0x5000, 0x206F});
    d.add("dat\\19951231.day", {0x3000, 0x1F9F});
    auto block = d.arena().allocate(10);
    ASSERT_TRUE(block.ok());
    ASSERT_EQ(list_directory(d.host, "dat\\*.day", block.value, EntryStamps::on_demand), 2u);
    EXPECT_EQ(d.name(block.value, 0), std::string("19951231.DAY"));
    EXPECT_EQ(d.name(block.value, 1), std::string("19960315.DAY"));
    // Until asked for, date and time stay zero.
    for (std::uint16_t entry : {0, 1})
        EXPECT_EQ(d.arena().get_u16(FarPtr{static_cast<std::uint16_t>(block.value + entry), 0}),
                  0u);

    EXPECT_TRUE(fill_entry_stamp(d.host, "dat\\*.day", block.value, 1));
    EXPECT_EQ(d.arena().get_u16(FarPtr{static_cast<std::uint16_t>(block.value + 1), 0}), 0x206Fu);
    EXPECT_EQ(d.arena().get_u16(FarPtr{static_cast<std::uint16_t>(block.value + 1), 2}), 0x5000u);
    EXPECT_EQ(d.arena().get_u16(FarPtr{block.value, 0}), 0u) << "entry 0 was not asked for";
    // The stamp is looked up on the disk at the time of the call, so an entry whose file has since
    // gone gives false.
    ASSERT_EQ(d.host.dos().files.remove("dat\\19951231.day"), dos::error::none);
    EXPECT_FALSE(fill_entry_stamp(d.host, "dat\\*.day", block.value, 0));
}

TEST(DirectoryList, ShortNamesAreZeroPadded) {
    Directory d;
    d.add("doc\\a.imd", {0, 0x2021});
    auto block = d.arena().allocate(1);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(list_directory(d.host, "doc\\*.imd", block.value), 1u);
    // The length is given because a plain literal would end at its first zero byte.
    EXPECT_EQ(d.name(block.value, 0), std::string("A.IMD\0\0\0\0\0\0\0", 12));
}

TEST(DirectoryList, NoMoreEntriesThanTheBlockHolds) {
    Directory d;
    for (auto path : {"doc\\00001.imd", "doc\\00002.imd", "doc\\00003.imd"}) d.add(path, {});
    auto block = d.arena().allocate(2);
    auto next = d.arena().allocate(1);
    ASSERT_TRUE(block.ok() && next.ok());
    // The paragraph allocated next is filled with A5h to catch a third entry written beyond the
    // two that fit.
    auto canary = d.arena().bytes(FarPtr{next.value, 0}, 16);
    std::fill(canary.begin(), canary.end(), 0xA5);

    EXPECT_EQ(list_directory(d.host, "doc\\*.imd", block.value), 2u);
    EXPECT_TRUE(std::all_of(canary.begin(), canary.end(), [](auto b) { return b == 0xA5; }));
}

TEST(DirectoryList, NothingFound) {
    Directory d;
    auto block = d.arena().allocate(4);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(list_directory(d.host, "arc\\*.imd", block.value), 0u);
    // With no entries the sort is not called at all.
    EXPECT_TRUE(d.host.sorts.empty());
}

}  // namespace
}  // namespace gtd::common
