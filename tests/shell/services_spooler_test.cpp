/*
 * Exercises the Spooler over a real folder: submit stores a job as a numbered file, feed offers
 * the waiting files to the sink in number order and drops those it took, and cancel_all empties
 * the queue. Jobs submitted between begin_group and end_group stay out of the queue until the
 * group closes and prints. The fixture gives each test a fresh root, one dos::Files and a
 * JobPrinter whose online flag decides whether jobs are taken. The last test puts a
 * PrinterSinkImpl in that printer's place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/services_scripts.hpp"
#include "shell/spooler.hpp"
#include "support/temp_root.hpp"

namespace gtd::shell {
namespace {

using test::file_text;

std::span<const std::uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Takes jobs while it is online; remembers each one.
struct JobPrinter : dos::PrinterSink {
    // A refusal returns before the job is recorded, so jobs lists just the accepted ones, in the
    // order they arrived.
    bool write(std::span<const std::uint8_t> job) override {
        if (!online) return false;
        jobs.emplace_back(job.begin(), job.end());
        return true;
    }
    bool online = true;
    std::vector<std::string> jobs;
};

// Sorted because a directory iterator gives entries in no fixed order. The folder must exist, or
// the iterator throws.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename() != dos::kLockFileName)  // the folder's lock file
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SpoolerTest : public ::testing::Test {
  protected:
    test::TempRoot root;
    // Built from root, so it has to stay declared after it. This is the absolute path the tests
    // inspect; spool_in_root is the same folder as the Spooler takes it, relative to the root.
    std::filesystem::path spool = root.path() / "host" / "spool";
    std::filesystem::path spool_in_root = "host/spool";
    JobPrinter printer;
    dos::Files files{dos::DriveMap{root.path(), {}, {}}};
};

TEST_F(SpoolerTest, KeepsEachJobAsANumberedFileUntilItPrints) {
    Spooler spooler(spool_in_root, printer, files);
    ASSERT_TRUE(spooler.submit(bytes("sheet 1"), 42));
    // 65535 is the largest 16-bit document number and fills all five digits of its field; 42 above
    // is padded to 00042. The first field counts submissions in six digits.
    ASSERT_TRUE(spooler.submit(bytes("orders"), 65535));
    EXPECT_EQ(names_in(spool), (std::vector<std::string>{"000001-00042.prn", "000002-65535.prn"}))
        << "nothing else (no half-written files) is left";
    EXPECT_EQ(file_text(spool / "000001-00042.prn"), "sheet 1");

    auto queue = spooler.queue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].submission, 1u);
    EXPECT_EQ(queue[0].document, 42);
    EXPECT_EQ(queue[0].size, 7u);
    EXPECT_EQ(queue[0].file, spool_in_root / "000001-00042.prn");
    EXPECT_EQ(queue[1].document, 65535);
    EXPECT_TRUE(printer.jobs.empty()) << "submitting does not print";

    spooler.feed();
    EXPECT_EQ(printer.jobs, (std::vector<std::string>{"sheet 1", "orders"}));
    EXPECT_TRUE(spooler.queue().empty());
    EXPECT_TRUE(names_in(spool).empty());
}

TEST_F(SpoolerTest, AJobThePrinterRefusesWaitsAndKeepsItsPlace) {
    Spooler spooler(spool_in_root, printer, files);
    spooler.submit(bytes("first"), 1);
    spooler.submit(bytes("second"), 2);
    printer.online = false;
    // With the printer offline the feed must leave both files in place; losing one here would lose
    // a job that never printed.
    spooler.feed();
    EXPECT_EQ(spooler.queue().size(), 2u);

    printer.online = true;
    // The new job gets a number above the two still waiting, so it prints last even though the
    // printer is ready by now.
    spooler.submit(bytes("third"), 3);
    spooler.feed();
    EXPECT_EQ(printer.jobs, (std::vector<std::string>{"first", "second", "third"}));
}

// Numbering starts from the files found on disk: the highest real job is 41, so the next is 42.
// The names with 50 and 60 are not well-formed jobs, one for its extra suffix and the other
// because 99999 exceeds 65535. Had they counted, the new job would have become 51 or 61.
TEST_F(SpoolerTest, NumbersGoOnAfterTheHighestWaitingJobAndForeignFilesAreLeft) {
    root.write("host\\spool\\000041-00007.prn", "old job");
    root.write("host\\spool\\000009-00001.prn", "older job");
    root.write("host\\spool\\notes.txt", "not a job");
    root.write("host\\spool\\000050-00001.prn.Ab12Cd", "half-written");
    root.write("host\\spool\\000060-99999.prn", "document number too large");
    Spooler spooler(spool_in_root, printer, files);
    ASSERT_TRUE(spooler.submit(bytes("new"), 8));
    EXPECT_TRUE(std::filesystem::exists(spool / "000042-00008.prn"));

    spooler.feed();
    // Printing follows the submission number, 9 then 41 then 42, and not the order in which the
    // files were created.
    EXPECT_EQ(printer.jobs, (std::vector<std::string>{"older job", "old job", "new"}));
    EXPECT_EQ(names_in(spool), (std::vector<std::string>{"000050-00001.prn.Ab12Cd",
                                                         "000060-99999.prn", "notes.txt"}));
}

// A group's jobs are written as they come but appear, and print, only at its end, all at
// once; one that could not be written is refused as it comes, the others print.
TEST_F(SpoolerTest, AGroupOfJobsIsNamedAndPrintedTogetherAtItsEnd) {
    Spooler spooler(spool_in_root, printer, files);
    ASSERT_TRUE(spooler.submit(bytes("before"), 1));
    spooler.begin_group();
    ASSERT_TRUE(spooler.submit(bytes("declaration 4"), 4));
    // A feed in the middle of a group prints the job queued before it and must pass over the
    // group's own stored files.
    spooler.feed();
    ASSERT_TRUE(spooler.submit(bytes("declaration 5"), 5));
    EXPECT_EQ(printer.jobs, std::vector<std::string>{"before"});
    EXPECT_EQ(spooler.queue().size(), 0u) << "nothing of the group is a job yet";
    EXPECT_TRUE(spooler.end_group());
    EXPECT_EQ(printer.jobs, (std::vector<std::string>{"before", "declaration 4", "declaration 5"}));
    EXPECT_TRUE(names_in(spool).empty());

    spooler.begin_group();
    ASSERT_TRUE(spooler.submit(bytes("declaration 6"), 6));
    // The limit is in force for document 7 alone: its 13 bytes exceed 3, so the submission returns
    // false. It is lifted before document 8, which shows that the group goes on after a failure.
    files.limit_writes(3);
    EXPECT_FALSE(spooler.submit(bytes("declaration 7"), 7));
    files.limit_writes(std::nullopt);
    ASSERT_TRUE(spooler.submit(bytes("declaration 8"), 8));
    // Still true although document 7 was refused: that failure was already reported by its own
    // submit.
    EXPECT_TRUE(spooler.end_group());
    EXPECT_EQ(printer.jobs, (std::vector<std::string>{"before", "declaration 4", "declaration 5",
                                                      "declaration 6", "declaration 8"}));
    EXPECT_TRUE(names_in(spool).empty()) << "no temporary of the failed job is left";
}

// Cancelling removes the jobs and nothing else: the folder's lock file, a foreign file, a
// half-written one (swept by the next submission), and what a link in the folder leads to stay.
TEST_F(SpoolerTest, CancelRemovesEveryWaitingJobAndNothingElse) {
    Spooler spooler(spool_in_root, printer, files);
    spooler.cancel_all();  // no folder yet
    spooler.submit(bytes("a"), 1);
    spooler.submit(bytes("b"), 2);
    root.write("host\\spool\\000003-00001.prn.Ab12Cd", "left by a crash");
    root.write("host\\spool\\notes.txt", "not a job");
    root.write("dat\\graf.dat", "kept");
    // The link's name is a well-formed job name, so what keeps it out of the queue is being a
    // link. Its target is relative to the spool folder, two levels below the root.
    std::filesystem::create_symlink("../../dat/graf.dat", spool / "000004-00001.prn");
    ASSERT_TRUE(files.lock("host\\spool\\000001-00001.prn").ok());  // makes the lock file
    spooler.cancel_all();
    EXPECT_TRUE(spooler.queue().empty());
    EXPECT_EQ(names_in(spool), (std::vector<std::string>{"000003-00001.prn.Ab12Cd",
                                                         "000004-00001.prn", "notes.txt"}));
    EXPECT_TRUE(std::filesystem::exists(spool / dos::kLockFileName));
    EXPECT_EQ(file_text(root.path() / "dat" / "graf.dat"), "kept");
    // A feed after cancelling proves that nothing is left to print, neither the cancelled jobs nor
    // the file behind the link.
    spooler.feed();
    EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(SpoolerTest, EmptyJobsAreNotKeptAndAnUnusableFolderFailsTheSubmission) {
    Spooler spooler(spool_in_root, printer, files);
    // An empty job counts as success, so a caller need not treat a document without output as an
    // error.
    EXPECT_TRUE(spooler.submit({}, 5));
    EXPECT_TRUE(spooler.queue().empty());

    root.write("host\\blocked", "a file where the folder should be");
    // The path runs through a regular file, so the spool folder can't be created and submit has to
    // report it.
    Spooler blocked("host/blocked/spool", printer, files);
    EXPECT_FALSE(blocked.submit(bytes("job"), 1));
    EXPECT_TRUE(blocked.queue().empty());
}

// The road of a job to a print command: stored, then piped to it once the sink takes it.
TEST_F(SpoolerTest, FeedsAPrintCommand) {
    auto out = root.path() / "host" / "printed";
    auto script = test::write_script(root.path(), "lp", "cat >> \"$1\"");
    PrinterSinkImpl sink(dos::Beneath(root.path()), "host/printer.prn",
                         script.string() + " " + out.string());
    Spooler spooler(spool_in_root, sink, files);
    // Both jobs carry document number 12, so the submission number alone keeps their files apart
    // and in order.
    spooler.submit(bytes("page 1\f"), 12);
    spooler.submit(bytes("page 2\f"), 12);
    spooler.feed();
    EXPECT_EQ(file_text(out), "page 1\fpage 2\f");
    EXPECT_TRUE(spooler.queue().empty());
}

}  // namespace
}  // namespace gtd::shell
