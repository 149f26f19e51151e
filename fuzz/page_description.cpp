// Page descriptions of the graphic forms as read from the root: any bytes are refused or give
// a description that builds the same bytes again and scales without fault.
#include <cstdint>
#include <vector>

#include "formats/page_description.hpp"

using namespace gtd::output;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto page = parse_page_description({data, size});
    if (!page) return 0;
    if (build_page_description(*page) != std::vector<std::uint8_t>(data, data + size))
        __builtin_trap();
    scale_page(*page, 180, 180);
    if (auto correction = parse_correction({data, size})) apply_correction(*page, *correction);
    return 0;
}
