// `cmake --install` into a scratch prefix: the installed gtd builds a root from PREFIX/share/gtd,
// with the source tree's data/ out of its reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scenarios/gtd_process.hpp"
#include "scenarios/scratch.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Installed : public testing::Test {
  protected:
    void SetUp() override {
        auto installed = run_process({"cmake", "--install", fs::path(GTD_BINARY).parent_path(),
                                      "--prefix", prefix.string()});
        ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    }
    // The binary run with an empty folder mounted over the source tree's data/ (in a user and
    // mount namespace of its own); nullopt where the system allows no such namespace.
    std::optional<ProcessResult> without_source_data(const std::string& binary,
                                                     const fs::path& root) {
        if (run_process({"unshare", "-rm", "true"}).status != 0) return std::nullopt;
        fs::create_directories(scratch.path() / "empty");
        const std::string script = "mount --bind '" + (scratch.path() / "empty").string() +
                                   "' '" GTD_SOURCE_DIR "/data' && exec '" + binary +
                                   "' --new-root '" + root.string() + "'";
        return run_process({"unshare", "-rm", "sh", "-c", script});
    }

    Scratch scratch;
    fs::path prefix = scratch.path() / "prefix";
};

TEST_F(Installed, TheBinaryFindsItsDataUnderThePrefix) {
    const fs::path binary = prefix / "bin" / "gtd";
    ASSERT_TRUE(fs::exists(binary));
    ASSERT_TRUE(fs::is_directory(prefix / "share" / "gtd" / "help"));

    // A help text changed in the installed copy reaches the root it builds.
    const fs::path help = prefix / "share" / "gtd" / "help" / "bank.txt";
    std::ofstream(help, std::ios::app) << "Installed copy.\n";
    const fs::path root = scratch.path() / "root";
    auto built = run_process({binary.string(), "--new-root", root.string()}, {"GTD_DATA"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(read_text(root / "dat" / "help" / "bank.hlp").find("Installed copy."),
              std::string::npos);

    auto moved = without_source_data(binary.string(), scratch.path() / "moved");
    if (!moved) GTEST_SKIP() << "no mount namespace to hide the source tree's data in";
    EXPECT_EQ(moved->status, 0) << moved->err;
    EXPECT_TRUE(fs::exists(scratch.path() / "moved" / "dat" / "declar.exe"));
    EXPECT_TRUE(fs::exists(scratch.path() / "moved" / "cnf" / "system.cnf"));
    // The build folder's binary has no installed copy: without the source data it cannot.
    auto from_build = without_source_data(GTD_BINARY, scratch.path() / "unbuilt");
    ASSERT_TRUE(from_build);
    EXPECT_NE(from_build->status, 0);
}

}  // namespace
}  // namespace gtd::test
