// Declaration files as read from disk: decoding into records and encoding them back.
#include <algorithm>
#include <cstdint>

#include "formats/declaration_file.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto d = decode_declaration({data, size});
    if (!d) return 0;
    if (d->items.empty() || d->items.size() > kMaxGoodsItems) __builtin_trap();
    (void)records_sealed(d->header, d->items);
    const auto again = encode_declaration(d->header, d->items);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    return 0;
}
