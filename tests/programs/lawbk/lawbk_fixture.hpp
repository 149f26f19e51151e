#pragma once
// A root with acts whose lines say which act and line they are, and a scripted host to run
// _lawbk on it.
#include <string>
#include <vector>

#include "formats/law_text.hpp"
#include "programs/lawbk/lawbk.hpp"
#include "support/fake_host.hpp"

namespace gtd::tools::lawbk_test {

using test::Bytes;
using test::FakeHost;

inline constexpr std::uint8_t kWindowColour = 0x1E;
inline constexpr std::uint8_t kMarked = 0xF0;
inline constexpr int kTextColumn = 6, kTextRow = 2, kTextWidth = 66, kBlockRows = 5;

// "act 3 line 12" blank-padded to the 66 characters of a line.
inline Bytes line_text(int act, int line) {
    std::string text = "act " + std::to_string(act) + " line " + std::to_string(line);
    text.resize(kTextWidth, ' ');
    return Bytes(text.begin(), text.end());
}

// The screen as the program leaves it, taken as it closes its window.
struct ScreenAtClose : FakeHost {
    screen::VideoBuffer last;
    void close_window() override {
        last = video();
        FakeHost::close_window();
    }
};

template <class HostType>
struct LawBookOn {
    HostType host;

    LawBookOn() { host.colours[{4, 0x0E}] = kWindowColour; }

    void write_act(int act, int lines) {
        std::vector<std::vector<std::uint8_t>> text;
        for (int line = 1; line <= lines; ++line) text.push_back(line_text(act, line));
        write_stored(act, formats::stored_law_text(text));
    }
    void write_acts(int count, int lines = 5) {
        for (int act = 1; act <= count; ++act) write_act(act, lines);
    }
    void write_stored(int act, const Bytes& stored) {
        host.temp_root().write(formats::law_file_path(act), stored);
    }

    int run(std::initializer_list<key::Code> keys) {
        host.queue_keys(keys);
        return lawbk_main(host);
    }

    // The 66 characters of a row of the text area.
    Bytes row(int r) const {
        Bytes text;
        for (int column = kTextColumn; column < kTextColumn + kTextWidth; ++column)
            text.push_back(host.last.at(column, r).ch);
        return text;
    }
    std::uint8_t attribute(int column, int r) const { return host.last.at(column, r).attr; }
    // The act whose first line the block at place 0-3 shows, 0 when the block is blank.
    int act_in_block(int place) const {
        const Bytes text = row(kTextRow + place * kBlockRows);
        for (int act = 1; act <= 99; ++act)
            if (text == line_text(act, 1)) return act;
        return 0;
    }
    // The block (0-3) with the mark, -1 when none.
    int marked_block() const {
        for (int place = 0; place < 4; ++place)
            if (attribute(kTextColumn, kTextRow + place * kBlockRows) == kMarked) return place;
        return -1;
    }
};
using LawBook = LawBookOn<ScreenAtClose>;

}  // namespace gtd::tools::lawbk_test
