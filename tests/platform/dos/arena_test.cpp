/*
 * Exercises an allocator that hands out 16-byte paragraphs in a simulated real-mode memory, and
 * the byte, word and far-pointer access to that memory. A block is named by its segment, costs one
 * control paragraph in front of it and belongs to the program segment that is current when it is
 * allocated. Freeing and resizing accept nothing but the exact segment of a live block. Each test
 * starts with its own arena, since allocations change what the following ones return.
 */
#include "platform/dos/arena.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace gtd::dos {
namespace {

// Paragraphs free above the first segment, less the one control paragraph of a block.
constexpr std::uint16_t kAllFree = Arena::kBytes / 16 - Arena::kFirstSegment - 1;

TEST(Arena, FirstFitAllocationAboveTheFirstSegment) {
    Arena arena;
    const auto a = arena.allocate(0x10);
    const auto b = arena.allocate(0x20);
    const auto c = arena.allocate(0x10);
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    EXPECT_GT(a.value, Arena::kFirstSegment);
    EXPECT_GE(b.value, a.value + 0x10);
    EXPECT_GE(c.value, b.value + 0x20);
    EXPECT_EQ(arena.paragraphs(b.value), 0x20);

    // Leaves a gap of 0x20 paragraphs between a and c: too small for 0x30, large enough for 0x18,
    // which therefore gets b's old segment back.
    ASSERT_EQ(arena.free(b.value), error::none);
    // A smaller request takes the lowest gap that holds it, a bigger one goes past it.
    const auto big = arena.allocate(0x30);
    EXPECT_GT(big.value, c.value);
    const auto small = arena.allocate(0x18);
    EXPECT_EQ(small.value, b.value);
    const auto zero = arena.allocate(0);  // DOS hands out empty blocks too, each its own
    ASSERT_TRUE(zero.ok());
    EXPECT_NE(zero.value, small.value);
    EXPECT_EQ(arena.paragraphs(zero.value), 0);
}

TEST(Arena, ExhaustionReportsTheLargestBlock) {
    Arena arena;
    std::uint16_t largest = 0;
    // No arena of this size can meet the request. The call is made for its second result, the
    // largest size that would succeed.
    EXPECT_EQ(arena.allocate(0xFFFF, &largest).error, error::insufficient_memory);
    EXPECT_EQ(largest, kAllFree);
    const auto all = arena.allocate(kAllFree);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value + kAllFree, Arena::kBytes / 16);  // the last paragraph is used
    EXPECT_EQ(arena.allocate(1, &largest).error, error::insufficient_memory);
    EXPECT_EQ(largest, 0);

    // Shrinking returns the tail to the free space. A block placed there needs its own control
    // paragraph, hence the extra 1 in the expected size.
    ASSERT_EQ(arena.resize(all.value, 0x100), error::none);
    EXPECT_EQ(arena.allocate(kAllFree, &largest).error, error::insufficient_memory);
    EXPECT_EQ(largest, kAllFree - 0x100 - 1);
}

TEST(Arena, ResizeInPlace) {
    Arena arena;
    const auto a = arena.allocate(0x10);
    const auto b = arena.allocate(0x10);
    ASSERT_TRUE(a.ok() && b.ok());
    std::uint16_t largest = 0;
    // A block can grow up to the control paragraph of its neighbour, which lies one below b. If b
    // is at a + 0x11, the room is 0x10.
    const std::uint16_t room = b.value - 1 - a.value;
    EXPECT_EQ(arena.resize(a.value, room + 1, &largest), error::insufficient_memory);
    EXPECT_EQ(largest, room);
    EXPECT_EQ(arena.paragraphs(a.value), 0x10);  // a failed resize changes nothing
    EXPECT_EQ(arena.resize(a.value, room), error::none);
    EXPECT_EQ(arena.resize(a.value, 1), error::none);
    EXPECT_EQ(arena.paragraphs(a.value), 1);
    EXPECT_EQ(arena.resize(b.value, kAllFree, &largest), error::insufficient_memory);
    // The last block can reach the end of the arena. Nothing is taken off for a control paragraph,
    // as b's segment already lies behind its own.
    EXPECT_EQ(largest, Arena::kBytes / 16 - b.value);
}

