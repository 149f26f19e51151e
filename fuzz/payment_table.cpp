// dat\graf.dat as read from disk: the index, each entry's field-state area where its offset
// points, and the rebuild of the index giving back the bytes it was read from.
#include <algorithm>
#include <cstdint>
#include <span>

#include "formats/payment_table.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> stored(data, size);
    PaymentIndex index = parse_payment_index(stored);
    for (std::size_t i = 0; i < index.entry_count(); ++i) {
        PaymentEntry entry = index.entry(i);
        if (index.find(entry.type) > i) __builtin_trap();  // the first match comes first
        if (entry.area_offset < size) {
            auto area = parse_field_state_area(stored.subspan(entry.area_offset));
            if (area) (void)area->get(3, 200);
        }
    }
    if (size >= kPaymentIndexSize) {
        auto rebuilt = build_payment_index(index);
        if (!std::equal(rebuilt.begin(), rebuilt.end(), data)) __builtin_trap();
    }
    return 0;
}
