#pragma once
// The 640 KiB of conventional memory with DOS block semantics: allocate (48h), free (49h),
// resize (4Ah) by 16-byte paragraphs, an owner PSP per block, segment:offset far pointers.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/dos/result.hpp"

namespace gtd::dos {

struct FarPtr {
    std::uint16_t seg = 0;
    std::uint16_t off = 0;
    constexpr std::uint32_t linear() const { return std::uint32_t{seg} * 16u + off; }
    constexpr bool null() const { return seg == 0 && off == 0; }
    friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

class Arena {
  public:
    static constexpr std::uint32_t kBytes = 640 * 1024;
    // Segments below this hold the DOS kernel and the host itself, as on a real machine.
    static constexpr std::uint16_t kFirstSegment = 0x0800;

    Arena();

    // 48h: a block of that many paragraphs owned by the current PSP; on failure the error
    // (insufficient_memory) and, in largest, the biggest block that would fit (BX).
    Result<std::uint16_t> allocate(std::uint16_t paragraphs, std::uint16_t* largest = nullptr);
    // 49h
    Error free(std::uint16_t segment);
    // 4Ah: grow or shrink in place; on failure largest holds the most it could grow to.
    Error resize(std::uint16_t segment, std::uint16_t paragraphs, std::uint16_t* largest = nullptr);
    // Frees every block owned by a PSP (what DOS does when a program ends).
    void free_owned_by(std::uint16_t psp);

    // 50h / 51h: the current PSP that allocations are made in the name of.
    std::uint16_t current_psp() const { return current_psp_; }
    void set_current_psp(std::uint16_t psp) { current_psp_ = psp; }
    // Hands out a fresh PSP value for a program start.
    std::uint16_t new_psp();

    // Owner and size of the block starting at segment, or 0 when none starts there.
    std::uint16_t owner(std::uint16_t segment) const;
    std::uint16_t paragraphs(std::uint16_t segment) const;

    // Bytes at a far pointer; an access beyond 640 KiB is cut to what is there.
    std::span<std::uint8_t> bytes(FarPtr at, std::uint32_t count);
    std::uint8_t get_u8(FarPtr at) const;
    std::uint16_t get_u16(FarPtr at) const;
    std::uint32_t get_u32(FarPtr at) const;
    FarPtr get_far(FarPtr at) const;  // offset word, then segment word
    void put_u8(FarPtr at, std::uint8_t v);
    void put_u16(FarPtr at, std::uint16_t v);
    void put_u32(FarPtr at, std::uint32_t v);
    void put_far(FarPtr at, FarPtr v);

  private:
    struct Block {
        std::uint16_t segment, paragraphs, owner;
    };
    // Little-endian value of width bytes at a linear address; bytes past 640 KiB read as 0
    // and are not written.
    std::uint32_t load(std::uint32_t linear, int width) const;
    void store(std::uint32_t linear, int width, std::uint32_t value);

    std::vector<std::uint8_t> memory_;
    std::vector<Block> blocks_;  // ordered by segment
    std::uint16_t current_psp_ = 0;
    std::uint16_t next_psp_ = 0;
};

// A block of the arena freed when it goes: what a program holds for the time of one job (a
// list's title, an exchange with another program, a page buffer), freed on every way out.
class OwnedBlock {
  public:
    // made() is false when the memory is short.
    OwnedBlock(Arena& arena, std::uint16_t paragraphs) : arena_(arena) {
        auto block = arena.allocate(paragraphs);
        if (block.ok()) segment_ = block.value;
    }
    ~OwnedBlock() {
        if (segment_) (void)arena_.free(segment_);  // its own block: freeing it cannot fail
    }
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;

    bool made() const { return segment_ != 0; }
    FarPtr at(std::uint16_t offset = 0) const { return {segment_, offset}; }
    std::span<std::uint8_t> bytes(std::uint32_t count) const { return arena_.bytes(at(), count); }

  private:
    Arena& arena_;
    std::uint16_t segment_ = 0;
};

}  // namespace gtd::dos
