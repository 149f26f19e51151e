/*
 * Plays scripted keys and clicks into the drive dialog and checks the drive it returns, where an
 * empty optional means refusal. Each case gets a fresh host, so every dialog opens with A chosen.
 */
#include "kit/diskette_drive.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

// The choice line is row 14; "A" stands at columns 30-32, "B" at 38-40, "Отказ" at 45-51.
TEST(DisketteDrive, KeysAndClicksChoose) {
    struct Case {
        const char* name;
        std::function<void(test::FakeHost&)> script;
        std::optional<int> drive;
    } cases[] = {
        {"Enter takes A", [](auto& h) { h.queue_key(key::Enter); }, kDriveA},
        {"Right, Enter takes B",
         [](auto& h) {
             h.queue_keys({key::Right, key::Enter});
         },
         kDriveB},
        {"Left wraps to the refusal",
         [](auto& h) {
             h.queue_keys({key::Left, key::Enter});
         },
         std::nullopt},
        {"Esc refuses", [](auto& h) { h.queue_key(key::Esc); }, std::nullopt},
        {"a click on B takes it", [](auto& h) { h.queue_click(39, 14); }, kDriveB},
        {"a click on the refusal", [](auto& h) { h.queue_click(47, 14); }, std::nullopt},
        {"the right button refuses", [](auto& h) { h.queue_click(39, 14, mouse_button::right); },
         std::nullopt},
        {"a click beside the choices does nothing",
         [](auto& h) {
             // Column 35 lies between A and B, and row 12 is off the choice line. Had the second
             // click moved the choice to B, Right would go on to the refusal; B as the result
             // shows that neither click counted.
             h.queue_click(35, 14);
             h.queue_click(39, 12);
             h.queue_keys({key::Right, key::Enter});
         },
         kDriveB},
    };
    for (const auto& c : cases) {
        test::FakeHost host;
        c.script(host);
        EXPECT_EQ(choose_diskette_drive(host, bytes_of("Drive"_cp)), c.drive) << c.name;
        // No input may be left over, so the dialog did not close early.
        EXPECT_TRUE(host.script_done()) << c.name;
    }
}

}  // namespace
}  // namespace gtd::common
