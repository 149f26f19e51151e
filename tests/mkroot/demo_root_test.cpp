/*
 * Builds whole demo roots in a scratch folder from the project's data and checks them as the host
 * sees them: folders, programs, host settings, window colours and help topics. The fixture names
 * the root but leaves its creation to the builder, and it keeps the text of the last refusal for
 * the checks that follow. Other tests cover refusals, which must leave the target folder as it was
 * found, and the choice of the data folder.
 */
#include "mkroot/demo_root.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/test_bytes.hpp"
#include "formats/help_topics.hpp"
#include "formats/host_settings.hpp"
#include "formats/palette.hpp"
#include "mkroot/help_texts.hpp"
#include "mkroot/window_colours.hpp"

namespace gtd::mkroot {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

const fs::path kData = fs::path(GTD_SOURCE_DIR) / "data";

// Given without an extension; the builder puts them into the root as dat/declar.exe and
// dat/_dolist.exe.
constexpr std::string_view kPrograms[] = {"declar", "_dolist"};

// A file that cannot be opened reads as empty, so callers notice it by the size or the contents.
Bytes read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder that goes with everything in it; the root is built at path()/root.
class DemoRoot : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // name is taken from that string afterwards.
        std::string pattern = (fs::temp_directory_path() / "gtd-mkroot-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        root_ = scratch_ / "root";
    }
    void TearDown() override { fs::remove_all(scratch_); }

    // Builds from `data`; what a refusal says is kept in error_.
    bool build(const fs::path& data = kData) {
        auto built = build_demo_root(root_, data, kPrograms);
        error_ = built.error.text();
        return built.ok();
    }

    fs::path scratch_, root_;
    std::string error_;
};

TEST_F(DemoRoot, HasTheFoldersProgramsAndHostFiles) {
    ASSERT_TRUE(build()) << error_;
    for (auto folder :
         {"dat", "cnf", "doc", "arc", "tmp", "host", "host/a", "host/b", "host/spool"})
        EXPECT_TRUE(fs::is_directory(root_ / folder)) << folder;
    for (auto program : {"dat/declar.exe", "dat/_dolist.exe"}) {
        EXPECT_TRUE(fs::is_regular_file(root_ / program)) << program;
        EXPECT_GT(fs::file_size(root_ / program), 0u) << program;
    }
    // host.ini names no printer command, so printing goes to the file.
    shell::HostSettings settings{dos::Beneath(root_)};
    EXPECT_EQ(settings.printer_command(), "");
    Bytes ini = read_bytes(root_ / "host/host.ini");
    // The setting is present only as a commented line, which is why its value reads as empty
    // above.
    EXPECT_THAT(std::string(ini.begin(), ini.end()), testing::HasSubstr("# printer-command ="));
    EXPECT_FALSE(fs::is_empty(root_ / "host")) << "the settings are saved";
}

TEST_F(DemoRoot, WindowColoursAreTheCompiledSource) {
    ASSERT_TRUE(build()) << error_;
    Bytes pal = read_bytes(root_ / "dat/eva.pal");
    // There is one byte for each window element, so the element constants index the file directly.
    // The fixed size also bounds the comparison below, which reads as many values from the
    // compiled source.
    ASSERT_EQ(pal.size(), shell::kWindowElements);
    Bytes source = read_bytes(kData / "colours/eva.pal.txt");
    auto expected = compile_window_colours(std::string(source.begin(), source.end()));
    ASSERT_TRUE(expected.ok());
    EXPECT_TRUE(std::equal(pal.begin(), pal.end(), expected.value.begin()));
    // The form screens' key label areas and the field being edited, by index.
    EXPECT_EQ(pal[shell::element::key_labels], 0x30);
    EXPECT_EQ(pal[shell::element::field_editing], 0x70);
}

// The host finds each topic where the builder put it.
TEST_F(DemoRoot, HelpTopicsAreCodePage866TextsTheHostFinds) {
    ASSERT_TRUE(build()) << error_;
    dos::Files files(dos::DriveMap{root_, root_ / "host/a", root_ / "host/b", 2});
    // The lookup key is 12 characters padded with blanks: edihelp and five spaces.
    std::array<std::uint8_t, 12> key;
    key.fill(' ');
    std::string_view name = "edihelp";
    std::copy(name.begin(), name.end(), key.begin());
    auto text = shell::load_help_topic(files, key).value_or(Bytes{});
    ASSERT_FALSE(text.empty());
    // Equal counts are what lines ending in carriage return and line feed give; a bare line feed
    // would upset them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(text.begin(), text.end(), '\r'));
    // "Помощь" as code page 866 bytes, not as UTF-8.
    const Bytes help_word = {0x8F, 0xAE, 0xAC, 0xAE, 0xE9, 0xEC};
    EXPECT_NE(std::search(text.begin(), text.end(), help_word.begin(), help_word.end()),
              text.end());
}

TEST_F(DemoRoot, RefusesHelpTopicsTheHostCouldNotLookUp) {
    // One name has twelve characters, one a hyphen and one Cyrillic letters. Each gets a folder of
    // its own, so one refusal cannot hide another.
    for (auto name : {"twelve_chars", "bad-name", "дата"}) {
        fs::path folder = scratch_ / name;
        fs::create_directories(folder);
        std::ofstream(folder / (std::string(name) + ".txt")) << "text\n";
        auto built = compile_help_topics(folder);
        EXPECT_FALSE(built.ok()) << name;
        EXPECT_THAT(built.error.text(), testing::HasSubstr("topic name")) << name;
    }
}

TEST_F(DemoRoot, BuildsIntoAnEmptyFolderAndRefusesAFullOne) {
    fs::create_directories(root_);
    ASSERT_TRUE(build()) << error_;
    // The first build has filled the folder, so the same call is now refused.
    EXPECT_FALSE(build());
    EXPECT_THAT(error_, testing::HasSubstr("not empty"));

    // The folder has to go before a plain file can take its name.
    fs::remove_all(root_);
    std::ofstream(root_) << "a file";
    EXPECT_FALSE(build());
    EXPECT_THAT(error_, testing::HasSubstr("not a directory"));
}

// A root that could not be finished is taken back, so the next run does not take it for a
// built one.
TEST_F(DemoRoot, FailedBuildLeavesTheFolderAsFound) {
    fs::path broken = scratch_ / "data";
    fs::create_directories(broken / "colours");
    // The data folder holds nothing but a palette with a single entry.
    std::ofstream(broken / "colours/eva.pal.txt") << "00 1F\n";
    EXPECT_FALSE(build(broken));
    EXPECT_THAT(error_, testing::HasSubstr("missing"));
    EXPECT_FALSE(fs::exists(root_));

    // This time the folder exists before the build, so it must survive the failure, still empty.
    fs::create_directories(root_);
    EXPECT_FALSE(build(scratch_ / "nothing here"));
    EXPECT_TRUE(fs::is_directory(root_));
    EXPECT_TRUE(fs::is_empty(root_));
}

TEST(DefaultDataDir, GtdDataOverridesTheSourceTree) {
    // The variable may be set where the tests run. It belongs to the whole process, so it is
    // cleared again at the end for the tests that follow.
    unsetenv("GTD_DATA");
    EXPECT_TRUE(fs::exists(default_data_dir() / "colours/eva.pal.txt"));
    setenv("GTD_DATA", "/elsewhere/data", 1);
    EXPECT_EQ(default_data_dir(), fs::path("/elsewhere/data"));
    unsetenv("GTD_DATA");
}

}  // namespace
}  // namespace gtd::mkroot
