/*
 * Checks the bytes that PrintStream sends to a printer port or, as jobs, to the spooler. Text and
 * commands are written first and looked at after submit, on the fake printer's paper or in the
 * host's list of jobs. The first failure is final for a stream: whatever is written later is
 * dropped and submit keeps returning false, even when the device works again.
 */
#include "kit/print_stream.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

// What a port stream has put on paper once it has been submitted.
std::string printed(test::FakeHost& host) {
    return test::text(host.printer.printed);
}

TEST(PrintStream, PortTakesLinesCommandsAndPageEnds) {
    // Some expected strings are split in two because a hex escape takes in every hex digit after
    // it: without the split, the 'a' after \x0f or the '3' after \x1b would become part of the
    // number.
    struct Case {
        const char* name;
        void (*write)(PrintStream&);
        std::string paper;
    } cases[] = {
        {"line with margin",
         [](PrintStream& s) {
             // The margin goes in front of every line, even an empty one, which therefore prints
             // as three spaces and a line end.
             s.set_margin(3);
             s.line(test::bytes("ab")).line(test::bytes(""));
         },
         "   ab\r\n   \r\n"},
        {"margin alone, raw text, form feed",
         [](PrintStream& s) {
             // Raw text gets no margin of its own, so margin() has to be called for it.
             s.set_margin(2);
             s.margin().put(test::bytes("x\r\n")).form_feed();
         },
         "  x\r\n\x0c"},
        {"condensed run",
         [](PrintStream& s) {
             s.begin_pitch(Pitch::condensed).put('a').end_pitch(Pitch::condensed);
         },
         "\x0f"
         "a\x12"},
        {"elite run",
         [](PrintStream& s) { s.begin_pitch(Pitch::elite).put('a').end_pitch(Pitch::elite); },
         "\x1bMa\x1bP"},
        {"pica needs no command",
         [](PrintStream& s) { s.begin_pitch(Pitch::pica).put('a').end_pitch(Pitch::pica); }, "a"},
        {"line spacing", [](PrintStream& s) { s.line_spacing(36); },
         "\x1b"
         "3\x24"},
        {"Cyrillic text",
         [](PrintStream& s) { s.put_by_alphabet(test::bytes("C"), test::bytes("L")); }, "C"},
    };
    for (const auto& c : cases) {
        test::FakeHost host;
        auto stream = PrintStream::to_port(host);
        EXPECT_TRUE(stream.ready());
        c.write(stream);
        EXPECT_TRUE(stream.submit()) << c.name;
        EXPECT_EQ(printed(host), c.paper) << c.name;
        EXPECT_TRUE(host.spooled.empty()) << c.name;
    }
}

TEST(PrintStream, LaserPrinterTakesLatinAndNoSpacingCommands) {
    for (std::uint8_t bits : {std::uint8_t{printer_bit::laser},
                              std::uint8_t{printer_bit::laser | printer_bit::pins24}}) {
        test::FakeHost host;
        host.printer_block_bytes[0] = bits;
        auto stream = PrintStream::to_port(host);
        // Of these two calls only the Latin text reaches the paper: the spacing command is left
        // out for a laser printer, with or without the pins24 bit.
        stream.line_spacing(24).put_by_alphabet(test::bytes("C"), test::bytes("L"));
        stream.submit();
        EXPECT_EQ(printed(host), "L");
    }
    test::FakeHost host;
    host.printer_block_bytes[0] = printer_bit::pins24 | printer_bit::graphic;
    auto block = read_printer_block(host);
    EXPECT_TRUE(block.pins24());
    EXPECT_TRUE(block.graphic());
    EXPECT_FALSE(block.latin());
    // The graphic bit stays set; adding the laser bit alone makes graphic() answer false.
    host.printer_block_bytes[0] |= printer_bit::laser;
    EXPECT_FALSE(read_printer_block(host).graphic()) << "graphic printing is for dot matrix only";
}

TEST(PrintStream, OfflinePortStopsTheStream) {
    test::FakeHost host;
    auto stream = PrintStream::to_port(host);
    stream.line(test::bytes("one"));
    // The port goes offline between two lines, so the stream already fails while "two" is written
    // and not only at submit.
    host.dos().port.set_offline(true);
    EXPECT_FALSE(stream.ready());
    stream.line(test::bytes("two"));
    EXPECT_TRUE(stream.failed());
    host.dos().port.set_offline(false);
    stream.line(test::bytes("three")).form_feed();  // dropped: the page is not whole
    EXPECT_FALSE(stream.submit());
    // A false submit does not mean an empty page: the line accepted before the failure is still
    // printed.
    EXPECT_EQ(printed(host), "one\r\n");
}

TEST(PrintStream, RefusedBytesStopTheStream) {
    test::FakeHost host;
    auto stream = PrintStream::to_port(host);
    stream.line(test::bytes("one"));
    // Unlike an offline port, this is not noticed until submit, and then nothing at all gets
    // printed.
    host.printer.offline = true;  // the sink refuses the run when the port hands it over
    EXPECT_FALSE(stream.submit());
    host.printer.offline = false;
    stream.line(test::bytes("two"));
    EXPECT_FALSE(stream.submit());
    EXPECT_TRUE(host.printer.printed.empty());
}

TEST(PrintStream, SpoolerJobsCarryTheDeclarationNumber) {
    test::FakeHost host;
    auto stream = PrintStream::to_spooler(host, 41);
    EXPECT_TRUE(stream.submit()) << "an empty job is not submitted";
    stream.set_margin(1);
    stream.line(test::bytes("page 1")).form_feed();
    // One space of margin, six characters, two for the line end and one form feed: 1 + 6 + 2 + 1 =
    // 10.
    EXPECT_EQ(stream.pending(), 10u);
    EXPECT_TRUE(host.spooled.empty()) << "nothing leaves before submit";
    EXPECT_TRUE(stream.submit());
    stream.line(test::bytes("page 2"));
    // Text still waiting goes out first as a job of its own, so this call adds two jobs, "page 2"
    // and then the file, and the order on paper is kept.
    EXPECT_TRUE(stream.submit_file("dat\\down0001.dat"));
    ASSERT_EQ(host.spooled.size(), 3u);
    EXPECT_EQ(test::text(host.spooled[0].bytes), " page 1\r\n\x0c");
    EXPECT_EQ(test::text(host.spooled[1].bytes), " page 2\r\n");
    EXPECT_EQ(host.spooled[2].file, "dat\\down0001.dat");
    for (const auto& job : host.spooled) EXPECT_EQ(job.document, 41u);
    EXPECT_TRUE(host.printer.printed.empty());
    EXPECT_EQ(stream.pending(), 0u);
}

TEST(PrintStream, RefusedSpoolerJobStopsTheStream) {
    test::FakeHost host;
    host.spool_answer = kNotFound;
    auto stream = PrintStream::to_spooler(host, 7);
    stream.line(test::bytes("a"));
    EXPECT_FALSE(stream.submit());
    EXPECT_TRUE(stream.failed());
    host.spool_answer = kDone;
    stream.line(test::bytes("b"));
    EXPECT_FALSE(stream.submit());
    EXPECT_FALSE(stream.submit_file("dat\\x.dat"));
    // The host records the refused job too, so the one entry is "a"; neither "b" nor the file was
    // offered to it.
    EXPECT_EQ(host.spooled.size(), 1u);
    // Uses a new stream, because the failed one would refuse any name and prove nothing about the
    // length.
    EXPECT_FALSE(PrintStream::to_spooler(host, 7).submit_file(std::string(100, 'x')))
        << "a name must leave room for its zero";
}

}  // namespace
}  // namespace gtd::common
