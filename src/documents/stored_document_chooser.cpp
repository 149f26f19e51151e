/*
 * Lists the numbered documents of one extension and lets the operator pick one. stored_numbers
 * reads the directory into a temporary DOS memory block and keeps only the numbers;
 * choose_stored_document sizes a window to them and runs the list over that vector. The text of a
 * line is asked from the caller each time the line is drawn, so the list itself holds no document
 * contents. The window and the key labels are put back before the result is returned.
 */
#include "documents/stored_document_chooser.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "kit/directory_list.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"

namespace gtd::output {

namespace {

constexpr std::size_t kMostLines = 12;  // the window, frame and header included
// The two frame lines and the header take three lines, which leaves nine for the list.
constexpr std::size_t kListRows = kMostLines - 3;
constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kWindowIndex = 0x22, kBarIndex = 0x21, kHeaderIndex = 0x1D;
constexpr std::uint16_t kLargestBlock = 0xFFFF;
constexpr auto kHelpLabel = "Помощь"_cp;
constexpr auto kLeaveLabel = "Выход "_cp;

// "00017.IMP" gives 17; 0 for a name that is not five digits and the extension.
std::uint16_t number_of_name(ByteSpan name, std::string_view extension) {
    // Five digits reach 99999, more than 16 bits hold, so the sum is kept in 32 bits and checked
    // at the end.
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        if (i >= name.size() || name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    // The name may be longer than the extension needs; bytes after the extension are not compared.
    if (name.size() < 6 + extension.size() || name[5] != '.') return 0;
    // Compared without regard to case, so "imp" matches a directory name in capitals.
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (cp866::upper(name[6 + i]) != cp866::upper(static_cast<std::uint8_t>(extension[i])))
            return 0;
    // "70000.IMP" also gives 0, as it does not fit a 16-bit document number.
    return number <= 0xFFFF ? static_cast<std::uint16_t>(number) : 0;
}

struct ChooserWindow {
    Rect frame;
    std::size_t rows = 0;  // list rows shown
    int width = 0;         // inside the frame
};

// With 20 documents, a 40-column header and an 80 by 25 screen: 9 rows, width 42, height 12, left
// (80 - 44) / 2 = 18, top (24 - 12) / 2 = 6, right 61 and bottom 17. One screen row is left out of
// the centring for the key labels.
ChooserWindow window_for(std::size_t count, std::size_t header_width) {
    ChooserWindow w;
    w.rows = std::min(count, kListRows);
    w.width = static_cast<int>(header_width) + 2;
    const int height = static_cast<int>(w.rows) + 3;
    const int left = (screen::kColumns - (w.width + 2)) / 2;
    const int top = (screen::kRows - 1 - height) / 2;
    w.frame = Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                   static_cast<std::uint8_t>(left + w.width + 1),
                   static_cast<std::uint8_t>(top + height - 1)};
    return w;
}

void put_line(Host& host, const ChooserWindow& w, int row, ByteSpan text, std::uint8_t colour) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(w.width), ' ');
    // Text starts one column in, and the copy stops at the right edge of the line; shorter text
    // leaves the padding blanks, which also wipe what the row showed before.
    std::copy_n(text.begin(), std::min(text.size(), line.size() - 1), line.begin() + 1);
    host.video().put(w.frame.left + 1, row, line, colour);
}

}  // namespace

std::vector<std::uint16_t> stored_numbers(Host& host, std::string_view extension) {
    auto& arena = host.dos().arena;
    std::uint16_t largest = 0;
    (void)arena.allocate(kLargestBlock, &largest);  // asked only for the largest free block
    std::vector<std::uint16_t> numbers;
    if (largest == 0) return numbers;
    auto block = arena.allocate(largest);
    if (!block.ok()) return numbers;
    const std::string pattern = "doc\\*." + std::string(extension);
    const std::uint16_t count = common::list_directory(host, pattern, block.value);
    numbers.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        // Each entry is addressed at offset 0 of its own segment, so consecutive entries start one
        // paragraph, 16 bytes, apart.
        auto entry = arena.bytes(FarPtr{static_cast<std::uint16_t>(block.value + i), 0},
                                 common::kDirectoryEntrySize);
        auto name = entry.subspan(common::kDirectoryEntryName, common::kDirectoryNameWidth);
        // 0 marks a name that does not fit the pattern, so a file numbered 00000 is left out as
        // well.
        if (auto n = number_of_name(name, extension)) numbers.push_back(n);
    }
    (void)arena.free(block.value);  // its own block: freeing it cannot fail
    return numbers;
}

