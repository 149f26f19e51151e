/*
 * Models DOS memory as one byte array and a list of blocks ordered by segment. Free memory is not
 * recorded: allocate and resize work it out from the distances between neighbouring blocks, so the
 * list must stay in order. The paragraph before each block is only counted, nothing is written
 * there. The byte access works on linear addresses and does not consult the block list.
 */
#include "platform/dos/arena.hpp"

#include <algorithm>

namespace gtd::dos {

namespace {

constexpr std::uint32_t kParagraph = 16;
constexpr std::uint32_t kEndSegment = Arena::kBytes / kParagraph;
// Each block is preceded by its one-paragraph memory control block, as in DOS, so blocks of
// zero paragraphs still have segments of their own.
constexpr std::uint32_t kHeader = 1;
// PSP values only name owners here; a counter never hands a running program's value to
// another (it would take 65 000 program starts to come round).
constexpr std::uint16_t kFirstPsp = 0x0100;

// The block that starts at segment, or end.
template <class Blocks>
auto block_in(Blocks& blocks, std::uint16_t segment) {
    // The binary search relies on the order of the blocks. A segment inside a block, not at its
    // start, finds nothing.
    const auto it = std::lower_bound(blocks.begin(), blocks.end(), segment,
                                     [](const auto& b, std::uint16_t s) { return b.segment < s; });
    return it != blocks.end() && it->segment == segment ? it : blocks.end();
}

}  // namespace

Arena::Arena() : memory_(kBytes, 0), next_psp_(kFirstPsp) {
    current_psp_ = new_psp();
}

Result<std::uint16_t> Arena::allocate(std::uint16_t paragraphs, std::uint16_t* largest) {
    using R = Result<std::uint16_t>;
    std::uint32_t biggest = 0;
    // In an empty arena the header takes 0x0800 and the first block gets segment 0x0801.
    std::uint32_t gap_start = kFirstSegment;
    // First fit: the lowest gap between blocks (headers included) that holds the request.
    for (std::size_t i = 0; i <= blocks_.size(); ++i) {
        const std::uint32_t gap_end =
            i < blocks_.size() ? blocks_[i].segment - kHeader : kEndSegment;
        const std::uint32_t gap = gap_end - gap_start;
        if (gap >= kHeader + paragraphs) {
            const auto segment = static_cast<std::uint16_t>(gap_start + kHeader);
            // Gap i lies just before block i, so inserting at i keeps the list ordered.
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(i),
                           Block{segment, paragraphs, current_psp_});
            return R{segment};
        }
        // Without the test a gap of 0 would wrap to a huge unsigned value. An empty arena gives
        // 0xA000 - 0x0800 - 1, or 0x97FF paragraphs.
        if (gap >= kHeader) biggest = std::max(biggest, gap - kHeader);
        if (i < blocks_.size())
            gap_start = std::uint32_t{blocks_[i].segment} + blocks_[i].paragraphs;
    }
    if (largest != nullptr) *largest = static_cast<std::uint16_t>(biggest);
    return R::failure(error::insufficient_memory);
}

Error Arena::free(std::uint16_t segment) {
    const auto it = block_in(blocks_, segment);
    if (it == blocks_.end()) return error::invalid_block;
    blocks_.erase(it);
    return error::none;
}

Error Arena::resize(std::uint16_t segment, std::uint16_t paragraphs, std::uint16_t* largest) {
    const auto it = block_in(blocks_, segment);
    if (it == blocks_.end()) return error::invalid_block;
    const auto next = std::next(it);
    const std::uint32_t limit = next != blocks_.end() ? next->segment - kHeader : kEndSegment;
    // The next block's header stays out of reach: a block at 0x0801 with the next at 0x0900 can
    // have at most 0xFE paragraphs. The block never moves and its bytes are left as they are.
    const std::uint32_t most = limit - segment;
    if (paragraphs > most) {
        if (largest != nullptr) *largest = static_cast<std::uint16_t>(most);
        return error::insufficient_memory;
    }
    it->paragraphs = paragraphs;
    return error::none;
}

void Arena::free_owned_by(std::uint16_t psp) {
    std::erase_if(blocks_, [psp](const Block& b) { return b.owner == psp; });
}

std::uint16_t Arena::new_psp() {
    const std::uint16_t psp = next_psp_;
    // The wrap goes back to 0x0100, so 0, which owner() returns for no block, is not handed out.
    next_psp_ = next_psp_ == 0xFFFF ? kFirstPsp : static_cast<std::uint16_t>(next_psp_ + 1);
    return psp;
}

std::uint16_t Arena::owner(std::uint16_t segment) const {
    const auto it = block_in(blocks_, segment);
    return it == blocks_.end() ? 0 : it->owner;
}

std::uint16_t Arena::paragraphs(std::uint16_t segment) const {
    const auto it = block_in(blocks_, segment);
    return it == blocks_.end() ? 0 : it->paragraphs;
}

std::span<std::uint8_t> Arena::bytes(FarPtr at, std::uint32_t count) {
    const std::uint32_t start = at.linear();
    // Tested first so that kBytes - start below cannot wrap. The span points into memory_ itself,
    // so writing through it changes the arena.
    if (start >= kBytes) return {};
    return {memory_.data() + start, std::min(count, kBytes - start)};
}

std::uint32_t Arena::load(std::uint32_t linear, int width) const {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        const std::uint32_t address = linear + static_cast<std::uint32_t>(i);
        // Each byte is tested by itself: a word read at 0x9FFFF has the last byte of memory as its
        // low half and 0 as its high half.
        if (address < kBytes) value |= std::uint32_t{memory_[address]} << (8 * i);
    }
    return value;
}

void Arena::store(std::uint32_t linear, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) {
        const std::uint32_t address = linear + static_cast<std::uint32_t>(i);
        if (address < kBytes) memory_[address] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint8_t Arena::get_u8(FarPtr at) const {
    return static_cast<std::uint8_t>(load(at.linear(), 1));
}
std::uint16_t Arena::get_u16(FarPtr at) const {
    return static_cast<std::uint16_t>(load(at.linear(), 2));
}
std::uint32_t Arena::get_u32(FarPtr at) const {
    return load(at.linear(), 4);
}
FarPtr Arena::get_far(FarPtr at) const {
    const std::uint32_t both = load(at.linear(), 4);
    // The bytes 10 00 00 B8 load as 0xB8000010 and give B800:0010.
    return FarPtr{static_cast<std::uint16_t>(both >> 16), static_cast<std::uint16_t>(both)};
}

void Arena::put_u8(FarPtr at, std::uint8_t v) {
    store(at.linear(), 1, v);
}
void Arena::put_u16(FarPtr at, std::uint16_t v) {
    store(at.linear(), 2, v);
}
void Arena::put_u32(FarPtr at, std::uint32_t v) {
    store(at.linear(), 4, v);
}
void Arena::put_far(FarPtr at, FarPtr v) {
    store(at.linear(), 4, std::uint32_t{v.seg} << 16 | v.off);
}

}  // namespace gtd::dos
