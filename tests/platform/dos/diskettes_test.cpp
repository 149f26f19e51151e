/*
 * Checks the BIOS-style status of diskette drives that are really host folders: 0 for success,
 * 0x80 for a drive without a diskette and 0x03 for a write-protected one.
 */
#include "platform/dos/diskettes.hpp"

#include <gtest/gtest.h>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

using DisketteDrives = DosRoot;

TEST_F(DisketteDrives, NotReadyAndWriteProtected) {
    const Diskettes diskettes(files_.drives());
    EXPECT_EQ(diskettes.count(), 2);
    EXPECT_EQ(diskettes.read_first_sector(0), 0);  // host/a is there
    EXPECT_EQ(diskettes.write_first_sector(0), 0);
    EXPECT_EQ(diskettes.read_first_sector(1), 0x80);  // host/b is not: no diskette
    EXPECT_EQ(diskettes.write_first_sector(1), 0x80);
    for (int beyond : {2, 3, -1}) {
        EXPECT_EQ(diskettes.read_first_sector(beyond), 0x80) << beyond;
        EXPECT_EQ(diskettes.write_first_sector(beyond), 0x80) << beyond;
    }

    // The same object must notice the marker and its removal, so the state of the folder is looked
    // at again on each call.
    put("host/a/.write-protect", "");
    EXPECT_EQ(diskettes.read_first_sector(0), 0);
    EXPECT_EQ(diskettes.write_first_sector(0), 0x03);
    fs::remove(root_ / "host" / "a" / ".write-protect");
    EXPECT_EQ(diskettes.write_first_sector(0), 0);

    fs::create_directories(root_ / "host" / "b");
    EXPECT_EQ(diskettes.read_first_sector(1), 0);
    // The folder for the second drive exists by now, yet a map with one drive must still report it
    // as not ready.
    const DriveMap single{root_, {}, {}, 1};
    EXPECT_EQ(Diskettes(single).read_first_sector(1), 0x80);
}

}  // namespace
}  // namespace gtd::dos::test