std::optional<std::uint16_t> choose_stored_document(Host& host, const StoredDocuments& d) {
    const auto numbers = stored_numbers(host, d.extension);
    if (numbers.empty()) {
        host.message(d.empty_message);
        return std::nullopt;
    }
    // The wider of the header and the longest line decides, so neither is cut.
    const ChooserWindow w = window_for(numbers.size(), std::max(d.header.size(), d.line_width));
    const std::uint8_t window_colour = host.colour(kColourGroup, kWindowIndex);
    const std::uint8_t bar_colour = host.colour(kColourGroup, kBarIndex);
    // Saved before they are cleared; the matching restore at the end must be reached on every way
    // out from here on.
    host.save_key_labels();
    host.clear_key_labels();
    host.set_key_label(1, kHelpLabel);
    host.set_key_label(10, kLeaveLabel);
    host.open_window(w.frame);
    host.frame_window(w.frame, window_colour);
    host.shadow_window();
    if (!d.title.empty()) host.title_window(d.title);
    put_line(host, w, w.frame.top + 1, d.header, host.colour(kColourGroup, kHeaderIndex));

    struct Choosing {
        Host& host;
        const StoredDocuments& d;
        const std::vector<std::uint16_t>& numbers;
        common::ListView list;
        // Stays empty unless Enter is handled, which is how Esc and F10 report no choice.
        std::optional<std::uint16_t> chosen;
    } choosing{host, d, numbers,
               common::ListView(static_cast<int>(numbers.size()), static_cast<int>(w.rows),
                                common::Paging::cursor_and_top),
               std::nullopt};
    using common::Step;
    // The actions capture nothing and reach the list, the result and the host through the Choosing
    // passed to them.
    static constexpr common::KeyAction<Choosing> kKeys[] = {
        {key::Enter,
         [](Choosing& c) {
             c.chosen = c.numbers[static_cast<std::size_t>(c.list.cursor())];
             return Step::end;
         }},
        {key::Esc, common::end_loop},
        {key::F10, common::end_loop},
        {key::F1,
         [](Choosing& c) {
             c.host.help(c.d.help_topic);
             return Step::go_on;
         }},
    };
    const auto draw = [&](int index, int shown, std::uint8_t colour) {
        // The first list row lies two below the top of the frame, after the frame line and the
        // header.
        put_line(host, w, w.frame.top + 2 + shown, d.line(numbers[static_cast<std::size_t>(index)]),
                 colour);
        return true;
    };
    common::ListPainter painter;
    painter.row = [&](int index, int shown) { return draw(index, shown, window_colour); };
    painter.cursor = [&](int index, int shown) { return draw(index, shown, bar_colour); };
    common::run_list<Choosing>(
        choosing.list, common::kArrowsAndPages, painter, kKeys, choosing, [&] {
            host.refresh();
            // A click on a line chooses it.
            return common::read_key_or_click(host, [&](const MouseState& m) -> key::Code {
                // The same offset of two as in drawing turns the screen row back into a list row;
                // a negative index yields 0 in place of a key.
                const int index = choosing.list.entry_at(m.row - (w.frame.top + 2));
                if (index < 0) return 0;
                // The cursor must be moved first, because the Enter action takes the number under
                // the cursor.
                choosing.list.set_cursor(index);
                return key::Enter;
            });
        });
    const std::optional<std::uint16_t> chosen = choosing.chosen;
    host.close_window();
    host.restore_key_labels();
    return chosen;
}

}  // namespace gtd::output
