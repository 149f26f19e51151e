// Notebook files as read from disk: any bytes give a whole page, and a page read back from
// what is written for it is the same page.
#include <cstdint>

#include "formats/notepad_file.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const NotepadPage page = notepad_page_of({data, size});
    if (notepad_page_of(stored_notepad_page(page)) != page) __builtin_trap();
    return 0;
}
