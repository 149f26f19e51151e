#pragma once
// Scenario tests drive the built gtd binary headless: a fresh demo root made with
// `gtd --new-root`, a key script, and the screen dumps the run appends to its screens file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenarios/gtd_process.hpp"
#include "scenarios/scratch.hpp"

namespace gtd::test {

// One dump: 25 lines of UTF-8 screen text (trailing blanks removed) or of attribute hex.
struct Dump {
    std::vector<std::string> lines;
    const std::string& row(int r) const { return lines.at(static_cast<std::size_t>(r)); }
    bool contains(std::string_view text) const;
    std::string text() const;  // all rows, one per line, for failure messages
};

// The dumps of a screens file, in order; a cut-off last dump is left out.
std::vector<Dump> parse_dumps(std::string_view file);

struct Played {
    int status = -1;
    std::string err;
    std::vector<Dump> dumps;  // the last one is the final screen
    const Dump& final_screen() const;
};

class Scenario : public testing::Test {
  protected:
    // The demo root of this test, built on first use.
    const std::filesystem::path& root();
    // Runs `gtd --root ROOT --headless --keys K --screens S ARGS...` (ARGS: further options,
    // then PROGRAM and START-MODE, or nothing for the main menu).
    Played play(std::string_view keys, const std::vector<std::string>& args = {},
                const std::vector<std::string>& environment = {});
    // Keys that start the main-menu job titled `job`, listed in the sub-menu titled
    // `submenu` (empty: in the main menu itself); each ends in "Enter ". Empty when the job
    // is not listed there.
    std::string keys_to_job(std::string_view job, std::string_view submenu = {});

    Scratch scratch_;

  private:
    // `opening` followed by the keys that bring the bar of the menu window titled
    // `window_title` onto `entry` and press Enter: the menu is walked down one entry at a
    // time and the row the bar stands on (the last one once the list scrolls) read.
    std::string keys_to_entry(const std::string& opening, std::string_view window_title,
                              std::string_view entry);

    std::filesystem::path root_;
    int runs_ = 0;
};

}  // namespace gtd::test
