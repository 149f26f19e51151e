#include "mkroot/diagnostic.hpp"

#include <gtest/gtest.h>

namespace gtd::mkroot {
namespace {

TEST(Diagnostic, SaysTheFileAndLineItKnows) {
    EXPECT_EQ(Diagnostic("eva.pal.txt", 3, "no attribute").text(),
              "eva.pal.txt line 3: no attribute");
    EXPECT_EQ(Diagnostic("", 7, "unknown marker").text(), "line 7: unknown marker");
    EXPECT_EQ(Diagnostic("eva.pal.txt", 0, "index 2A missing").text(),
              "eva.pal.txt: index 2A missing");
    EXPECT_EQ(Diagnostic("cannot write dat\\x.dat").text(), "cannot write dat\\x.dat");
}

// A refusal becomes the result of whatever the part answers with; steps in order stop at the
// first refusal, whose diagnostic is the answer.
TEST(Diagnostic, ARefusalIsTheResultAndStopsTheStepsAfterIt) {
    const Built<int> refused = dos::failure(Diagnostic{"map", 2, "malformed"});
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error.text(), "map line 2: malformed");
    EXPECT_TRUE(Built<int>{7}.ok());

    std::string ran;
    // Makes a step that adds its letter to `ran` when it is called, so the string shows which
    // steps ran and in what order.
    auto step = [&](char name, bool fails) {
        return [&ran, name, fails]() -> Built<> {
            ran += name;
            if (fails) return dos::failure(std::string("stopped at ") + name);
            return {};
        };
    };
    const Built<> all = in_order(step('a', false), step('b', false));
    EXPECT_TRUE(all.ok());
    EXPECT_EQ(ran, "ab");
    ran.clear();
    // Step c would fail too; that its letter is absent and the error names b shows it was not
    // called.
    const Built<> stopped = in_order(step('a', false), step('b', true), step('c', true));
    EXPECT_EQ(stopped.error.text(), "stopped at b");
    EXPECT_EQ(ran, "ab");
}

}  // namespace
}  // namespace gtd::mkroot
