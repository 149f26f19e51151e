// The browser's own keys, on a scripted host.
#include <gtest/gtest.h>

#include "kit/exit_code.hpp"
#include "programs/nomvw/nomvw.hpp"
#include "support/tariff_host.hpp"

namespace gtd::tariff {
namespace {

using test::text;

class NomvwTest : public testing::Test {
  protected:
    // The path goes to the start of the exchange buffer before each test, because nomvw_main gets
    // nothing but the host.
    NomvwTest() {
        test::write_tree(host, formats::test::small_tree());
        const std::string path = "dat\\code.esd";
        std::copy(path.begin(), path.end(), host.exchange_buffer.begin());
    }
    test::FakeHost host;
};

// Whether dat\_rinfo.exe exists decides what F4 does, so the program runs twice on one host,
// before and after the file is written.
TEST_F(NomvwTest, F4GivesTheNotesWhenTheViewerIsThereAndTheCalculatorOtherwise) {
    host.queue_keys({key::F4, key::F10});
    EXPECT_EQ(nomvw_main(host), common::kExitNormal);
    EXPECT_EQ(host.tools, std::vector<std::string>{"calculator"});
    EXPECT_TRUE(host.programs_run.empty());

    host.temp_root().write("dat\\_rinfo.exe", "notes viewer");
    // The host keeps its records from one run to the next; without this the calculator of the
    // first run would still be listed.
    host.tools.clear();
    host.queue_keys({key::Down, key::F4, key::F10});
    EXPECT_EQ(nomvw_main(host), common::kExitNormal);
    EXPECT_TRUE(host.tools.empty());
    ASSERT_EQ(host.programs_run.size(), 1u);
    EXPECT_EQ(host.programs_run[0], "dat\\_rinfo.exe");
    // The current entry's record went along: section 16, level 0.
    EXPECT_EQ(host.exchange_buffer[0], 0);
    // The level is a number in byte 0, but the section is text from byte 1 on, hence the digits as
    // characters.
    EXPECT_EQ(host.exchange_buffer[1], '1');
    EXPECT_EQ(host.exchange_buffer[2], '6');
}

// A single rate card in the list proves that neither F5 on the section nor the Enters on the way
// down asked for one.
TEST_F(NomvwTest, TheRateCardIsAskedForOnlyForNineDigitCodes) {
    // F5 on a section does nothing; Enter on an item asks for its card and stays on the item.
    host.queue_keys(
        {key::F5, key::Down, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::F10});
    EXPECT_EQ(nomvw_main(host), common::kExitNormal);
    EXPECT_EQ(host.tools, std::vector<std::string>{"rate_card"});
    // The nine digits take bytes 3 to 11; the end of the range is one past them.
    EXPECT_EQ(std::string(host.exchange_buffer.begin() + 3, host.exchange_buffer.begin() + 12),
              "847130000");
}

// The path handed over names code.esd, yet the program also needs code.esm beside it. It must find
// this out before it opens a window, so none is left to close.
TEST_F(NomvwTest, AMissingNomenclatureEndsWithExitCodeOne) {
    std::filesystem::remove(host.temp_root().at("dat\\code.esm"));
    EXPECT_EQ(nomvw_main(host), common::kExitFatal);
    EXPECT_TRUE(host.opened_windows.empty());
}

// F4 is left out because its result depends on the notes viewer. F1 shows up among the help
// topics, not the tools, and Esc ends the program just as F10 does.
TEST_F(NomvwTest, ToolKeysReachTheHost) {
    host.queue_keys({key::F1, key::F2, key::F3, key::F8, key::F9, key::Esc});
    EXPECT_EQ(nomvw_main(host), common::kExitNormal);
    EXPECT_EQ(host.tools,
              (std::vector<std::string>{"typewriter", "calendar", "dos_shell", "windows"}));
    ASSERT_EQ(host.help_topics.size(), 1u);
    EXPECT_EQ(std::string(host.help_topics[0].begin(), host.help_topics[0].end()), "nomvw       ");
}

}  // namespace
}  // namespace gtd::tariff
