// The search goes over each block of records as the file stores it, scrambled: the places where a
// hit can begin (the stored form of a byte that folds to the text's first one) are found with
// memchr over the whole block, and only there are the following bytes descrambled and compared,
// so most bytes are looked at once, at memory speed, and none is copied or descrambled.
#include "formats/dictionary_search.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "formats/dictionary_file.hpp"
#include "formats/scramble.hpp"

namespace gtd::formats {

namespace {

// Where `byte` next stands in `block` from `from` on; the block's size when nowhere.
std::size_t next_of(std::span<const std::uint8_t> block, std::uint8_t byte, std::size_t from) {
    if (from >= block.size()) return block.size();
    const void* at = std::memchr(block.data() + from, byte, block.size() - from);
    return at == nullptr
               ? block.size()
               : static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - block.data());
}

}  // namespace

std::optional<std::uint32_t> find_live_record_holding(dos::Files& files, std::uint16_t handle,
                                                      const DictionaryHeader& header,
                                                      std::span<const std::uint8_t> text) {
    const std::size_t record_size = header.record_size();
    if (text.empty() || text.size() >= record_size || header.live_count == 0) return std::nullopt;
    std::vector<std::uint8_t> wanted(text.begin(), text.end());
    fold_case_blind(wanted);
    std::vector<std::uint8_t> firsts;  // stored: the bytes that fold to the text's first one
    for (unsigned b = 0; b < 256; ++b)
        if (case_blind(static_cast<std::uint8_t>(b)) == wanted[0])
            firsts.push_back(scramble_byte(static_cast<std::uint8_t>(b)));
    const auto holds_rest = [&](std::span<const std::uint8_t> at) {
        for (std::size_t i = 1; i < wanted.size(); ++i)
            if (case_blind(descramble_byte(at[i])) != wanted[i]) return false;
        return true;
    };
    const std::uint8_t live = scramble_byte(kRecordLive);

    std::size_t live_before = 0;  // live records in the file before the one looked at
    std::optional<std::uint32_t> found;
    std::vector<std::size_t> next(firsts.size());
    const auto read = scan_stored_record_blocks(
        files, handle, header, [&](std::uint32_t first, std::span<const std::uint8_t> block) {
            const std::size_t records = block.size() / record_size;
            std::size_t counted = 0;  // records of the block in live_before
            // Counts the block's records before `record`; false once they hold every live
            // record the header counts, so that no later record may hit.
            const auto count_to = [&](std::size_t record) {
                for (; counted < record; ++counted)
                    if (block[counted * record_size] == live && ++live_before == header.live_count)
                        return false;
                return true;
            };
            for (std::size_t k = 0; k < firsts.size(); ++k) next[k] = next_of(block, firsts[k], 0);
            for (;;) {
                const auto nearest = std::min_element(next.begin(), next.end());
                const std::size_t at = *nearest;
                if (at >= block.size()) break;
                const std::size_t record = at / record_size, in_record = at % record_size;
                if (!count_to(record)) return true;
                if (block[record * record_size] == live && in_record >= 1 &&
                    in_record + wanted.size() <= record_size &&
                    holds_rest(block.subspan(at, wanted.size()))) {
                    found = first + static_cast<std::uint32_t>(record);
                    return true;
                }
                *nearest = next_of(block, firsts[static_cast<std::size_t>(nearest - next.begin())],
                                   at + 1);
            }
            return !count_to(records);
        });
    return read ? found : std::nullopt;
}

}  // namespace gtd::formats
