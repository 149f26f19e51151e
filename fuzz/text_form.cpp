// Compiled text forms as read from the root: any bytes are refused or give a form whose every
// copy stays inside its source and the sheet, and a form read back builds the same bytes.
#include <cstdint>
#include <vector>

#include "formats/form_file.hpp"

using namespace gtd::output;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto form = parse_text_form({data, size});
    if (!form) return 0;
    if (build_text_form(*form) != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
    std::vector<std::uint8_t> header(2216, ' '), item(1098, ' '), derived(kDerivedArea, ' ');
    for (std::size_t list = 0; list < form->lists.size(); ++list)
        apply_list(*form, list, {header, item, derived});
    return 0;
}
