// Every topic the built programs name in their key tables has its text in a fresh demo root
// (the form fields' topics are the form editor's test).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "formats/help_topics.hpp"
#include "mkroot/demo_root.hpp"

namespace gtd::mkroot {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrograms[] = {"declar"};

// The topics named by the programs' own key tables (F1), and the ones _recedt and _optset
// derive from the file names of the main menu's dictionaries and settings files.
constexpr std::string_view kProgramTopics[] = {
    "menu", "edihelp", "epla", "dolistl", "notepd", "sysedi", "lawbk", "daybk", "edicolor",
    "palitra", "searc", "nomvw", "esdpar1", "esdpar2", "tarsel", "choimp", "choarc", "dirshow",
    "ratset",
    // dictionaries
    "imp", "exp", "currenc", "earth", "duane", "dnpay", "measure", "typemade", "oldtyp", "bank",
    "sklad", "doc", "nalins", "cond", "dnreg", "trans", "dnalg", "osreg", "free", "ndsfree",
    "rform", "brok", "spcod", "grahint",
    // settings files
    "system", "dekl", "prnpar", "modem",
    // the host's own windows, the sub-menus and the goods summary
    "calc", "calendar", "typewrt", "chooser", "recedt", "optset", "svodka"};

std::array<std::uint8_t, 12> key_of(std::string_view name) {
    std::array<std::uint8_t, 12> key;
    key.fill(' ');
    std::copy(name.begin(), name.end(), key.begin());
    return key;
}

TEST(HelpTopics, EveryTopicTheProgramsUseHasItsTextInTheDemoRoot) {
    std::string pattern = (fs::temp_directory_path() / "gtd-help-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern, root = scratch / "root";
    auto built = build_demo_root(root, fs::path(GTD_SOURCE_DIR) / "data", kPrograms);
    ASSERT_TRUE(built.ok()) << built.error.text();
    dos::Files files(dos::DriveMap{root, root / "host/a", root / "host/b", 2});

    std::set<std::string_view> topics(std::begin(kProgramTopics), std::end(kProgramTopics));

    for (std::string_view topic : topics) {
        const auto text = shell::load_help_topic(files, key_of(topic));
        EXPECT_TRUE(text && !text->empty()) << topic;
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace gtd::mkroot
