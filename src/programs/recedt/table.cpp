/*
 * Keeps a fixed-size slot for each record in one block of DOS memory, which the host sorts in
 * place. Filling sets the segment, slot size and count together, and slot addresses are worked out
 * from these. Releasing sets the count to zero, so lookups then find nothing.
 */
#include "programs/recedt/table.hpp"

#include <algorithm>
#include <limits>

namespace gtd::tools::recedt {

namespace {
constexpr std::size_t kParagraph = 16;
}

bool RecordTable::fill(const formats::DictionaryHeader& header,
                       std::span<const formats::DictionaryRecordView> records) {
    release();
    if (records.empty()) return true;
    key_width_ = header.fields.empty() ? 0 : header.fields.front().width;
    // Rounded up to whole paragraphs: a 15-byte key needs 2 + 15 = 17 bytes, so 2 paragraphs.
    const std::size_t each = (kKeyOffset + key_width_ + kParagraph - 1) / kParagraph;
    const std::size_t paragraphs = each * records.size();
    if (paragraphs > std::numeric_limits<std::uint16_t>::max()) return false;
    for (const auto& record : records)
        if (record.number > std::numeric_limits<std::uint16_t>::max()) return false;
    const auto block = arena_.allocate(static_cast<std::uint16_t>(paragraphs));
    if (!block.ok()) return false;
    // Segment and count change only once the block is held, so a failed fill leaves the table
    // empty.
    segment_ = block.value;
    paragraphs_each_ = static_cast<std::uint16_t>(each);
    count_ = records.size();
    for (std::size_t i = 0; i < count_; ++i) {
        auto bytes = arena_.bytes(slot(i), static_cast<std::uint32_t>(each * kParagraph));
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
        arena_.put_u16(slot(i), static_cast<std::uint16_t>(records[i].number));
        set_key(i, formats::field_text(header, records[i].bytes, 1));
    }
    return true;
}

void RecordTable::sort(Host& host) {
    // The count fits in 16 bits, since each slot takes at least one paragraph and fill() limits
    // their total.
    if (count_ > 1)
        host.sort(segment_, static_cast<std::uint16_t>(count_), paragraphs_each_, kKeyOffset);
}

std::uint16_t RecordTable::number(std::size_t position) const {
    return position < count_ ? arena_.get_u16(slot(position)) : 0;
}

std::optional<std::size_t> RecordTable::position_of(std::uint32_t number) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (this->number(i) == number) return i;
    return std::nullopt;
}

void RecordTable::set_key(std::size_t position, std::span<const std::uint8_t> key) {
    if (position >= count_) return;
    FarPtr at = slot(position);
    at.off = kKeyOffset;
    auto place = arena_.bytes(at, static_cast<std::uint32_t>(key_width_));
    // The old key is cleared first, so a shorter new one leaves none of its tail.
    std::fill(place.begin(), place.end(), std::uint8_t{0});
    std::copy_n(key.begin(), std::min(key.size(), place.size()), place.begin());
}

std::vector<std::uint32_t> RecordTable::numbers() const {
    std::vector<std::uint32_t> out;
    out.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) out.push_back(number(i));
    return out;
}

FarPtr RecordTable::slot(std::size_t position) const {
    // Each slot starts its own segment: at 2 paragraphs a slot, slot 3 is at segment_ + 6.
    return FarPtr{static_cast<std::uint16_t>(segment_ + position * paragraphs_each_), 0};
}

void RecordTable::release() {
    if (segment_ != 0) (void)arena_.free(segment_);  // its own block: freeing it cannot fail
    segment_ = 0;
    count_ = 0;
}

}  // namespace gtd::tools::recedt
