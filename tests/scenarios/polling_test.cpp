// A headless run whose program polls the keyboard after the key script has ended: the polls
// find no key, and a program that only ever polls is ended by the virtual clock.
#include <gtest/gtest.h>

#include <chrono>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using PollingAfterTheScript = Scenario;

TEST_F(PollingAfterTheScript, AProgramThatOnlyPollsIsEndedByTheVirtualClock) {
    // The calendar of plans polls while today's day blinks; with no key to come it would
    // poll for ever.
    const auto start = std::chrono::steady_clock::now();
    auto played = play("screen", {"_daybk", "0"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(played.status, 124) << played.err;
    EXPECT_TRUE(played.final_screen().contains("Январь-2026")) << played.final_screen().text();
    EXPECT_LT(took, std::chrono::seconds(10));
}

}  // namespace
}  // namespace gtd::test
