// Declaration files as the export and the search read them: every box of any decoded bytes
// gives a value or a fault, never a read outside its field.
#include <cstdint>

#include "formats/declaration_file.hpp"
#include "opendata/declaration_boxes.hpp"

using namespace gtd;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto d = formats::decode_declaration({data, size});
    if (!d) return 0;
    for (const auto& box : opendata::header_boxes()) {
        const auto v = opendata::read_box(d->header, box);
        if (!v.error.empty() && v.shape != opendata::BoxValue::Shape::none) __builtin_trap();
    }
    for (const auto& item : d->items)
        for (const auto& box : opendata::goods_boxes()) (void)opendata::read_box(item, box);
    return 0;
}
