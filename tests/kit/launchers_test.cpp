/*
 * Checks what the launch functions leave in the exchange buffer and which programs they ask the
 * host to run. The buffer starts out filled with 0xEE, so a byte that was never written can be
 * told from one that was written as zero. Where the moment of the copy matters, the started
 * program itself takes the snapshot.
 */
#include "kit/launchers.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

TEST(Launchers, FilePathGoesIntoTheExchangeBufferBeforeTheStart) {
    struct Case {
        std::uint16_t (*launch)(Host&, ByteSpan);
        std::string_view program;
    } cases[] = {
        {launch_settings_editor, "dat\\_optset.exe"},
        {launch_record_editor, "dat\\_recedt.exe"},
        {launch_nomenclature_browser, "dat\\_nomvw.exe"},
    };
    for (auto c : cases) {
        test::FakeHost host;
        host.exchange_buffer.fill(0xEE);
        std::vector<std::uint8_t> seen;
        // Runs in place of the program, so the bytes it sees must have been copied before the
        // start. It takes 101 bytes, one more than the argument holds, to catch a copy that runs
        // on too far.
        host.register_program(c.program, [&](Host& h) {
            auto ex = h.exchange();
            seen.assign(ex.begin(), ex.begin() + 101);
            return 7;
        });
        std::vector<std::uint8_t> path(kFilePathArgument, 0);
        auto name = test::bytes("cnf\\dekl.cnf");
        std::copy(name.begin(), name.end(), path.begin());
        path.back() = 'Z';  // all 100 bytes are handed over, not just the zero-ended path
        EXPECT_EQ(c.launch(host, path), 7u);
        // Stops the test here if the program never ran, because seen would be empty and seen[100]
        // below would read past it.
        ASSERT_EQ(seen.size(), 101u) << c.program;
        EXPECT_TRUE(std::equal(path.begin(), path.end(), seen.begin())) << c.program;
        EXPECT_EQ(seen[100], 0xEE) << "only 100 bytes copied";
    }
}

TEST(Launchers, ShortPathAreaIsZeroPadded) {
    test::FakeHost host;
    host.exchange_buffer.fill(0xEE);
    launch_settings_editor(host, test::bytes("cnf\\a"));
    EXPECT_EQ(test::text(std::span(host.exchange_buffer).first(5)), "cnf\\a");
    EXPECT_TRUE(std::all_of(host.exchange_buffer.begin() + 5, host.exchange_buffer.begin() + 100,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(host.programs_run, std::vector<std::string>{"dat\\_optset.exe"});
}

TEST(Launchers, ProgramsWithoutArgumentAndTheOutsideCommand) {
    test::FakeHost host;
    host.exchange_buffer.fill(0xEE);
    // The calculator is not registered, so the start fails, yet its name still appears in
    // programs_run below.
    EXPECT_EQ(launch_calculator(host), kNotFound);  // not installed here
    launch_calendar(host);
    EXPECT_EQ(host.programs_run, (std::vector<std::string>{"dat\\_arith.exe", "dat\\_daybk.exe"}));
    EXPECT_EQ(host.exchange_buffer[0], 0xEE);  // nothing passed
    run_outside_command(host);
    EXPECT_EQ(host.outside_run, std::vector<std::string>{"nc"});
}

}  // namespace
}  // namespace gtd::common
