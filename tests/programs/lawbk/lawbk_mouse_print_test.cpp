// Clicks in the list and the reader, and printing an act to the printer port.
#include <gtest/gtest.h>

#include "formats/scramble.hpp"
#include "lawbk_fixture.hpp"

namespace gtd::tools::lawbk_test {
namespace {

constexpr int kRightFrame = 73, kTopFrame = 1, kBottomFrame = 22, kKeyBarRow = 24;
constexpr int kF10Column = 9 * 8;

TEST(LawbkMouse, ClickOnABlockOpensTheReaderOnItsAct) {
    LawBook book;
    book.write_acts(3, 25);
    book.host.queue_click(30, kTextRow + kBlockRows + 4);  // last row of block 2
    book.host.queue_key(key::PgDn);                        // in the reader
    book.host.queue_click(30, 10, mouse_button::right);    // leaves the reader
    book.run({key::Esc});
    EXPECT_EQ(book.act_in_block(0), 1);
    EXPECT_EQ(book.marked_block(), 1);
}

TEST(LawbkMouse, ClicksThatSelectNothingAreIgnored) {
    LawBook book;
    book.write_acts(2, 25);
    book.host.queue_click(30, kTextRow + 2 * kBlockRows);  // block 3: no act
    book.host.queue_click(kRightFrame, 10);                // frame beside the text
    book.host.queue_click(4, kTextRow);                    // outside the window
    book.run({key::Esc});
    EXPECT_TRUE(book.host.script_done());
    EXPECT_EQ(book.marked_block(), 0);
}

TEST(LawbkMouse, RightFrameCornersPageTheList) {
    LawBook book;
    book.write_acts(9);
    book.host.queue_click(kRightFrame, kBottomFrame);
    book.host.queue_click(kRightFrame, kBottomFrame);
    book.host.queue_click(kRightFrame, kTopFrame);
    book.run({key::Esc});
    EXPECT_EQ(book.act_in_block(0), 2);
}

TEST(LawbkMouse, KeyBarClickAndRightButtonEndTheProgram) {
    for (const auto& [column, row, buttons] :
         {std::tuple{kF10Column, kKeyBarRow, mouse_button::left},
          std::tuple{30, 10, mouse_button::right}}) {
        LawBook book;
        book.write_acts(1);
        book.host.queue_click(column, row, buttons);
        EXPECT_EQ(lawbk_main(book.host), 0);
        EXPECT_EQ(book.host.window_depth(), 0);
    }
}

// Each line goes out five blanks in, with its CR LF; the act ends with a form feed.
Bytes printed_lines(const Bytes& plain) {
    Bytes out;
    for (std::size_t at = 0; at < plain.size(); at += 68) {
        out.insert(out.end(), 5, ' ');
        out.insert(out.end(), plain.begin() + static_cast<std::ptrdiff_t>(at),
                   plain.begin() + static_cast<std::ptrdiff_t>(std::min(at + 68, plain.size())));
    }
    out.push_back(0x0C);
    return out;
}

// The print polls the keyboard after every line, so F5 is the last key scripted: the program
// then waits for one more and the test ends there.
Bytes print_act(LawBook& book, std::initializer_list<key::Code> keys) {
    book.host.queue_keys(keys);
    EXPECT_THROW(lawbk_main(book.host), test::ScriptEnded);
    return book.host.printer.printed;
}

TEST(LawbkPrint, PrintsTheCurrentActLineByLine) {
    LawBook book;
    book.write_acts(2, 3);
    EXPECT_EQ(
        print_act(book, {key::Down, key::F5}),
        printed_lines(formats::descrambled(book.host.temp_root().read(formats::law_file_path(2)))));
}

TEST(LawbkPrint, PartLineAtTheEndIsPrintedAsItIs) {
    LawBook book;
    const Bytes odd(69, 'y');
    book.write_stored(1, formats::scrambled(odd));
    EXPECT_EQ(print_act(book, {key::F5}), printed_lines(odd));
}

TEST(LawbkPrint, EscAfterALineEndsThePrintWithAFormFeed) {
    LawBook book;
    book.write_acts(1, 4);
    book.run({key::F5, key::Esc, key::Esc});
    Bytes want(5, ' ');
    const Bytes first = line_text(1, 1);
    want.insert(want.end(), first.begin(), first.end());
    want.insert(want.end(), {'\r', '\n', 0x0C});
    EXPECT_EQ(book.host.printer.printed, want);
}

TEST(LawbkPrint, BusyPrinterPrintsNothing) {
    LawBook book;
    book.write_acts(1, 4);
    book.host.dos().port.set_offline(true);
    book.run({key::F5, key::Esc});
    book.host.dos().port.set_offline(false);
    book.host.dos().port.flush();
    EXPECT_TRUE(book.host.printer.printed.empty());
}

TEST(LawbkPrint, ReaderPrintsItsActAndAnswersTheToolKeys) {
    LawBook book;
    book.write_acts(2, 2);
    EXPECT_EQ(
        print_act(book,
                  {key::Down, key::Enter, key::F2, key::F3, key::F4, key::F8, key::F9, key::F5}),
        printed_lines(formats::descrambled(book.host.temp_root().read(formats::law_file_path(2)))));
    EXPECT_EQ(book.host.tools, (std::vector<std::string>{"typewriter", "calendar", "calculator",
                                                         "dos_shell", "windows"}));
}

}  // namespace
}  // namespace gtd::tools::lawbk_test
