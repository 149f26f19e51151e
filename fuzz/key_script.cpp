// Key scripts come from users' files: any text parses to steps or to an error, never a crash.
#include <cstdint>
#include <string_view>

#include "platform/screen/key_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = gtd::screen::parse_key_script({reinterpret_cast<const char*>(data), size});
    if (script.error && script.error->line < 1) __builtin_trap();
    return 0;
}
