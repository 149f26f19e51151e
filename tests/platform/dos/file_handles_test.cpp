// The handle calls: open modes, create, read, write, seek, truncate, close, file stamps and
// the full-disk hook.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <vector>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

using FileHandles = DosRoot;

// Each handle tries a read, a write and, where writing is barred, a truncate. Using a valid handle
// against its mode gives access_denied, not invalid_handle.
TEST_F(FileHandles, OpenModesDecideWhatAHandleMayDo) {
    struct Case {
        OpenMode mode;
        bool reads, writes;
    };
    const Case cases[] = {{OpenMode::read, true, false},
                          {OpenMode::write, false, true},
                          {OpenMode::read_write, true, true}};
    for (const auto& c : cases) {
        // Every mode starts again from "abc", so one round's write can't show up in the next.
        put("dat/modes.dat", "abc");
        const auto opened = files_.open("dat\\modes.dat", c.mode);
        ASSERT_TRUE(opened.ok());
        std::array<std::uint8_t, 2> buffer{};
        const auto read = files_.read(opened.value, buffer);
        EXPECT_EQ(read.ok(), c.reads) << int(c.mode);
        if (!c.reads) {
            EXPECT_EQ(read.error, error::access_denied);
        }
        const auto wrote = files_.write(opened.value, bytes_of("Z"));
        EXPECT_EQ(wrote.ok(), c.writes) << int(c.mode);
        if (!c.writes) {
            EXPECT_EQ(wrote.error, error::access_denied);
            EXPECT_EQ(files_.truncate(opened.value), error::access_denied);
        }
        EXPECT_EQ(files_.close(opened.value), error::none);
        // Opening never truncates; a write lands over the first bytes (or after a read).
        EXPECT_EQ(host_read("dat/modes.dat").size(), 3u);
    }
    // Left by the read_write round: the read of two bytes moved the pointer to 2, so Z replaced
    // the c. In the write round nothing was read first, and Z landed on the a.
    EXPECT_EQ(host_read("dat/modes.dat"), "abZ");
    // The value 3 matches none of the modes, and the refusal concerns the mode, as the file itself
    // exists.
    EXPECT_EQ(files_.open("dat\\modes.dat", static_cast<OpenMode>(3)).error, error::invalid_access);
    EXPECT_EQ(files_.open("dat", OpenMode::read).error, error::access_denied);
    // A plain host open of a pipe for reading waits until a writer appears, so the refusal has to
    // come without such a wait or the test would hang here.
    ASSERT_EQ(mkfifo((root_ / "dat" / "pipe").c_str(), 0666), 0);
    EXPECT_EQ(files_.open("dat\\pipe", OpenMode::read).error, error::access_denied);
    EXPECT_EQ(files_.create("dat\\pipe").error, error::access_denied);
}

TEST_F(FileHandles, HandlesStartAfterTheStandardDevicesAndAreReused) {
    put("dat/a.dat");
    const auto first = files_.open("dat\\a.dat", OpenMode::read);
    const auto second = files_.open("dat\\a.dat", OpenMode::read);
    ASSERT_TRUE(first.ok() && second.ok());
    // Numbers 0 to 4 belong to the standard devices, so the first file gets 5.
    EXPECT_EQ(first.value, 5);
    EXPECT_EQ(second.value, 6);
    EXPECT_EQ(files_.close(first.value), error::none);
    // The freed 5 is handed out again although 6 is still open: the lowest free number wins.
    EXPECT_EQ(files_.open("dat\\a.dat", OpenMode::read).value, 5);
    EXPECT_EQ(files_.close(first.value), error::none);
    EXPECT_EQ(files_.close(first.value), error::invalid_handle);
    std::array<std::uint8_t, 1> buffer{};
    // Device numbers 0, 1 and 4, the never opened 7 and the far too large 999 are all refused
    // alike, so a number must be checked against the table's bounds as well as its entries.
    for (std::uint16_t handle : {0, 1, 4, 7, 999}) {
        EXPECT_EQ(files_.read(handle, buffer).error, error::invalid_handle) << handle;
        EXPECT_EQ(files_.write(handle, buffer).error, error::invalid_handle) << handle;
        EXPECT_EQ(files_.seek(handle, 0, SeekFrom::start).error, error::invalid_handle);
        EXPECT_EQ(files_.get_stamp(handle).error, error::invalid_handle);
    }
}

