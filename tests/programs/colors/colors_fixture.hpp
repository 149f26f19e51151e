#pragma once
// A scripted host for colors that also records the host's colour calls (host function 07h),
// with the job word put where the program reads it.
#include <utility>
#include <vector>

#include "programs/colors/colors.hpp"
#include "support/fake_host.hpp"

namespace gtd::tools::test_colors {

struct ColorsHost : test::FakeHost {
    using FakeHost::FakeHost;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> colour_calls;
    std::uint8_t colour(std::uint16_t group, std::uint16_t index) override {
        colour_calls.emplace_back(group, index);
        return FakeHost::colour(group, index);
    }
    void job(std::uint16_t word) {
        exchange_buffer[0] = static_cast<std::uint8_t>(word);
        exchange_buffer[1] = static_cast<std::uint8_t>(word >> 8);
    }
    int calls_of(std::uint16_t group) const {
        int n = 0;
        for (const auto& call : colour_calls) n += call.first == group;
        return n;
    }
};

using test::bytes;

}  // namespace gtd::tools::test_colors
