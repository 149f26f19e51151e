// A load that cannot be done leaves the caller's memory as it was and no block behind.
#include <gtest/gtest.h>

#include "docld_fixture.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_record.hpp"
#include "platform/text/cp866.hpp"
#include "programs/docld/docld.hpp"

namespace gtd::test {
namespace {

using Record = std::vector<std::uint8_t>;

// Header records are 20 bytes and goods records 16. The whole files below are built from these
// lengths, and the cut-short cases use 12 and 9.
const formats::TypeLayout kLayout{20, 16, {{1, 4, 2}}, {{1, 5, 0}}};

// Filled with 'x', which differs from the canary 0xA5, so a record copied into the caller's memory
// shows in untouched(). The type number goes into byte 1; type 0 leaves the 'x' there.
Record record(std::size_t length, std::uint8_t type = 0) {
    Record r(length, 'x');
    if (type) r[1] = type;
    return r;
}

Bytes converter_message(std::string_view number) {
    auto text = " На диске отсутствует конвертор формата "_cp;
    Bytes out(text.begin(), text.end());
    out.insert(out.end(), number.begin(), number.end());
    out.push_back(' ');
    return out;
}

TEST(DocldFailures, AMissingTypeDescriptionIsToldAndNothingIsHandedOver) {
    struct Case {
        const char* what;
        std::uint8_t stored, wanted;
        bool stored_there, wanted_there;
        std::string_view told;
    };
    // Each case lacks just one of the two descriptions, so the number told shows which one the
    // loader looked for. The byte 0 stands for a request of 300, which cut to a byte would be 44
    // and be told as "044".
    const Case cases[] = {
        {"wanted layout missing", 7, 8, true, false, "008"},
        {"stored layout missing", 38, 39, false, true, "038"},
        {"wanted beyond a byte", 7, 0, true, false, "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoaderCaller caller;
        if (c.stored_there) caller.write_layout(c.stored, kLayout);
        if (c.wanted_there) caller.write_layout(c.wanted, kLayout);
        caller.write_declaration(3, {record(20, c.stored), record(16)});
        // Taken after the files are written and just before the load, so a difference afterwards
        // can only come from the load.
        const auto free_before = caller.largest_free();

        EXPECT_EQ(caller.load(3, c.wanted ? c.wanted : 300), 0);
        ASSERT_EQ(caller.host.messages.size(), 1u);
        EXPECT_EQ(caller.host.messages[0], converter_message(c.told));
        EXPECT_TRUE(caller.untouched());
        EXPECT_EQ(caller.largest_free(), free_before);
    }
}

TEST(DocldFailures, AFileThatCannotBeLoadedWholeLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        std::vector<Record> file;  // empty: no file at all
    };
    // One header and 100 goods records, one item over the limit. Every record is whole, so only
    // the count can stop the load.
    std::vector<Record> too_many = {record(20, 7)};
    too_many.insert(too_many.end(), 100, record(16));
    const Case cases[] = {
        {"no file", {}},
        {"one byte", {Record{0x20}}},
        {"header cut short", {record(12, 7)}},
        {"goods item cut short", {record(20, 7), record(16), record(9)}},
        {"more than 99 goods items", too_many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoaderCaller caller;
        caller.write_layout(7, kLayout);
        // Writing an empty list would still make a file, of no bytes, which is not the "no file"
        // case.
        if (!c.file.empty()) caller.write_declaration(4, c.file);
        const auto free_before = caller.largest_free();

        EXPECT_EQ(caller.load(4, 7), 0);
        EXPECT_TRUE(caller.untouched());
        EXPECT_EQ(caller.largest_free(), free_before);
        // Unlike a missing description, these failures are silent: the exit code is 0 and no
        // message is shown.
        EXPECT_TRUE(caller.host.messages.empty());
    }
}

TEST(DocldFailures, MemoryRunningOutFreesTheBlocksAlreadyMade) {
    LoaderCaller caller;
    caller.write_layout(7, kLayout);
    caller.write_declaration(4, {record(20, 7), record(16), record(16), record(16)});
    // Fill memory, then give back just enough for two one-paragraph blocks.
    auto& arena = caller.arena();
    std::uint16_t last = 0, last_size = 0;
    // Takes the largest free block again and again until nothing is left. `last` and `last_size`
    // then describe the final block, the one made smaller below.
    while (auto largest = caller.largest_free()) {
        auto b = arena.allocate(largest);
        ASSERT_TRUE(b.ok());
        last = b.value;
        last_size = largest;
    }
    // Counts by allocating one-paragraph blocks until DOS refuses, then frees them all, so the
    // count leaves memory as it found it.
    auto blocks_that_fit = [&] {
        std::vector<std::uint16_t> made;
        for (auto b = arena.allocate(1); b.ok(); b = arena.allocate(1)) made.push_back(b.value);
        for (auto m : made) EXPECT_EQ(arena.free(m), dos::error::none);
        return made.size();
    };
    bool room_for_two = false;
    // DOS spends a control paragraph on each block besides its own size, so the room for two
    // blocks is found by trying: the last block is made again 1, 2, 3 and up to 7 paragraphs
    // shorter.
    for (std::uint16_t less = 1; less < 8 && !room_for_two; ++less) {
        EXPECT_EQ(arena.free(last), dos::error::none);
        last = arena.allocate(static_cast<std::uint16_t>(last_size - less)).value;
        room_for_two = blocks_that_fit() == 2;
    }
    // The declaration has three goods items of one paragraph each. With room for exactly two, the
    // load fails with blocks already made, which is the state under test.
    ASSERT_TRUE(room_for_two);

    EXPECT_EQ(caller.load(4, 7), 0);
    EXPECT_TRUE(caller.untouched());
    EXPECT_EQ(blocks_that_fit(), 2u) << "the two blocks made are free again";
}

TEST(DocldFailures, ARequestWithoutItsPointersTouchesNothing) {
    LoaderCaller caller;
    caller.write_layout(7, kLayout);
    caller.write_declaration(4, {record(20, 7), record(16)});
    const auto free_before = caller.largest_free();
    // load() would put a valid request into the buffer, so this test clears the buffer, sets the
    // loader's PSP and calls docld_main itself.
    caller.host.exchange_buffer.fill(0);
    caller.arena().set_current_psp(caller.loader_psp);
    EXPECT_EQ(docs::docld_main(caller.host), 0);
    EXPECT_TRUE(caller.untouched());
    EXPECT_EQ(caller.largest_free(), free_before);
}

}  // namespace
}  // namespace gtd::test
