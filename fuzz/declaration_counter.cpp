// The declaration counter cnf\number.cnf as read from disk: its five digits, and the number a
// new declaration gets from whatever the file holds.
#include <cstdint>
#include <span>

#include "formats/declaration_counter.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto value = parse_number_digits(bytes);
    bool digits = size == kCounterDigits;
    for (std::uint8_t b : bytes) digits = digits && b >= '0' && b <= '9';
    if (value.has_value() != digits || (value && *value > 99999)) __builtin_trap();

    scratch::put_file("cnf", "number.cnf", bytes);
    auto files = scratch::files();
    const auto next = peek_declaration_number(files);
    if (!next || *next < 1) __builtin_trap();  // no declaration exists in the scratch root
    return 0;
}
