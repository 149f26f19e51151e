// The reader: the whole text of one act (up to 64 KB) in a buffer obtained from DOS, shown 20
// lines at a time.
#include <algorithm>

#include "formats/scramble.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "platform/dos/file.hpp"
#include "programs/lawbk/session.hpp"

namespace gtd::tools::lawbk {

namespace {

using common::Step;

constexpr std::uint16_t kBufferParagraphs = 4096;  // 64 KB
constexpr std::uint32_t kBufferBytes = std::uint32_t{kBufferParagraphs} * 16;

struct Reader {
    LawBook& s;
    std::span<const std::uint8_t> text;  // the whole buffer, unscrambled as far as read
    common::ListView lines;              // entry e: the text's line e
};

constexpr common::KeyAction<Reader> kReaderKeys[] = {
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

// A click in the window: the arrows of its right frame page the text.
key::Code click(const MouseState& m) {
    return common::border_key(kWindow, m);
}

void show(Reader& r, int line, int shown) {
    show_line(r.s, kTextRow + shown, formats::law_line(r.text, static_cast<std::size_t>(line)));
}

void run_reader(Reader& r) {
    common::ListPainter painter =
        common::painter_of_rows([&r](int line, int shown, bool) { show(r, line, shown); });
    // Every row shows the text, past its last whole line too (a piece of a line, or blanks).
    painter.clear = [&r] {
        for (int shown = 0; shown < kTextRows; ++shown) show(r, r.lines.top() + shown, shown);
    };
    common::run_list(
        r.lines, common::kTextMoves, painter, kReaderKeys, r,
        [&r] { return common::read_key_or_click(r.s.host, click); },
        [](Reader& r, key::Code k) { return run_common_key(r.s, k); });
}

}  // namespace

// Without the memory for the buffer, or when the act no longer opens, the list stays.
void read_act(LawBook& s) {
    dos::Machine& dos = s.host.dos();
    auto block = dos.arena.allocate(kBufferParagraphs);
    if (!block.ok()) return;
    std::span<std::uint8_t> buffer = dos.arena.bytes(FarPtr{block.value, 0}, kBufferBytes);
    std::fill(buffer.begin(), buffer.end(), ' ');

    auto opened =
        dos::File::open(dos.files, formats::law_file_path(s.current), dos::OpenMode::read);
    if (opened.ok()) {
        auto got = opened.value.read(buffer.first(formats::kLawReadMax));
        const std::size_t read = got.ok() ? got.value : 0;
        formats::descramble(buffer.first(read));
        Reader reader{s, buffer,
                      common::ListView(static_cast<int>(formats::law_line_count(read)), kTextRows,
                                       common::Paging::stop_at_ends)};
        clear_text_area(s);
        run_reader(reader);
    }
    (void)dos.arena.free(block.value);  // its own block: freeing it cannot fail
}

}  // namespace gtd::tools::lawbk
