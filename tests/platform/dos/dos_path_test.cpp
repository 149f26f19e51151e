/*
 * Runs tables of texts through parse_dos_path and compares the drive and component list it
 * returns, or the error it refuses with. Parsing is purely textual here: no file or folder is set
 * up, so a refusal comes from the spelling alone. Accepted paths keep their letter case and fall
 * to drive C when no drive is named. Wildcards are refused unless the caller passes
 * PathUse::pattern.
 */
#include "platform/dos/dos_path.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gtd::dos {
namespace {

struct ParsedCase {
    // A view with its own length, because one case carries a NUL in the middle; the parser must
    // stop there and drop what follows.
    std::string_view text;
    Drive drive;
    std::vector<std::string> components;
};

TEST(DosPathParse, DriveAndNormalisedComponents) {
    const ParsedCase cases[] = {
        {"dat\\graf.dat", Drive::c, {"dat", "graf.dat"}},
        {"C:\\DAT\\X.DAT", Drive::c, {"DAT", "X.DAT"}},
        {"c:dat\\x.dat", Drive::c, {"dat", "x.dat"}},
        {"a:\\dorva.ccd", Drive::a, {"dorva.ccd"}},
        {"B:DEKL.DBF", Drive::b, {"DEKL.DBF"}},
        {"doc/00041.imd", Drive::c, {"doc", "00041.imd"}},
        {"\\\\dat\\\\.\\graf.dat\\", Drive::c, {"dat", "graf.dat"}},
        {"dat\\tmp\\..\\graf.dat", Drive::c, {"dat", "graf.dat"}},
        {"/etc/passwd", Drive::c, {"etc", "passwd"}},  // root-relative, never the host's /etc
        {"readme.", Drive::c, {"readme"}},             // DOS drops a trailing dot
        {"", Drive::c, {}},
        {"a:", Drive::a, {}},
        {std::string_view("cnf\\number.cnf\0garbage", 23), Drive::c, {"cnf", "number.cnf"}},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_dos_path(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.value.drive, c.drive) << c.text;
        EXPECT_EQ(parsed.value.components, c.components) << c.text;
    }
}

struct RefusedCase {
    std::string_view text;
    Error error;
};

// Each ".." cancels one earlier component: in dat\..\..\x the first cancels dat and the second has
// nothing left to cancel, so the path is refused and not clamped to the root.
TEST(DosPathParse, RefusesWhatIsNoDosNameOrClimbsOut) {
    const RefusedCase cases[] = {
        {"..\\x.dat", error::path_not_found},
        {"dat\\..\\..\\x", error::path_not_found},
        {"a:\\..\\dat\\graf.dat", error::path_not_found},
        {"d:\\x.dat", error::invalid_drive},
        {"Z:x", error::invalid_drive},
        {"1:x", error::invalid_drive},
        {"dat\\gr*f.dat", error::path_not_found},  // wildcards only in find patterns
        {"dat\\gr?f.dat", error::path_not_found},
        {"dat\\a.b.c", error::path_not_found},
        {"dat\\.write-protect", error::path_not_found},
        {"dat\\...", error::path_not_found},
        {"dat\\x:y", error::path_not_found},
        {"dat\\a b.dat", error::path_not_found},
        {"dat\\\x01x.dat", error::path_not_found},
        {"dat\\\xE0.dat", error::path_not_found},  // cp866 letter
        {"dat\\a|b", error::path_not_found},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_dos_path(c.text).error, c.error) << c.text;
    EXPECT_EQ(parse_dos_path(std::string(kMaxPathBytes + 1, 'a')).error, error::path_not_found);
}

TEST(DosPathParse, WildcardsOnlyInTheLastComponentOfAPattern) {
    const auto pattern = parse_dos_path("doc\\?????.imd", PathUse::pattern);
    ASSERT_TRUE(pattern.ok());
    EXPECT_EQ(pattern.value.components, (std::vector<std::string>{"doc", "?????.imd"}));
    EXPECT_TRUE(parse_dos_path("*.*", PathUse::pattern).ok());
    // Pattern use loosens only the last component; a wildcard in a folder name is still refused.
    EXPECT_EQ(parse_dos_path("d*c\\x.imd", PathUse::pattern).error, error::path_not_found);
}

}  // namespace
}  // namespace gtd::dos
