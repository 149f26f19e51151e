/*
 * Calls the host's services directly, as a program would, and checks what they leave in memory, on
 * disk, at the printer and on the screen. Several services pass data through shared state: the
 * exchange buffer carries a file name to the spooler, and a palette once read stays in use until
 * it is dropped. The order of calls within a test therefore matters. Many cases give a service a
 * number, size or offset out of range and expect it to cut or ignore the input instead of failing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services_scripts.hpp"
#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

using HostServicesTest = ShellTest;

TEST_F(HostServicesTest, SortOrdersEntriesByTheirKeyAndKeepsEqualKeysInOrder) {
    // Directory entries of 16 bytes: 4 bytes that differ, the name from offset 4.
    const char* names[] = {"00003.IMD", "00001.IMD", "00002.IMD", "00001.IMD"};
    // Four paragraphs of 16 bytes, one for each entry.
    std::uint16_t segment = machine.arena.allocate(4).value;
    for (int i = 0; i < 4; ++i) {
        auto entry = machine.arena.bytes(FarPtr{segment, static_cast<std::uint16_t>(16 * i)}, 16);
        std::fill(entry.begin(), entry.end(), 0);
        // The first byte lies before the key and marks where the entry stood at the start: a, b,
        // c, d.
        entry[0] = static_cast<std::uint8_t>('a' + i);
        std::copy_n(names[i], 9, entry.begin() + 4);
    }
    host().sort(segment, 4, 1, 4);
    std::string order;
    for (int i = 0; i < 4; ++i)
        order += static_cast<char>(
            machine.arena.get_u8(FarPtr{segment, static_cast<std::uint16_t>(16 * i)}));
    // The two entries named 00001 come first and keep their order, b before d. Then come 00002,
    // which is c, and 00003, which is a.
    EXPECT_EQ(order, "bdca");

    host().sort(segment, 4, 1, 16);    // no key bytes: nothing moves
    host().sort(0x9FFF, 60000, 1, 0);  // beyond the arena: cut to what is there
    host().sort(segment, 4, 0, 0);
    // The three calls above must leave the sorted table as it was, so b is still first.
    EXPECT_EQ(machine.arena.get_u8(FarPtr{segment, 0}), 'b');
}

TEST_F(HostServicesTest, ChangeExtensionReplacesOrAddsTheExtension) {
    struct Case {
        std::string path, extension, expected;
    };
    // The explicit length 20 keeps the NUL and the "junk" after it in the string: the path must
    // end at the NUL. An extension is cut to three characters, and the dot in "dat.d" does not
    // count because a backslash follows it.
    const Case cases[] = {
        {std::string("dat\\currenc.dat\0junk", 20), "ddf", "dat\\currenc.ddf"},
        {"cnf\\prnpar.cnf", std::string("$$$\0", 4), "cnf\\prnpar.$$$"},
        {"dat\\noext", "ddf", "dat\\noext.ddf"},
        {"dat.d\\file", "ddfx", "dat.d\\file.ddf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The 0xEE filling makes a missing terminator visible, as the comparison takes in one byte
        // beyond the expected text.
        std::vector<std::uint8_t> result(40, 0xEE);
        host().change_extension(cp866::encode(c.path), cp866::encode(c.extension), result);
        EXPECT_EQ(std::string(result.begin(), result.begin() + c.expected.size() + 1),
                  c.expected + '\0');
    }
    std::vector<std::uint8_t> small(5, 0xEE);
    host().change_extension(cp866::encode("dat\\long.dat"), cp866::encode("ddf"), small);
    // With five bytes of room the result is cut to four characters, so that the terminator still
    // fits.
    EXPECT_EQ(std::string(small.begin(), small.end()), std::string("dat\\\0", 5));
}

TEST_F(HostServicesTest, SettingsAreReadAndWrittenAsTheirThreeBytesAndKept) {
    std::array<std::uint8_t, 3> yes = {3, 1, 1};
    host().write_setting(5, yes);
    host().write_setting(9, yes);  // no such setting
    // The buffer is larger than a setting. The fourth byte must stay 0xEE, as a read writes three
    // bytes only.
    std::vector<std::uint8_t> buffer(16, 0xEE);
    host().read_setting(5, buffer);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 4),
              (std::vector<std::uint8_t>{3, 1, 1, 0xEE}));
    EXPECT_EQ(host().setting_is_yes(5), 1);
    EXPECT_EQ(host().setting_is_yes(4), 0);
    EXPECT_EQ(host().setting_is_yes(0), 0);
    EXPECT_EQ(host().setting_is_yes(9), 0);
    // A second object reads the folder afresh, so this shows that the write reached the disk while
    // the host was still running.
    shell::HostSettings reloaded(dos::Beneath(root.path()));
    EXPECT_TRUE(reloaded.yes(5));
}

TEST_F(HostServicesTest, ExchangeCopiesStayInsideTheBuffer) {
    EXPECT_EQ(host().exchange().size(), shell::kExchangeSize);
    // More than the buffer holds: the copy in stops after 4096 bytes, and the copy out leaves the
    // rest of its target alone, so index 4096 keeps its 0.
    std::vector<std::uint8_t> big(5000, 0x41);
    host().exchange_put(big);
    std::vector<std::uint8_t> back(5000, 0);
    host().exchange_get(back);
    EXPECT_EQ(back[4095], 0x41);
    EXPECT_EQ(back[4096], 0);
    // Two begins against three ends: the calls may nest, and an end too many must do no harm.
    host().begin_exclusive();
    host().begin_exclusive();
    host().end_exclusive();
    host().end_exclusive();
    host().end_exclusive();
    EXPECT_EQ(host().presence(), 4);
    EXPECT_EQ(host().upper(0xA0), 0x80);  // а -> А
}

TEST_F(HostServicesTest, ColoursOfGroup4ComeFromEvaPalWhereItHasThem) {
    root.write("dat\\eva.pal", std::vector<std::uint8_t>{0x11, 0x22, 0x33});
    EXPECT_EQ(host().colour(4, 2), 0x33);                              // read on first use
    EXPECT_EQ(host().colour(4, shell::element::field_editing), 0x70);  // beyond the file
    root.write("dat\\eva.pal", std::vector<std::uint8_t>{0x44, 0x55, 0x66});
    EXPECT_EQ(host().colour(4, 2), 0x33);  // read once
    // A request to group 2 drops the palette in memory, so the next request to group 4 reads the
    // file again and gets 0x66.
    EXPECT_EQ(host().colour(2, 0), 0);     // take the new colours
    EXPECT_EQ(host().colour(4, 2), 0x66);
    EXPECT_EQ(host().colour(4, 400), 0x07);
}

TEST_F(HostServicesTest, SpooledFilesAndBytesReachThePrinter) {
    root.write("tmp\\page.prn", std::string_view("page one\f"));
    std::string name = "tmp\\page.prn";
    // spool_file takes its file name from the exchange buffer. The added 1 copies the terminator
    // too, so that nothing left there from before joins the name.
    host().exchange_put(
        std::span(reinterpret_cast<const std::uint8_t*>(name.c_str()), name.size() + 1));
    EXPECT_EQ(host().spool_file(12), kDone);
    EXPECT_EQ(host().spool_bytes(cp866::encode("bytes"), 12), kDone);
    EXPECT_EQ(std::string(sink.printed.begin(), sink.printed.end()), "page one\fbytes");
    name = "tmp\\missing.prn";
    host().exchange_put(
        std::span(reinterpret_cast<const std::uint8_t*>(name.c_str()), name.size() + 1));
    EXPECT_EQ(host().spool_file(12), kNotFound);
    // Zero means ready; other values mean the printer can't take output.
    EXPECT_EQ(host().printer_ready(), 0);
    machine.port.set_offline(true);
    EXPECT_NE(host().printer_ready(), 0);
}

TEST_F(HostServicesTest, OutsideProgramsRunWithTheScreenSuspended) {
    auto script = write_script(root.at("dat"), "task.exe", "echo \"$1 $2\" > ran.txt; exit 3");
    // The command tail is split at blanks and its closing carriage return is dropped, so the
    // script sees two arguments. Its exit status 3 comes back as the result.
    EXPECT_EQ(host().execute("dat\\task.exe", std::string_view("a:\\x.ccd  b\r", 12)), 3);
    EXPECT_EQ(file_text(root.at("ran.txt")), "a:\\x.ccd b\n");
    EXPECT_EQ(backend.suspends, 1);
    EXPECT_EQ(backend.resumes, 1);

    // One Esc for each of the two failures below, to close the message that reports it.
    backend.keys({key::Esc, key::Esc});
    EXPECT_EQ(host().execute("dat\\nothing.exe", ""), kNotFound);
    EXPECT_EQ(host().run_outside("zz"), kNotFound);  // not an outside program we know
    EXPECT_EQ(backend.suspends, 1);
    EXPECT_TRUE(backend.events.empty());  // both were reported
}

}  // namespace
}  // namespace gtd::test
