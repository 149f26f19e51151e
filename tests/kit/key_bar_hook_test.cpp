/*
 * Checks that the bottom screen row shows the key line for the modifier held, first by drawing it
 * directly, then through a hook installed in the fake host. The hook is a single slot: a child
 * program's lines replace the caller's, which has to install its own again afterwards.
 */
#include "kit/key_bar_hook.hpp"

#include <gtest/gtest.h>

#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

// Each line is filled with one character, mark, mark + 1 or mark + 2, so 'a' and 'x' give six
// different lines and a mix-up shows.
struct Lines {
    std::array<std::uint8_t, 80> plain, ctrl, alt;
    explicit Lines(char mark) {
        plain.fill(static_cast<std::uint8_t>(mark));
        ctrl.fill(static_cast<std::uint8_t>(mark + 1));
        alt.fill(static_cast<std::uint8_t>(mark + 2));
    }
    KeyBarLines view() const { return {plain, ctrl, alt}; }
};

std::vector<std::uint8_t> row24(const screen::VideoBuffer& video) {
    std::vector<std::uint8_t> out;
    for (int column = 0; column < 80; ++column) out.push_back(video.at(column, 24).ch);
    return out;
}

TEST(KeyBarHook, RowFollowsTheModifierHeld) {
    const Lines lines('a');
    const KeyBarLines view = lines.view();
    struct Case {
        screen::Modifier held;
        const std::array<std::uint8_t, 80>& shown;
    } cases[] = {
        {screen::Modifier::ctrl, lines.ctrl},
        {screen::Modifier::alt, lines.alt},
        {screen::Modifier::none, lines.plain},
    };
    for (const auto& c : cases) {
        screen::VideoBuffer video;
        video.at(0, 24).attr = 0x30;
        show_key_bar_line(video, view, c.held);
        EXPECT_TRUE(std::ranges::equal(row24(video), c.shown));
        EXPECT_EQ(video.at(0, 24).attr, 0x30);  // characters only
        // The last cell of the row above stays blank, so drawing did not start too early.
        EXPECT_EQ(video.at(79, 23).ch, ' ');
    }
}

TEST(KeyBarHook, InstalledReinstalledAfterAChildAndRemoved) {
    test::FakeHost host;
    const Lines ours('a'), childs('x');
    const KeyBarLines our_view = ours.view(), child_view = childs.view();
    host.register_program("dat\\_daybk.exe", [&](Host& h) {
        install_key_bar_hook(h, child_view);
        return 0;
    });

    install_key_bar_hook(host, our_view);
    host.hold(screen::Modifier::alt);
    EXPECT_TRUE(std::ranges::equal(row24(host.video()), ours.alt));
    host.run_program("dat\\_daybk.exe");
    // Alt is still held, so the child's Alt line appears at once and stays after it returns.
    EXPECT_TRUE(std::ranges::equal(row24(host.video()), childs.alt));
    reinstall_key_bar_hook(host, our_view);
    EXPECT_TRUE(std::ranges::equal(host.hook->ctrl, ours.ctrl));
    host.hold(screen::Modifier::none);
    EXPECT_TRUE(std::ranges::equal(row24(host.video()), ours.plain));

    remove_key_bar_hook(host);
    EXPECT_FALSE(host.hook.has_value());
    EXPECT_EQ(host.hook_removals, 1);
    // Three installs: ours, the child's and ours again.
    EXPECT_EQ(host.hook_installs, 3);
}

}  // namespace
}  // namespace gtd::common
