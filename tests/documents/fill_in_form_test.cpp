#include "documents/fill_in_form.hpp"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "support/fake_host.hpp"

namespace gtd::output {
namespace {

constexpr std::string_view kScreen[] = {"Form"};
constexpr FormPlace kPlaces[] = {
    {.offset = 0, .width = 5, .column = 10, .row = 5},
    {.offset = 5, .width = 5, .column = 10, .row = 7},
    {.offset = 10, .width = 5, .column = 10, .row = 9},
};

// Clicks go by the one mouse policy: a click on a place makes it current, the right button
// is Esc and a click on the key line is its label's key, both handed to the program.
TEST(FillInForm, ClicksMoveOrStandForKeys) {
    test::FakeHost host;
    host.queue_click(12, 9);                        // the third place
    host.queue_click(40, 15, mouse_button::right);  // Esc
    host.queue_click(17, 24);                       // the label of F3
    host.queue_click(40, 15);                       // beside every place: nothing
    host.queue_keys({key::Tab, key::F10});          // round to the first place, then leave
    std::array<std::uint8_t, 15> document;
    document.fill(' ');
    std::vector<std::pair<key::Code, std::size_t>> keys;
    std::vector<std::size_t> left;
    const FormHandlers handlers{
        .key =
            [&](key::Code k, std::size_t& current) {
                keys.emplace_back(k, current);
                return k == key::F10 ? common::Step::end : common::Step::go_on;
            },
        .left = [&](std::size_t index) { left.push_back(index); },
    };
    fill_in(host, FillInForm{.screen = kScreen, .places = kPlaces}, document, handlers);

    using Keys = std::vector<std::pair<key::Code, std::size_t>>;
    EXPECT_EQ(keys, (Keys{{key::Esc, 2}, {key::F3, 2}, {key::F10, 0}}));
    EXPECT_EQ(left, (std::vector<std::size_t>{0, 2, 2, 2, 0}));
    std::vector<int> rows;
    for (const FieldEdit& e : host.field_edits) rows.push_back(e.row);
    EXPECT_EQ(rows, (std::vector<int>{5, 9, 9, 9, 9, 5}));
    EXPECT_TRUE(host.script_done());
}

}  // namespace
}  // namespace gtd::output
