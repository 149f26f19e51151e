// Settings files as read from disk: the parser, the skip routine and the in-place editor.
#include <cstdint>
#include <vector>

#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> plain = descrambled({data, size});
    const auto entries = parse_settings(plain);
    const std::size_t count = entries ? entries->size() + 1 : 8;
    for (std::size_t k = 0; k <= count; ++k) {
        const auto at = skip_entries(plain, k);
        const auto value = entry_value(plain, k);
        // In a well-formed file the suite's skip routine and the entry walk agree.
        if (entries && value && (!at || value->data() != plain.data() + *at)) __builtin_trap();
        (void)settings_value(plain, k, 20);
    }
    if (entries && plain.size() <= kSettingsFileMax) {
        const auto rebuilt = build_settings(*entries);
        const auto end = *end_of_entries(plain);
        if (!rebuilt || rebuilt->size() != end + 1 ||
            !std::equal(rebuilt->begin(), rebuilt->end(), plain.begin())) {
            __builtin_trap();
        }
    }
    const std::vector<std::uint8_t> text = {'n', 'e', 'w'};
    auto edited = plain;
    if (replace_value(edited, 1, text) && edited.size() != plain.size()) __builtin_trap();
    return 0;
}