TEST(Arena, InvalidBlocks) {
    Arena arena;
    const auto a = arena.allocate(0x10);
    ASSERT_TRUE(a.ok());
    // Zero, one paragraph to either side of a real block, and a segment beyond the arena. An owner
    // of 0 means that no block starts there.
    for (std::uint16_t wrong : {std::uint16_t(0), std::uint16_t(a.value + 1),
                                std::uint16_t(a.value - 1), std::uint16_t(0xB800)}) {
        EXPECT_EQ(arena.free(wrong), error::invalid_block) << wrong;
        EXPECT_EQ(arena.resize(wrong, 1), error::invalid_block) << wrong;
        EXPECT_EQ(arena.owner(wrong), 0) << wrong;
    }
    EXPECT_EQ(arena.free(a.value), error::none);
    // The first call ended the block, so its old segment is now as invalid as any other.
    EXPECT_EQ(arena.free(a.value), error::invalid_block);
}

TEST(Arena, BlocksBelongToTheCurrentPspAndGoWithIt) {
    Arena arena;
    const std::uint16_t host = arena.current_psp();
    EXPECT_NE(host, 0);
    const auto host_block = arena.allocate(4);
    // Creating a program segment does not make it current; that takes the separate call below.
    // Blocks allocated in between would still go to the old owner.
    const std::uint16_t editor = arena.new_psp();
    EXPECT_NE(editor, host);
    arena.set_current_psp(editor);
    const auto goods1 = arena.allocate(0x45);
    const auto goods2 = arena.allocate(0x45);
    const std::uint16_t loader = arena.new_psp();
    arena.set_current_psp(loader);
    const auto loaded = arena.allocate(0x45);
    EXPECT_EQ(arena.owner(host_block.value), host);
    EXPECT_EQ(arena.owner(goods1.value), editor);
    EXPECT_EQ(arena.owner(loaded.value), loader);

    // Frees by owner and not by what is current: the loader is current here and keeps its block.
    arena.free_owned_by(editor);
    EXPECT_EQ(arena.owner(goods1.value), 0);
    EXPECT_EQ(arena.owner(goods2.value), 0);
    EXPECT_EQ(arena.owner(loaded.value), loader);
    EXPECT_EQ(arena.owner(host_block.value), host);
    EXPECT_EQ(arena.allocate(0x45).value, goods1.value);  // the freed space is used again
}

TEST(Arena, LittleEndianValuesAndFarPointers) {
    Arena arena;
    const FarPtr at{0x1000, 0x0010};
    arena.put_u32(at, 0x11223344);
    const auto raw = arena.bytes(at, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.end()),
              (std::vector<std::uint8_t>{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(arena.get_u16(at), 0x3344);
    // An address is segment * 16 + offset: 0x10010 + 0x0003 = 0x10013, the fourth byte of the
    // value stored at 0x10010.
    EXPECT_EQ(arena.get_u8(FarPtr{0x1001, 0x0003}), 0x11);  // same byte, other segment
    arena.put_far(at, FarPtr{0xB800, 0x00A0});
    EXPECT_EQ(arena.get_u16(at), 0x00A0);  // offset word first
    EXPECT_EQ(arena.get_u16(FarPtr{0x1000, 0x0012}), 0xB800);
    EXPECT_EQ(arena.get_far(at), (FarPtr{0xB800, 0x00A0}));
    arena.put_u16(at, 0xBEEF);
    // The word replaced just the offset half, so the segment 0xB800 is still in the upper half.
    EXPECT_EQ(arena.get_u32(at), 0xB800BEEFu);
}

TEST(Arena, AccessPastTheEndIsCut) {
    Arena arena;
    // 0x9FFF0 + 0x000E = 0x9FFFE, two bytes below the end at 0xA0000.
    const FarPtr last{0x9FFF, 0x000E};
    EXPECT_EQ(arena.bytes(last, 100).size(), 2u);
    EXPECT_TRUE(arena.bytes(FarPtr{0xA000, 0}, 1).empty());
    // 0xFFFF0 + 0xFFFF = 0x10FFEF must not wrap round to low memory.
    EXPECT_TRUE(arena.bytes(FarPtr{0xFFFF, 0xFFFF}, 1).empty());
    arena.put_u32(last, 0xAABBCCDD);  // two bytes land, two fall off
    // The lost bytes read as zero: DD and CC were stored, BB and AA were not.
    EXPECT_EQ(arena.get_u32(last), 0xCCDDu);
    arena.put_u16(FarPtr{0xB800, 0}, 0x1234);
    EXPECT_EQ(arena.get_u16(FarPtr{0xB800, 0}), 0);
}

}  // namespace
}  // namespace gtd::dos
