// Where DOS paths land on the host: case-blind names, lower-case creation, drive directories
// and confinement to them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "dos_fixture.hpp"
#include "platform/dos/folder_names.hpp"
#include "platform/dos/root_folders.hpp"

namespace gtd::dos::test {
namespace {

using PathResolution = DosRoot;

// The stored spellings differ on purpose, so no single conversion of the asked name to upper or
// lower case would find them all. Forward slashes and an explicit c: lead to the same files.
TEST_F(PathResolution, FindsExistingNamesWhateverTheirCase) {
    put("dat/graf.dat", "graf");
    put("dat/Mixed.Imd", "mixed");
    put("doc/00041.IMD", "41");
    EXPECT_EQ(read_all("DAT\\GRAF.DAT"), "graf");
    EXPECT_EQ(read_all("c:\\Dat\\Graf.Dat"), "graf");
    EXPECT_EQ(read_all("dat/graf.dat"), "graf");
    EXPECT_EQ(read_all("doc\\00041.imd"), "41");
    EXPECT_EQ(read_all("Doc\\00041.Imd"), "41");
    EXPECT_EQ(read_all("DAT\\MIXED.IMD"), "mixed");
}

TEST_F(PathResolution, CreatesNewNamesInLowerCase) {
    ASSERT_EQ(files_.write_file("DAT\\NEW.DAT", bytes_of("n")), error::none);
    EXPECT_EQ(host_read("dat/new.dat"), "n");
    ASSERT_EQ(files_.make_directory("ARC"), error::none);
    EXPECT_TRUE(fs::is_directory(root_ / "arc"));
    // Rename follows the same rule for its target: ARC finds the existing arc, and the new last
    // name is put in lower case.
    EXPECT_EQ(files_.rename("dat\\new.dat", "ARC\\MOVED.DAT"), error::none);
    EXPECT_EQ(host_read("arc/moved.dat"), "n");
}

TEST_F(PathResolution, RewritesAnExistingFileUnderItsOwnName) {
    put("dat/OLD.DAT", "before");
    // The existing OLD.DAT is found first and written under its stored name. Lower-casing at once
    // would leave the old text in place and create a second file beside it.
    ASSERT_EQ(files_.write_file("dat\\old.dat", bytes_of("after")), error::none);
    EXPECT_EQ(host_read("dat/OLD.DAT"), "after");
    EXPECT_FALSE(fs::exists(root_ / "dat" / "old.dat"));
}

TEST_F(PathResolution, RefusesPathsThatLeaveTheRootLikeMissingFiles) {
    const fs::path outside = make_temp_dir();
    std::ofstream(outside / "secret.txt") << "secret";
    fs::create_symlink(outside / "secret.txt", root_ / "dat" / "link.dat");
    fs::create_symlink(outside, root_ / "dat" / "away");
    fs::create_symlink("/", root_ / "host" / "a" / "top");

    const std::string_view escapes[] = {"..\\secret.txt",       "dat\\..\\..\\secret.txt",
                                        "/etc/passwd",          "\\etc\\passwd",
                                        "dat\\link.dat",        "dat\\away\\secret.txt",
                                        "a:\\top\\etc\\passwd", "a:\\..\\..\\dat\\graf.dat"};
    for (const auto path : escapes) {
        const auto opened = files_.open(path, OpenMode::read);
        EXPECT_FALSE(opened.ok()) << path;
        EXPECT_TRUE(opened.error == error::file_not_found || opened.error == error::path_not_found)
            << path << " gave " << code_of(opened.error);
        EXPECT_FALSE(files_.create(path).ok()) << path;
        EXPECT_FALSE(files_.exists(path)) << path;
    }
    EXPECT_NE(files_.remove("dat\\link.dat"), error::none);
    EXPECT_NE(files_.rename("dat\\link.dat", "dat\\mine.dat"), error::none);
    FindState state;
    EXPECT_FALSE(files_.find_first("dat\\*.*", 0x10, state).ok());
    EXPECT_TRUE(fs::exists(outside / "secret.txt"));
    fs::remove_all(outside);
}

TEST_F(PathResolution, FollowsLinksThatStayInsideTheRoot) {
    put("dat/real.dat", "real");
    fs::create_symlink(root_ / "dat" / "real.dat", root_ / "doc" / "alias.dat");
    // What counts is where a link ends, not that it is one.
    EXPECT_EQ(read_all("doc\\alias.dat"), "real");
}

TEST_F(PathResolution, OtherDrivesAreRefused) {
    EXPECT_EQ(files_.open("d:\\x.dat", OpenMode::read).error, error::invalid_drive);
    EXPECT_EQ(files_.create("e:x.dat").error, error::invalid_drive);
    EXPECT_FALSE(files_.resolve("q:\\x").has_value());
}

TEST_F(PathResolution, DiskettesAreTheirDirectories) {
    put("host/a/dorva.ccd", "on a");
    EXPECT_EQ(read_all("A:\\DORVA.CCD"), "on a");
    // Drive B's directory is missing: no diskette in the drive.
    EXPECT_EQ(files_.open("b:\\dorva.ccd", OpenMode::read).error, error::drive_not_ready);

    const fs::path elsewhere = make_temp_dir();
    // The map takes the directories of C, A and B and then the number of drives. B's directory
    // lies outside root_ here and is still allowed, because each drive is confined to its own
    // directory.
    Files mapped(DriveMap{root_, root_ / "host" / "a", elsewhere, 2});
    ASSERT_EQ(mapped.write_file("b:\\dekl.dbf", bytes_of("b")), error::none);
    EXPECT_TRUE(fs::exists(elsewhere / "dekl.dbf"));
    Files one_drive(DriveMap{root_, {}, {}, 1});
    // With one drive, b: does not exist, hence invalid_drive; above, the drive existed but had no
    // directory, hence drive_not_ready.
    EXPECT_EQ(one_drive.open("b:\\dekl.dbf", OpenMode::read).error, error::invalid_drive);
    fs::remove_all(elsewhere);
}

TEST_F(PathResolution, MissingDirectoriesOnTheWay) {
    EXPECT_EQ(files_.open("nodir\\x.dat", OpenMode::read).error, error::path_not_found);
    EXPECT_EQ(files_.create("nodir\\x.dat").error, error::path_not_found);
    put("dat/plain.dat");
    // A plain file in the place of a folder counts as a missing folder. Only when the last name
    // alone is missing is the error file_not_found.
    EXPECT_EQ(files_.open("dat\\plain.dat\\x", OpenMode::read).error, error::path_not_found);
    EXPECT_EQ(files_.open("dat\\none.dat", OpenMode::read).error, error::file_not_found);
    // For a name that does not exist yet, resolve gives the lower-case path under which it would
    // be created.
    EXPECT_EQ(files_.resolve("dat\\NONE.DAT"), root_ / "dat" / "none.dat");
}

// Lookups of names not spelled as stored keep the folder's names between calls; whatever changes
// the folder afterwards (the layer, this process directly, another process) shows at once.
TEST_F(PathResolution, OddCaseNamesFollowEveryChangeOfTheirFolder) {
    put("doc/Kept.Imd", "kept");
    EXPECT_EQ(read_all("DOC\\KEPT.IMD"), "kept");
    EXPECT_FALSE(files_.exists("doc\\late.imd"));

    put("doc/Late.Imd", "late");
    EXPECT_EQ(read_all("doc\\LATE.IMD"), "late");
    ASSERT_EQ(std::system(("touch '" + (root_ / "doc" / "ByOther.Imd").string() + "'").c_str()), 0);
    EXPECT_TRUE(files_.exists("doc\\byother.imd"));

    // Of names equal but for case, the smallest counts while none is spelled as asked.
    put("doc/Twin.Imd", "second");
    put("doc/TWIN.iMD", "first");
    EXPECT_EQ(read_all("doc\\Twin.imd"), "first");
    fs::remove(root_ / "doc" / "TWIN.iMD");
    EXPECT_EQ(read_all("doc\\Twin.imd"), "second");
    fs::rename(root_ / "doc" / "Twin.Imd", root_ / "doc" / "Renamed.Imd");
    EXPECT_FALSE(files_.exists("doc\\twin.imd"));
    EXPECT_EQ(read_all("doc\\renamed.IMD"), "second");
    ASSERT_EQ(files_.rename("doc\\renamed.imd", "doc\\again.imd"), error::none);
    EXPECT_FALSE(files_.exists("doc\\Renamed.imd"));

    // A name of few letters is looked up in each of its spellings: the smallest counts too.
    put("doc/00007.iMd", "second");
    put("doc/00007.IMd", "first");
    EXPECT_EQ(read_all("doc\\00007.imd"), "first");
    fs::remove(root_ / "doc" / "00007.IMd");
    EXPECT_EQ(read_all("DOC\\00007.IMD"), "second");
    EXPECT_FALSE(files_.exists("doc\\00008.imd"));

    // A folder put in the place of the one kept is listed anew.
    fs::rename(root_ / "doc", root_ / "old-doc");
    put("doc/Fresh.Imd", "fresh");
    EXPECT_FALSE(files_.exists("doc\\kept.imd"));
    EXPECT_EQ(read_all("doc\\FRESH.IMD"), "fresh");
}

// A folder asked for many missing names of few letters (an archive transfer's targets) keeps
// its names from then on; what changes it afterwards, here or in another process, shows at once.
TEST_F(PathResolution, AFolderOfManyMissesFollowsEveryChangeOfItsNames) {
    put("arc/00001.imd", "one");
    for (unsigned n = 0; n <= dos::FolderNames::kMissesBeforeKeeping; ++n)
        ASSERT_FALSE(files_.exists("ARC\\" + std::to_string(10000 + n) + ".IMD"));
    const std::string arc = "'" + (root_ / "arc").string() + "/";
    ASSERT_EQ(std::system(("printf two > " + arc + "00002.ImD'").c_str()), 0);
    EXPECT_EQ(read_all("arc\\00002.imd"), "two");
    ASSERT_EQ(std::system(("mv " + arc + "00002.ImD' " + arc + "00003.iMd'").c_str()), 0);
    EXPECT_FALSE(files_.exists("arc\\00002.imd"));
    EXPECT_EQ(read_all("ARC\\00003.IMD"), "two");
    EXPECT_EQ(read_all("arc\\00001.IMD"), "one");
    ASSERT_EQ(files_.remove("arc\\00003.imd"), error::none);
    EXPECT_FALSE(files_.exists("arc\\00003.imd"));
}

// The root's own folders, once looked up often enough, are kept; a folder put in the place of one
// kept, by another process or by a link that leads out of the root, shows at the next lookup.
TEST_F(PathResolution, TheRootsOwnFoldersFollowEveryChangeOfTheRoot) {
    put("dat/a.dat", "first");
    // Enough lookups that the folder is kept from here on.
    for (unsigned i = 0; i <= dos::RootFolders::kLookupsBeforeKeeping; ++i)
        ASSERT_EQ(read_all("DAT\\A.DAT"), "first");

    const std::string root = "'" + root_.string() + "'";
    ASSERT_EQ(std::system(("mv " + root + "/dat " + root + "/dat-old && mkdir " + root +
                           "/dat && printf second > " + root + "/dat/a.dat")
                              .c_str()),
              0);
    EXPECT_EQ(read_all("DAT\\A.DAT"), "second");

    const fs::path outside = make_temp_dir();
    std::ofstream(outside / "a.dat") << "outside";
    fs::remove_all(root_ / "dat");
    fs::create_directory_symlink(outside, root_ / "dat");
    EXPECT_FALSE(files_.open("DAT\\A.DAT", OpenMode::read).ok());
    EXPECT_FALSE(files_.exists("DAT\\A.DAT"));

    fs::remove(root_ / "dat");
    fs::rename(root_ / "dat-old", root_ / "dat");
    EXPECT_EQ(read_all("dat\\a.dat"), "first");
    fs::remove_all(outside);
}

// A child made by fork looks names up on its own: the changes its parent is told of stay the
// parent's.
TEST_F(PathResolution, AForkedChildLeavesItsParentsChangesAlone) {
    // This lookup makes the parent keep the folder's names before the file is added, so at the
    // fork both processes hold a list without late.imd.
    EXPECT_FALSE(files_.exists("doc\\late.imd"));
    put("doc/Late.Imd", "late");
    const pid_t child = ::fork();
    // The child looks first and must see the new file itself. It leaves through _exit so that it
    // does not run on into the parent's part of the test.
    if (child == 0) _exit(files_.exists("doc\\late.imd") ? 0 : 1);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    // If the child's lookup had used up the notice of the change, the parent would still go by its
    // old list and miss the file.
    EXPECT_EQ(read_all("doc\\LATE.IMD"), "late");
}

}  // namespace
}  // namespace gtd::dos::test
