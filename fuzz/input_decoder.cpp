// Terminal input bytes: whatever arrives, the decoder consumes within the input and gives
// events inside the 80 x 25 screen.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/screen/input_decoder.hpp"

using namespace gtd::screen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (auto idle : {std::chrono::milliseconds(0), kEscTimeout}) {
        Decoded d = decode(bytes, idle);
        if (d.consumed > bytes.size()) __builtin_trap();
        for (const Event& e : d.events)
            if (e.kind == Event::Kind::mouse &&
                (e.column < 0 || e.column >= kColumns || e.row < 0 || e.row >= kRows))
                __builtin_trap();
    }
    return 0;
}
