// The notes file as read from disk: the lookup stays inside the file and never gives more than
// one read of note text.
#include <algorithm>
#include <cstdint>

#include "formats/tariff_notes.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::put("code.esr", {data, size});
    auto files = scratch::files();
    notes::Key key;
    key.fill(' ');
    const char* probes[] = {"16847130000", "01010110000", "           "};
    for (const char* probe : probes) {
        std::copy_n(probe, key.size(), key.begin());
        auto note = notes::find_note(files, notes::kPath, key);
        if (note && note->size() > notes::kTextMax) __builtin_trap();
    }
    return 0;
}
