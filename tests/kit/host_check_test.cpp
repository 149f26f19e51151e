/*
 * Sets the fake host's version and checks the exit code and where the refusal is shown. An old
 * host is still able to show a message, so the text goes there; with version 0 there is no host
 * and it goes to the console.
 */
#include "kit/host_check.hpp"

#include <gtest/gtest.h>

#include "kit/exit_code.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

TEST(HostCheck, HostTooOldShowsTheVersionMessage) {
    test::FakeHost host;
    host.version = 3;
    EXPECT_EQ(check_host(host, version_request(4)), kExitFatal);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(cp866::decode(host.messages[0]), "$ Недостаточный номер версии системы ДОРВА-КТС ");
    EXPECT_TRUE(host.console.empty());
}

TEST(HostCheck, NoHostPrintsThePresenceMessage) {
    test::FakeHost host;
    host.version = 0;
    EXPECT_EQ(check_host(host, version_request(1)), kExitFatal);
    EXPECT_EQ(cp866::decode(host.console), "Эта программа работает только в системе ДОРВА-КТС");
    EXPECT_TRUE(host.messages.empty());
}

// The top bit of the host's version does not count: 0x8002 compares as 2 and meets a request for
// 2, while 0x8001 compares as 1 and fails.
TEST(HostCheck, VersionsCompareInTheirLowerFifteenBits) {
    struct Case {
        std::uint16_t host_version, request;
        int result;
    } cases[] = {
        {4, version_request(4), kExitNormal},     {5, version_request(4), kExitNormal},
        {1, version_request(2), kExitFatal},      {0x8002, version_request(2), kExitNormal},
        {0x8001, version_request(2), kExitFatal},
    };
    for (auto c : cases) {
        test::FakeHost host;
        host.version = c.host_version;
        EXPECT_EQ(check_host(host, c.request), c.result) << c.host_version << " " << c.request;
        // A refusal shows exactly one message and a pass shows none.
        EXPECT_EQ(host.messages.size(), c.result == kExitFatal ? 1u : 0u);
    }
}

// The lower fifteen bits are the version needed, so 0x8004 asks for 4. docdel has no request,
// which is different from asking for version 0.
TEST(HostCheck, RequiredVersionOfEachProgram) {
    struct Case {
        std::string_view program;
        std::optional<std::uint16_t> request;
    } cases[] = {
        {"declar", 0x8004}, {"_tarsel", 0x8004}, {"docout", 0x8004},       {"docin", 0x8004},
        {"paytyp", 0x8004}, {"_prefs", 0x8004},  {"_dolist", 0x8002},      {"archiv", 0x8002},
        {"invoic", 0x8001}, {"_optset", 0x8001}, {"docdel", std::nullopt},
    };
    for (auto c : cases) EXPECT_EQ(host_version_request(c.program), c.request) << c.program;
}

}  // namespace
}  // namespace gtd::common
