#pragma once
// Goods item storage: one DOS memory block of 45h paragraphs per goods item, holding its record
// at offset 0, and the table of the blocks' segments in item order.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/declaration_record.hpp"
#include "platform/dos/arena.hpp"

namespace gtd::formats {

class GoodsItemBlocks {
  public:
    static constexpr std::uint16_t kBlockParagraphs = 0x45;

    explicit GoodsItemBlocks(dos::Arena& arena) : arena_(arena) {}
    ~GoodsItemBlocks() { release_all(); }
    GoodsItemBlocks(const GoodsItemBlocks&) = delete;
    GoodsItemBlocks& operator=(const GoodsItemBlocks&) = delete;

    // A block for one more goods item at the end of the table; false when DOS has no memory
    // left for it or the declaration holds 99 items already.
    bool append();
    // A block made for this table by another program (the loader) taken as the next item;
    // false unless it is a block of this program's at least 45h paragraphs long and there is
    // room for one more item.
    bool adopt(std::uint16_t segment);
    std::uint16_t count() const { return static_cast<std::uint16_t>(segments_.size()); }
    std::span<const std::uint16_t> segments() const { return segments_; }

    // Item k (from 1) into its block, and back out of it; a k outside the table stores nothing
    // and takes zeros.
    void store(std::uint16_t k, const GoodsItemRecord& item);
    GoodsItemRecord take(std::uint16_t k);

    // Item k's block freed and its entry taken out; the items behind it move up.
    void remove(std::uint16_t k);
    // The blocks of the items behind the first n freed.
    void keep_first(std::uint16_t n);
    // Every block freed; the table is empty afterwards.
    void release_all();

  private:
    dos::Arena& arena_;
    std::vector<std::uint16_t> segments_;
};

}  // namespace gtd::formats
