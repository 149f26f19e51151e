// The reader: the whole text of one act (up to 64 KB) in a buffer obtained from DOS, shown 20
// lines at a time.
#include <algorithm>

#include "formats/scramble.hpp"
#include "tools/lawbk_session.hpp"

namespace gtd::tools::lawbk {

namespace {

constexpr std::uint16_t kBufferParagraphs = 4096;  // 64 KB
constexpr std::uint32_t kBufferBytes = std::uint32_t{kBufferParagraphs} * 16;

struct Reader {
    Session& s;
    std::span<const std::uint8_t> text;  // the whole buffer, unscrambled as far as read
    int line_count = 0;
    int first = 1;  // line shown in the top row, from 1

    void show() {
        for (int row = 0; row < kTextRows; ++row)
            show_line(s, kTextRow + row,
                      formats::law_line(text, static_cast<std::size_t>(first - 1 + row)));
    }
};

struct ReaderKey {
    key::Code key;
    void (*run)(Reader&);
};
constexpr ReaderKey kReaderKeys[] = {
    {key::Down,
     [](Reader& r) {
         if (r.first + kTextRows > r.line_count) return;
         ++r.first;
         r.show();
     }},
    {key::Up,
     [](Reader& r) {
         if (r.first <= 1) return;
         --r.first;
         r.show();
     }},
    {key::PgDn,
     [](Reader& r) {
         if (r.first + kTextRows > r.line_count) return;
         r.first = std::min(r.first + kTextRows, r.line_count - (kTextRows - 1));
         r.show();
     }},
    {key::PgUp,
     [](Reader& r) {
         if (r.first <= 1) return;
         r.first = r.first <= kTextRows ? 1 : r.first - kTextRows;
         r.show();
     }},
};

// A click: the key it stands for; the right button leaves the reader as Esc does.
key::Code click(Session& s) {
    const MouseState m = s.host.mouse();
    if (m.buttons & mouse_button::right) return key::Esc;
    if (!(m.buttons & mouse_button::left)) return 0;
    if (m.row == kKeyBarRow) return s.host.key_bar_click();
    if (m.column != kWindow.right) return 0;
    if (m.row == kWindow.top) return key::PgUp;
    if (m.row == kWindow.bottom) return key::PgDn;
    return 0;
}

void run_reader(Reader& r) {
    for (;;) {
        key::Code k = r.s.host.read_key();
        if (k == kMouseClick) k = click(r.s);
        if (k == key::Esc || k == key::F10) return;
        for (const ReaderKey& reader_key : kReaderKeys)
            if (reader_key.key == k) reader_key.run(r);
        run_common_key(r.s, k);
    }
}

}  // namespace

// Without the memory for the buffer, or when the act no longer opens, the list stays.
void read_act(Session& s) {
    dos::Machine& dos = s.host.dos();
    auto block = dos.arena.allocate(kBufferParagraphs);
    if (!block.ok()) return;
    std::span<std::uint8_t> buffer = dos.arena.bytes(FarPtr{block.value, 0}, kBufferBytes);
    std::fill(buffer.begin(), buffer.end(), ' ');

    auto opened = dos.files.open(formats::law_file_path(s.current), dos::OpenMode::read);
    if (opened.ok()) {
        auto got = dos.files.read(opened.value, buffer.first(formats::kLawReadMax));
        dos.files.close(opened.value);
        const std::size_t read = got.ok() ? got.value : 0;
        formats::descramble(buffer.first(read));
        Reader reader{s, buffer, static_cast<int>(formats::law_line_count(read))};
        clear_text_area(s);
        reader.show();
        run_reader(reader);
    }
    dos.arena.free(block.value);
}

}  // namespace gtd::tools::lawbk