TEST_F(FileHandles, RunningOutOfHandles) {
    put("dat/a.dat");
    std::vector<std::uint16_t> opened;
    for (;;) {
        const auto h = files_.open("dat\\a.dat", OpenMode::read);
        if (!h.ok()) {
            EXPECT_EQ(h.error, error::too_many_open_files);
            break;
        }
        opened.push_back(h.value);
        // Stops the loop if the limit on handles ever fails to take effect.
        ASSERT_LT(opened.size(), 1000u);
    }
    // Handles 5 to 254 make 250 open files before the table is full.
    EXPECT_EQ(opened.back(), 254);
    for (const auto h : opened) EXPECT_EQ(files_.close(h), dos::error::none);
}

TEST_F(FileHandles, CreateTruncatesAndSeekMovesThePointer) {
    put("dat/data.dat", "old contents");
    // Creating over an existing file empties it; the sizes checked below count only what is
    // written from here on.
    const auto h = files_.create("dat\\data.dat");
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(files_.write(h.value, bytes_of("0123456789")).value, 10);
    EXPECT_EQ(files_.seek(h.value, 0, SeekFrom::end).value, 10u);
    // Offsets from the end and from the current place may be negative: 10 - 4 gives 6, then 6 - 2
    // gives 4, and reading three bytes there yields "456" and leaves the pointer at 7.
    EXPECT_EQ(files_.seek(h.value, -4, SeekFrom::end).value, 6u);
    EXPECT_EQ(files_.seek(h.value, -2, SeekFrom::current).value, 4u);
    std::array<std::uint8_t, 3> three{};
    EXPECT_EQ(files_.read(h.value, three).value, 3);
    EXPECT_EQ(std::string(three.begin(), three.end()), "456");
    // 7 - 8 would fall before the start of the file, so the call is refused and the pointer stays
    // at 7.
    EXPECT_EQ(files_.seek(h.value, -8, SeekFrom::current).error, error::invalid_function);
    EXPECT_EQ(files_.seek(h.value, 0, SeekFrom::current).value, 7u);  // unchanged by refusal
    EXPECT_EQ(files_.seek(h.value, 3, SeekFrom::start).value, 3u);
    // Truncation cuts at the pointer, so with the pointer at 3 only "012" remains.
    EXPECT_EQ(files_.truncate(h.value), error::none);
    EXPECT_EQ(files_.seek(h.value, 5, SeekFrom::start).value, 5u);  // past the end is fine
    EXPECT_EQ(files_.read(h.value, three).value, 0);
    EXPECT_EQ(files_.truncate(h.value), error::none);  // extends with zeros
    EXPECT_EQ(files_.close(h.value), error::none);
    // The length 5 is given because the string would otherwise end at its first NUL and lose the
    // two zeros added by the second truncate.
    EXPECT_EQ(host_read("dat/data.dat"), std::string("012\0\0", 5));
}

TEST_F(FileHandles, ReadOnlyAttributeRefusesWritingButNotTheCreatingHandle) {
    // The attribute binds later opens only: the handle that created the file may still write to
    // it, while opening for writing, removing and creating anew are refused once it is closed.
    const auto h = files_.create("dat\\locked.dat", attribute::read_only);
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(files_.write(h.value, bytes_of("kept")).value, 4);
    EXPECT_EQ(files_.close(h.value), dos::error::none);
    EXPECT_EQ(files_.open("dat\\locked.dat", OpenMode::write).error, error::access_denied);
    EXPECT_EQ(files_.remove("dat\\locked.dat"), error::access_denied);
    EXPECT_EQ(files_.create("dat\\locked.dat").error, error::access_denied);
    EXPECT_EQ(read_all("dat\\locked.dat"), "kept");
}

