#pragma once
// The record editor's record table: one slot per live record in conventional memory, the
// record number (16 bits) followed by the first field's text, each slot whole paragraphs,
// sorted by the host (function 13h) on the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/dictionary.hpp"
#include "hostapi/host.hpp"

namespace gtd::tools::recedt {

class RecordTable {
  public:
    explicit RecordTable(dos::Arena& arena) : arena_(arena) {}
    ~RecordTable() { release(); }
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    // The slots of `records` in their order; false when they do not fit in memory or a
    // record number needs more than 16 bits (the table is then empty).
    bool fill(const formats::DictionaryHeader& header,
              std::span<const formats::DictionaryRecordView> records);
    // Host function 13h on the key text.
    void sort(Host& host);

    std::size_t count() const { return count_; }
    std::uint16_t number(std::size_t position) const;
    // Position of the slot of record `number`.
    std::optional<std::size_t> position_of(std::uint32_t number) const;
    // The key text of a slot, after its record changed in place.
    void set_key(std::size_t position, std::span<const std::uint8_t> key);
    // Record numbers in table order.
    std::vector<std::uint32_t> numbers() const;

  private:
    static constexpr std::uint16_t kKeyOffset = 2;
    FarPtr slot(std::size_t position) const;
    void release();

    dos::Arena& arena_;
    std::uint16_t segment_ = 0;
    std::uint16_t paragraphs_each_ = 0;
    std::size_t count_ = 0, key_width_ = 0;
};

}  // namespace gtd::tools::recedt
