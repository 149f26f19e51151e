// The bank's rates files as an import finds them: any bytes read as JSON or XML give rates or a
// fault whose place lies inside the file, never a crash.
#include <cstdint>
#include <string_view>

#include "imports/bank_rates.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = gtd::imports::read_bank_rates(text);
    if (const auto* fault = std::get_if<gtd::imports::InputFault>(&read)) {
        const auto end = gtd::imports::place_of(text, size);
        if (fault->place.line > end.line || fault->place.line == 0 || fault->place.column == 0)
            __builtin_trap();
    }
    return 0;
}
