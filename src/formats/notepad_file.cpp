#include "formats/notepad_file.hpp"
#include "platform/dos/file.hpp"

#include <algorithm>

namespace gtd::formats {

namespace {
constexpr std::uint8_t kBlank = ' ';
}  // namespace

NotepadPage blank_notepad_page() {
    NotepadPage page;
    page.fill(kBlank);
    return page;
}

NotepadPage notepad_page_of(std::span<const std::uint8_t> stored) {
    // Starting from blanks makes a short file show as empty space: 100 stored bytes give 100
    // characters and 726 blanks.
    NotepadPage page = blank_notepad_page();
    const std::size_t count = std::min(stored.size(), page.size());
    std::transform(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(count),
                   page.begin(), notepad_descramble_byte);
    return page;
}

NotepadPage stored_notepad_page(const NotepadPage& page) {
    NotepadPage stored;
    std::transform(page.begin(), page.end(), stored.begin(), notepad_scramble_byte);
    return stored;
}

std::optional<NotepadPage> load_notepad(dos::Files& files) {
    const auto opened = dos::File::open(files, kNotepadPath, dos::OpenMode::read);
    if (!opened.ok()) return std::nullopt;
    NotepadPage stored{};
    const auto read = opened.value.read(stored);
    if (!read.ok()) return std::nullopt;
    return notepad_page_of(std::span(stored).first(read.value));
}

dos::Error save_notepad(dos::Files& files, const NotepadPage& page) {
    return files.replace_file(kNotepadPath, stored_notepad_page(page));
}

}  // namespace gtd::formats
