// The reader: the whole text of one act (up to 64 KB) in a buffer obtained from DOS, shown 20
// lines at a time.
#include <algorithm>

#include "formats/scramble.hpp"
#include "kit/key_loop.hpp"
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
    int line_count = 0;
    int first = 1;  // line shown in the top row, from 1

    void show() {
        for (int row = 0; row < kTextRows; ++row)
            show_line(s, kTextRow + row,
                      formats::law_line(text, static_cast<std::size_t>(first - 1 + row)));
    }
};

constexpr common::KeyAction<Reader> kReaderKeys[] = {
    {key::Down,
     [](Reader& r) {
         if (r.first + kTextRows > r.line_count) return Step::go_on;
         ++r.first;
         r.show();
         return Step::go_on;
     }},
    {key::Up,
     [](Reader& r) {
         if (r.first <= 1) return Step::go_on;
         --r.first;
         r.show();
         return Step::go_on;
     }},
    {key::PgDn,
     [](Reader& r) {
         if (r.first + kTextRows > r.line_count) return Step::go_on;
         r.first = std::min(r.first + kTextRows, r.line_count - (kTextRows - 1));
         r.show();
         return Step::go_on;
     }},
    {key::PgUp,
     [](Reader& r) {
         if (r.first <= 1) return Step::go_on;
         r.first = r.first <= kTextRows ? 1 : r.first - kTextRows;
         r.show();
         return Step::go_on;
     }},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

// A click in the window: the arrows of its right frame page the text.
key::Code click(const MouseState& m) {
    if (m.column != kWindow.right) return 0;
    if (m.row == kWindow.top) return key::PgUp;
    if (m.row == kWindow.bottom) return key::PgDn;
    return 0;
}

void run_reader(Reader& r) {
    common::run_key_loop(
        kReaderKeys, r, [&r] { return common::read_key_or_click(r.s.host, click); },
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
        Reader reader{s, buffer, static_cast<int>(formats::law_line_count(read))};
        clear_text_area(s);
        reader.show();
        run_reader(reader);
    }
    (void)dos.arena.free(block.value);  // its own block: freeing it cannot fail
}

}  // namespace gtd::tools::lawbk
