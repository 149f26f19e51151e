/*
 * Runs the scripted screen backend without a terminal and checks the events it hands out, the
 * screens it writes as text and the key times it records. The fixture gives each test its own
 * folder, and the tests read the files back from there. Script steps are carried out as the
 * program asks for events, so a test presents its picture first, then pulls events, then looks at
 * the dump. Destroying the backend appends one more screen, so it matters whether a dump is read
 * before or after that. The last test checks the text form of a screen directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/screen/backend.hpp"
#include "platform/screen/event_text.hpp"
#include "platform/screen/screen_dump.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::screen {
namespace {

class HeadlessBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("gtd-screen-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        dump_ = (dir_ / "screens.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dump_text() const {
        std::ifstream in(dump_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::string dump_;
};

// The expected dump of one screen: the given rows, then empty lines up to kRows, then the
// separator. With two rows given, kRows - 2 empty lines follow.
std::string screen_lines(std::initializer_list<std::string> top) {
    std::string text;
    for (const std::string& line : top) text += line + "\n";
    for (int row = int(top.size()); row < kRows; ++row) text += "\n";
    return text + "----\n";
}

std::string repeat(std::string_view s, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += s;
    return text;
}

TEST_F(HeadlessBackendTest, EventsThenEndForeverAndDumpsInPlace) {
    auto made = make_headless_backend("F1 screen \"я\" attrs click 3 4 wait 0.5", dump_);
    ASSERT_TRUE(made.ok()) << made.error;
    auto backend = std::move(made.value);

    VideoBuffer video;
    video.put(0, 0, bytes_of("╔═ Опись ═╗"_cp), 0x1F);
    // Control codes must come out as their CP866 pictures. The two blanks at the end vanish from
    // the text row but still count among the five F0 attributes.
    const std::uint8_t glyphs[] = {0x01, 0x10, 0x7F, ' ', ' '};
    video.put(2, 1, glyphs, 0xF0);
    backend->present(video);

    std::vector<Event> events;
    // Six calls for four scripted events: the two dump steps yield none, and the end repeats once
    // the script has run out.
    for (int i = 0; i < 6; ++i) events.push_back(*backend->next_event(-1));
    EXPECT_EQ(testing::events_text(events), "F1 | key 00EF | click 3,4 | wait 0.5 | end | end");

    // Each attribute row covers all 80 columns, untrimmed: 11 + 69 in the first, 2 + 5 + 73 in the
    // second.
    std::string attr_text = repeat("1F", 11) + repeat("07", 69) + "\n" + repeat("07", 2) +
                            repeat("F0", 5) + repeat("07", 73) + "\n" +
                            repeat(repeat("07", 80) + "\n", kRows - 2);
    std::string screen = screen_lines({"╔═ Опись ═╗", "  ☺►⌂"});
    EXPECT_EQ(dump_text(), screen + attr_text + "----\n");

    backend.reset();  // the final screen is appended
    EXPECT_EQ(dump_text(), screen + attr_text + "----\n" + screen);
}

TEST_F(HeadlessBackendTest, DumpsComeBeforeTheEventsAfterThem) {
    auto made = make_headless_backend("screen screen", dump_);
    ASSERT_TRUE(made.ok()) << made.error;
    auto backend = std::move(made.value);
    EXPECT_EQ(backend->next_event(0)->kind, Event::Kind::end);
    // Nothing was presented, so both screens are blank. The backend is still alive here, so its
    // final screen is not yet in the file.
    EXPECT_EQ(dump_text(), screen_lines({}) + screen_lines({}));
}

// A key's time runs until the program next waits for input, or takes another key first while
// polling; clock waits and the end are not timed.
TEST_F(HeadlessBackendTest, KeyTimesRunToTheNextWaitForInput) {
    const auto times_path = (dir_ / "times.txt").string();
    auto made = make_headless_backend("F1 wait 1 click 3 4 Home", "", times_path);
    ASSERT_TRUE(made.ok()) << made.error;
    auto backend = std::move(made.value);
    EXPECT_EQ(backend->next_event(-1)->kind, Event::Kind::key);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(backend->next_event(0)->kind, Event::Kind::wait);  // polled: F1 not yet answered
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(backend->next_event(-1)->kind, Event::Kind::mouse);
    EXPECT_EQ(backend->next_event(0)->key, key::Home);  // polled: the click is answered
    EXPECT_EQ(backend->next_event(-1)->kind, Event::Kind::end);
    backend.reset();

    std::ifstream in(times_path);
    std::vector<double> times;
    for (double ms; in >> ms;) times.push_back(ms);
    // Five events but three times: F1, the click and Home.
    ASSERT_EQ(times.size(), 3u);
    // F1 stays open across the polled clock wait, so both sleeps of 30 ms add up in its time.
    EXPECT_GE(times[0], 60.0);
    EXPECT_LT(times[1], 30.0);
    EXPECT_LT(times[2], 30.0);
}

TEST_F(HeadlessBackendTest, MalformedScriptOrDumpFileIsReported) {
    auto malformed = make_headless_backend("F1\n\nclick 99 0", dump_);
    EXPECT_FALSE(malformed.ok());
    EXPECT_EQ(malformed.value, nullptr);
    EXPECT_NE(malformed.error.find("line 3"), std::string::npos) << malformed.error;
    // A script that fails to parse must not leave a dump file behind, even where one could be
    // written.
    EXPECT_FALSE(std::filesystem::exists(dump_));

    auto unopened = make_headless_backend("F1", (dir_ / "missing" / "x.txt").string());
    EXPECT_FALSE(unopened.ok());
    EXPECT_EQ(unopened.value, nullptr);
    EXPECT_NE(unopened.error.find("cannot open"), std::string::npos) << unopened.error;
}

TEST(ScreenDump, TrailingBlanksGoButOtherBlanksStay) {
    VideoBuffer video;
    video.at(5, 3).ch = 'x';
    video.at(0, 4).ch = 0xFF;  // no-break space is not a blank
    video.at(1, 5).ch = 0x00;  // shown as a blank
    std::string dump = screen_dump(video);
    std::istringstream lines(dump);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    // One line for each row and one for the separator; rows that are blank still take a line.
    ASSERT_EQ(rows.size(), std::size_t(kRows + 1));
    EXPECT_EQ(rows[3], "     x");
    EXPECT_EQ(rows[4], "\u00A0");
    EXPECT_EQ(rows[5], "");
    EXPECT_EQ(rows[kRows], "----");
}

}  // namespace
}  // namespace gtd::screen
