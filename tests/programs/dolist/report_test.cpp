// The report (F9): its bytes at the printer port, a busy printer, Esc between lines.
#include <gtest/gtest.h>

#include "programs/dolist/list_run.hpp"

namespace gtd::test::dolist {
namespace {

TEST(ListReport, OneLinePerDeclarationInListOrder) {
    ListRun list(1);
    write_declaration(list.host.root(), 2, kNoInvoiceType);
    write_declaration(list.host.root(), 3);
    list.request(0);
    // each line polls the keyboard: the polls take the three Lefts
    list.host.queue_keys({key::Down, key::F9, key::Left, key::Left, key::Left});
    list.run_until_script_ends();
    list.host.dos().port.flush();
    Bytes expected = report_start();
    append(expected, report_line(1, true));
    append(expected, report_line(2, false));
    append(expected, report_line(3, true));
    append(expected, kReportEnd);
    ASSERT_EQ(list.host.printer.printed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(list.host.printer.printed[i], expected[i]) << "byte " << i;
    ASSERT_EQ(list.host.text_windows.size(), 1u);
    EXPECT_EQ(list.host.text_windows[0], cp(" Ждите, идет печатание... "));
    // the message window closed, the list's key labels back
    EXPECT_EQ(list.host.closed_windows, 1);
    EXPECT_EQ(cp866::decode(list.host.key_labels[8]), "Отчет ");

    // and the list as it stood before the report
    ListRun before(1);
    write_declaration(before.host.root(), 2, kNoInvoiceType);
    write_declaration(before.host.root(), 3);
    before.request(0);
    before.host.queue_keys({key::Down});
    before.run_until_script_ends();
    for (int row = 0; row < screen::kRows; ++row)
        EXPECT_EQ(list.text(row), before.text(row)) << row;
}

TEST(ListReport, EscBetweenLinesStopsIt) {
    ListRun list(3);
    list.request(0);
    list.host.queue_keys({key::F9, key::Esc, key::Esc});
    EXPECT_EQ(list.run(), 0);
    list.host.dos().port.flush();
    Bytes expected = report_start();
    append(expected, report_line(1, true));
    append(expected, kReportEnd);
    EXPECT_EQ(list.host.printer.printed, expected);
}

TEST(ListReport, BusyPrinterIgnoresTheKey) {
    ListRun list(2);
    list.request(0);
    list.host.dos().port.set_offline(true);
    list.host.queue_keys({key::F9, key::Esc});
    EXPECT_EQ(list.run(), 0);
    list.host.dos().port.flush();
    EXPECT_TRUE(list.host.printer.printed.empty());
    EXPECT_TRUE(list.host.text_windows.empty());
}

}  // namespace
}  // namespace gtd::test::dolist