TEST_F(FileHandles, LimitedWritesEndShortThenWriteNothing) {
    // The limit is a budget shared by all writes that follow, not a cap on each: 4 bytes leave 2,
    // the next write of 4 stores 2, and the last stores none.
    files_.limit_writes(6);
    const auto h = files_.create("doc\\00001.imd");
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(files_.write(h.value, bytes_of("1234")).value, 4);
    EXPECT_EQ(files_.write(h.value, bytes_of("5678")).value, 2);  // the disk fills up
    EXPECT_EQ(files_.write(h.value, bytes_of("9")).value, 0);
    EXPECT_EQ(files_.close(h.value), dos::error::none);
    EXPECT_EQ(host_read("doc/00001.imd"), "123456");
    // A handle write reports a full disk by its short count; write_file turns the same shortage
    // into an error, so its callers need not compare lengths.
    EXPECT_EQ(files_.write_file("doc\\00002.imd", bytes_of("x")), error::disk_full);

    files_.limit_writes(std::nullopt);
    EXPECT_EQ(files_.write_file("doc\\00002.imd", bytes_of("x")), error::none);
}

// A stamp packs the hour from bit 11, minutes from bit 5 and seconds halved, and the date as years
// since 1980, month and day. So 15 means 30 seconds and 17 means 1997; odd seconds can't be kept.
TEST_F(FileHandles, StampRoundTripsThroughTheHostFile) {
    put("dat/stamp.dat");
    // A handle opened just for reading is enough to set the stamp, and the listing below must
    // report the same value as the handle.
    const auto h = files_.open("dat\\stamp.dat", OpenMode::read);
    ASSERT_TRUE(h.ok());
    // 14 March 1997, 13:45:30; 2 January 2007, 08:05:02 (clear of daylight-saving changes).
    for (const FileStamp stamp : {FileStamp{13 << 11 | 45 << 5 | 15, 17 << 9 | 3 << 5 | 14},
                                  FileStamp{8 << 11 | 5 << 5 | 1, 27 << 9 | 1 << 5 | 2}}) {
        EXPECT_EQ(files_.set_stamp(h.value, stamp), error::none);
        const auto back = files_.get_stamp(h.value);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value, stamp);
        FindState state;
        EXPECT_EQ(files_.find_first("dat\\stamp.dat", 0, state).value.stamp, stamp);
    }
    EXPECT_EQ(files_.close(h.value), dos::error::none);
}

TEST_F(FileHandles, WholeFileConveniences) {
    // More than 65535 bytes, the most a 16-bit count can express, so the whole-file calls must
    // cope with sizes beyond one such transfer.
    std::vector<std::uint8_t> big(150'000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_EQ(files_.write_file("dat\\big.dat", big), error::none);
    const auto whole = files_.read_file("dat\\big.dat");
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value, big);
    EXPECT_TRUE(files_.exists("DAT\\BIG.DAT"));
    EXPECT_EQ(files_.read_file("dat\\none.dat").error, error::file_not_found);
    EXPECT_FALSE(files_.exists("dat\\none.dat"));
}

TEST_F(FileHandles, WriteProtectedDisketteRefusesChanges) {
    put("host/a/dorva.ccd", "old");
    // The marker's name starts with a dot, which the DOS path rules refuse, so it can be placed
    // only from the host side. Its presence in the drive's folder bars changes; reading goes on
    // working, as the last check shows.
    put("host/a/.write-protect", "");
    EXPECT_EQ(files_.create("a:\\dorva.ccd").error, error::write_protected);
    EXPECT_EQ(files_.open("a:\\dorva.ccd", OpenMode::read_write).error, error::write_protected);
    EXPECT_EQ(files_.remove("a:\\dorva.ccd"), error::write_protected);
    EXPECT_EQ(read_all("a:\\dorva.ccd"), "old");
}

}  // namespace
}  // namespace gtd::dos::test
