#pragma once
// The host over a fresh root with a scripted screen backend: tests queue the operator's
// events and look at what the host presented.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/machine.hpp"
#include "platform/screen/backend.hpp"
#include "shell/host_settings.hpp"
#include "shell/shell_host.hpp"
#include "shell/spooler.hpp"
#include "support/temp_root.hpp"

namespace gtd::test {

// Events as a list; an empty list is the end of the script.
class ScriptedBackend : public screen::Backend {
  public:
    void present(const screen::VideoBuffer& video) override {
        presented = video;
        history.push_back(video);
        ++presents;
    }
    std::optional<screen::Event> next_event(int timeout_ms) override {
        if (events.empty() && timeout_ms == 0 && idle_polls > 0) {
            --idle_polls;
            return std::nullopt;
        }
        if (events.empty()) return screen::Event{screen::Event::Kind::end};
        screen::Event e = events.front();
        events.pop_front();
        return e;
    }
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }

    ScriptedBackend& keys(std::initializer_list<key::Code> codes) {
        for (key::Code k : codes) events.push_back(screen::Event{screen::Event::Kind::key, k});
        return *this;
    }
    // Typed UTF-8 text, one key per character.
    ScriptedBackend& type(std::string_view utf8) {
        for (std::uint8_t b : cp866::encode(utf8)) keys({key::typed(b)});
        return *this;
    }
    ScriptedBackend& click(int column, int row, std::uint8_t buttons = screen::button::left) {
        screen::Event e{screen::Event::Kind::mouse};
        e.column = column;
        e.row = row;
        e.buttons = buttons;
        events.push_back(e);
        return *this;
    }
    ScriptedBackend& hold(screen::Modifier m) {
        screen::Event e{screen::Event::Kind::modifier};
        e.modifier = m;
        events.push_back(e);
        return *this;
    }

    std::deque<screen::Event> events;
    screen::VideoBuffer presented;
    std::vector<screen::VideoBuffer> history;  // every screen presented
    int presents = 0, suspends = 0, resumes = 0;
    int idle_polls = 0;  // polls answered with nothing before the script ends
};

class RecordingSink : public dos::PrinterSink {
  public:
    bool write(std::span<const std::uint8_t> bytes) override {
        printed.insert(printed.end(), bytes.begin(), bytes.end());
        return true;
    }
    std::vector<std::uint8_t> printed;
};

// Row text of a video buffer as UTF-8 (screen glyphs), trailing blanks kept.
inline std::string row_text(const screen::VideoBuffer& v, int row, int from = 0,
                            int to = screen::kColumns) {
    std::vector<std::uint8_t> bytes;
    for (int c = from; c < to; ++c) bytes.push_back(v.at(c, row).ch);
    return cp866::decode_glyphs(bytes);
}

// Cells and cursor alike.
inline bool same_screen(const screen::VideoBuffer& a, const screen::VideoBuffer& b) {
    return std::equal(a.cells().begin(), a.cells().end(), b.cells().begin()) &&
           a.cursor == b.cursor;
}

inline std::string text_of(std::span<const std::uint8_t> bytes) {
    return cp866::decode(bytes);
}

// Whether a row holds some UTF-8 text.
inline bool row_has(const screen::VideoBuffer& v, int row, std::string_view utf8) {
    return row_text(v, row).find(utf8) != std::string::npos;
}
// The first row holding some text, or -1.
inline int row_with(const screen::VideoBuffer& v, std::string_view utf8) {
    for (int r = 0; r < screen::kRows; ++r)
        if (row_has(v, r, utf8)) return r;
    return -1;
}

class ShellTest : public ::testing::Test {
  protected:
    explicit ShellTest(shell::ProgramTable programs = {}) : programs_(programs) {}

    shell::ShellHost& host() {
        if (!host_)
            host_ =
                std::make_unique<shell::ShellHost>(machine, backend, settings, spooler, programs_,
                                                   shell::SessionOptions{root.path(), 4, clock});
        return *host_;
    }
    // An installed program file dat\<name>.exe.
    void install(std::string_view name) {
        root.write("dat\\" + std::string(name) + ".exe", std::string_view("MZ"));
    }

    TempRoot root;
    RecordingSink sink;
    std::unique_ptr<dos::VirtualClock> clock_owner =
        dos::make_virtual_clock(dos::Date{1996, 5, 17, 5}, dos::Time{10, 0, 0, 0});
    dos::VirtualClock* clock = clock_owner.get();
    dos::Machine machine{dos::DriveMap{root.path(), root.at("host\\a"), root.at("host\\b"), 2},
                         std::move(clock_owner), sink};
    shell::HostSettings settings{dos::Beneath(root.path())};
    shell::Spooler spooler{"host/spool", sink, machine.files};
    ScriptedBackend backend;

  private:
    shell::ProgramTable programs_;
    std::unique_ptr<shell::ShellHost> host_;
};

}  // namespace gtd::test
