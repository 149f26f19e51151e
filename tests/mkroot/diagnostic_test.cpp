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

TEST(Diagnostic, FailPutsItsTextWhereAskedAndAnswersFalse) {
    std::string error;
    EXPECT_FALSE(fail(&error, {"map", 2, "malformed"}));
    EXPECT_EQ(error, "map line 2: malformed");
    EXPECT_FALSE(fail(nullptr, "nobody asks"));
    const std::optional<int> none = failed(&error, "gone");
    EXPECT_FALSE(none);
    EXPECT_EQ(error, "gone");
}

}  // namespace
}  // namespace gtd::mkroot
