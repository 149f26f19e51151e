// The boundary of a folder: links that stay inside are followed, every way out is refused,
// with the kernel's walk and with the walk of one component at a time alike.
#include "platform/dos/beneath.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

// Each test runs once per walk, chosen by the bool parameter, against the same tree of links.
// DosRoot builds the root first; the folder beside it stands for everything a path must not reach.
class BeneathTest : public DosRoot, public ::testing::WithParamInterface<bool> {
  protected:
    BeneathTest() {
        // This switch is static and so shared by the whole process, which is why the destructor
        // sets it back to false; otherwise a later test would inherit the walk of this one.
        Beneath::walk_components(GetParam());
        fs::create_directory(outside_);
        put("dat/graf.dat", "graf");
        std::ofstream(outside_ / "secret.txt") << "secret";
        fs::create_symlink("graf.dat", root_ / "dat" / "same.dat");
        fs::create_symlink("../dat", root_ / "doc" / "up");
        fs::create_symlink(outside_ / "secret.txt", root_ / "dat" / "out.dat");
        // Read from dat, the two steps up leave the root for its parent, and the name then leads
        // into the sibling folder, so the way out is hidden in a relative link.
        fs::create_symlink("../../" + outside_.filename().string(), root_ / "dat" / "away");
        // The target lies inside the root, but the link spells it from the host's top, and the
        // cases expect that to be refused too.
        fs::create_symlink(root_ / "dat", root_ / "host" / "absolute");
        fs::create_symlink("loop", root_ / "dat" / "loop");
    }
    ~BeneathTest() override {
        Beneath::walk_components(false);
        std::error_code ignored;
        // The base destructor clears only the root, so the sibling is removed here; the error_code
        // form keeps a failed removal from throwing out of a destructor.
        fs::remove_all(outside_, ignored);
    }
    // What the path reads as, or the errno of the refusal.
    std::string read(const fs::path& relative) const {
        const int fd = beneath_.open(relative, O_RDONLY);
        if (fd < 0) return "errno " + std::to_string(errno);
        char text[64];
        const auto got = ::read(fd, text, sizeof text);
        ::close(fd);
        return std::string(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    }

    // Initialised after the base class, so root_ is already set. The name begins with the root's
    // own name, so a check that merely compared text prefixes would take this folder for part of
    // the root.
    fs::path outside_ = root_.parent_path() / (root_.filename().string() + "-outside");
    Beneath beneath_{root_};
};

TEST_P(BeneathTest, FollowsLinksThatStayInsideAndRefusesEveryWayOut) {
    const std::string refused = "errno " + std::to_string(EXDEV);
    const struct {
        std::string path;
        std::string reads;
    } cases[] = {
        {"dat/graf.dat", "graf"},
        {"dat/same.dat", "graf"},
        {"doc/up/graf.dat", "graf"},
        {"doc/../dat/graf.dat", "graf"},
        {"dat/out.dat", refused},
        {"dat/away/secret.txt", refused},
        {"../" + outside_.filename().string() + "/secret.txt", refused},
        {"host/absolute/graf.dat", refused},
        {outside_.string(), refused},
        {"dat/missing.dat", "errno " + std::to_string(ENOENT)},
        {"dat/loop", "errno " + std::to_string(ELOOP)},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.path), c.reads) << c.path;
}

TEST_P(BeneathTest, CreatesRemovesAndRenamesOnlyInside) {
    // doc/up is a link to dat, so the new file must turn up in dat, not in doc.
    const int made = beneath_.open("doc/up/new.dat", O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(made, 0);
    ::close(made);
    EXPECT_TRUE(fs::exists(root_ / "dat" / "new.dat"));
    EXPECT_LT(beneath_.open("dat/away/planted.txt", O_WRONLY | O_CREAT, 0644), 0);
    EXPECT_FALSE(fs::exists(outside_ / "planted.txt"));

    EXPECT_NE(beneath_.remove("dat/away/secret.txt"), 0);
    EXPECT_TRUE(fs::exists(outside_ / "secret.txt"));
    // The last name is the link itself: removing it leaves what it leads to.
    EXPECT_EQ(beneath_.remove("dat/out.dat"), 0);
    EXPECT_TRUE(fs::exists(outside_ / "secret.txt"));

    // The refused rename must leave the source where it was, as the next line moves that same
    // file.
    EXPECT_NE(beneath_.rename("dat/graf.dat", "dat/away/graf.dat"), 0);
    EXPECT_EQ(beneath_.rename("dat/graf.dat", "doc/graf.dat"), 0);
    EXPECT_EQ(host_read("doc/graf.dat"), "graf");

    EXPECT_NE(beneath_.make_directories("dat/away/deeper"), 0);
    EXPECT_FALSE(fs::exists(outside_ / "deeper"));
    EXPECT_EQ(beneath_.make_directories("host/spool/jobs"), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "host" / "spool" / "jobs"));
}

TEST_P(BeneathTest, AskedNotToFollowTheLastNameItDoesNot) {
    // The link leads to a file inside the root and opens normally without the flag, so only
    // O_NOFOLLOW can cause this refusal.
    EXPECT_LT(beneath_.open("dat/same.dat", O_RDONLY | O_NOFOLLOW), 0);
    EXPECT_EQ(errno, ELOOP);
}

INSTANTIATE_TEST_SUITE_P(Walks, BeneathTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ByComponent" : "ByKernel"; });

}  // namespace
}  // namespace gtd::dos::test
