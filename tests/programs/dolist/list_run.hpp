#pragma once
// A run of the declaration list on the scripted host: declarations in its root, the request in
// its exchange buffer (the title in arena memory, as a caller leaves it), and the selection list
// read back when the run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "fixtures/declaration_list.hpp"
#include "formats/bytes.hpp"
#include "programs/dolist/dolist.hpp"
#include "programs/dolist/request.hpp"
#include "programs/dolist/window.hpp"
#include "support/fake_host.hpp"

namespace gtd::test::dolist {

struct ListRun {
    explicit ListRun(int count = 0) {
        write_types(host.root());
        write_declarations(host.root(), count);
    }

    void request(std::uint8_t mode, std::string_view title_utf8 = "",
                 std::string_view dir = "doc") {
        auto& arena = host.dos().arena;
        auto title = cp866::encode(title_utf8);
        title.push_back(0);
        auto block = arena.allocate(static_cast<std::uint16_t>(title.size() / 16 + 1));
        ASSERT_TRUE(block.ok());
        auto memory = arena.bytes(FarPtr{block.value, 0}, static_cast<std::uint32_t>(title.size()));
        std::copy(title.begin(), title.end(), memory.begin());
        formats::ListRequest handed{mode, FarPtr{block.value, 0}, {}};
        std::copy_n(dir.begin(), std::min(dir.size(), handed.directory.size()),
                    handed.directory.begin());
        const auto bytes = formats::encode_list_request(handed);
        std::copy(bytes.begin(), bytes.end(), host.exchange_buffer.begin());
    }

    // Runs to its end; the exit code.
    int run() { return docs::dolist_main(host); }
    // Runs until the program waits for a key the script does not hold: the screen as it stands.
    void run_until_script_ends() { EXPECT_THROW(docs::dolist_main(host), ScriptEnded); }

    std::array<std::uint16_t, 128> selection() const {
        std::array<std::uint16_t, 128> numbers{};
        for (std::size_t i = 0; i < numbers.size(); ++i)
            numbers[i] = formats::get_u16(host.exchange_buffer, 2 * i);
        return numbers;
    }
    std::string text(int row, int from = 0, int count = 80) const {
        return cp866::decode(host.row_text(row, from, count));
    }

    FakeHost host;
};

// The selection list with these numbers in its first slots and zero behind.
inline std::array<std::uint16_t, 128> slots(std::initializer_list<std::uint16_t> numbers) {
    std::array<std::uint16_t, 128> out{};
    std::copy(numbers.begin(), numbers.end(), out.begin());
    return out;
}

}  // namespace gtd::test::dolist
