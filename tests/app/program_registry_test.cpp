/*
 * Walks the table of programs and checks the rules its entries must keep, then looks up a few
 * names that have to be present.
 */
#include "app/program_registry.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gtd {
namespace {

TEST(ProgramRegistry, EveryProgramOnceWithAnEntryAndTitledJobs) {
    const shell::ProgramTable programs = suite_programs();
    ASSERT_FALSE(programs.empty());
    std::set<std::string_view> names;
    for (const shell::Program& p : programs) {
        // `insert` reports false for a name already in the set, which is how a duplicate shows.
        EXPECT_TRUE(names.insert(p.name).second) << "twice: " << p.name;
        EXPECT_NE(p.entry, nullptr) << p.name;
        EXPECT_FALSE(p.name.empty());
        EXPECT_LE(p.name.size(), 8u) << "a DOS file name: " << p.name;
        for (const shell::Job& job : p.jobs) {
            EXPECT_FALSE(job.title.empty()) << p.name;
            // Strictly below the limit: an argument of exactly that size fails.
            EXPECT_LT(job.argument.size(), shell::kPathArgumentSize) << p.name;
        }
    }
    for (std::string_view shipped : {"declar", "_dolist", "_docld", "_recedt", "_optset"})
        EXPECT_TRUE(names.count(shipped)) << shipped;
}

}  // namespace
}  // namespace gtd
