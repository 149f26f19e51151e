#include "tools/notepd.hpp"

#include <array>
#include <optional>

#include "common/exit_code.hpp"
#include "common/host_check.hpp"
#include "formats/notepad_file.hpp"
#include "tools/notepd_print.hpp"

namespace gtd::tools {

namespace {

using formats::NotepadPage;

constexpr Rect kWindow{10, 5, 70, 20};
constexpr auto kTitle = " З А П И С Н А Я  К Н И Ж К А "_cp;
constexpr auto kHelpTopic = "notepd      "_cp;
constexpr auto kNotSaved = " Ошибка записи записной книжки dat\\notepd.dat "_cp;
constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kFrameColourIndex = 0x0D;
constexpr int kKeyBarRow = screen::kRows - 1;

struct KeyLabel {
    int key_number;
    std::array<std::uint8_t, 6> text;
};
// F6 has no label.
constexpr KeyLabel kKeyLabels[] = {
    {1, "Помощь"_cp}, {2, "Машина"_cp}, {3, "Календ"_cp}, {4, "Вычисл"_cp},  {5, "Печать"_cp},
    {7, "MS-WIN"_cp}, {8, "MS-DOS"_cp}, {9, "Сохран"_cp}, {10, "Выход "_cp},
};

// How editing goes on after a key: where the cursor was, from the start of the page, or not.
enum class Next { resume, restart, leave, save };

struct NotepadKey {
    key::Code key;
    void (*run)(Host&, const NotepadPage&);
    Next next;
};
constexpr NotepadKey kKeys[] = {
    {key::Esc, nullptr, Next::leave},
    {key::F10, nullptr, Next::leave},
    {key::F9, nullptr, Next::save},
    {key::F1, [](Host& h, const NotepadPage&) { h.help(kHelpTopic); }, Next::resume},
    {key::F2, [](Host& h, const NotepadPage&) { h.typewriter(); }, Next::resume},
    {key::F3, [](Host& h, const NotepadPage&) { h.calendar(); }, Next::resume},
    {key::F4, [](Host& h, const NotepadPage&) { h.calculator(); }, Next::restart},
    {key::F5, [](Host& h, const NotepadPage& p) { notepd::print_page(h, p); }, Next::resume},
    {key::F7, [](Host& h, const NotepadPage&) { h.windows(); }, Next::resume},
    {key::F8, [](Host& h, const NotepadPage&) { h.dos_shell(); }, Next::resume},
};

void open_notepad_window(Host& host) {
    host.reset_key_bar();
    host.save_key_labels();
    host.clear_key_labels();
    for (const KeyLabel& label : kKeyLabels) host.set_key_label(label.key_number, label.text);
    host.open_window(kWindow);
    host.frame_window(kWindow, host.colour(kColourGroup, kFrameColourIndex));
    host.shadow_window();
    host.title_window(kTitle);
}

void close_notepad_window(Host& host) {
    host.restore_key_labels();
    host.close_window();
}

// The key the editor ended with; a right click counts as Esc, a click on the key bar as the
// key clicked, any other click as no key (0).
key::Code next_key(Host& host, NotepadPage& page, bool resume) {
    const FieldEditEnd end = host.edit_field(FieldEdit{
        static_cast<std::uint8_t>(kWindow.left + 1), static_cast<std::uint8_t>(kWindow.top + 1),
        page, static_cast<std::uint8_t>(formats::kNotepadLineWidth),
        static_cast<std::uint8_t>(formats::kNotepadLines), false, resume});
    if (!end.mouse) return end.key;
    const MouseState m = host.mouse();
    if ((m.buttons & mouse_button::right) != 0) return key::Esc;
    if (m.row == kKeyBarRow) return host.key_bar_click();
    return 0;
}

void edit_page(Host& host, NotepadPage& page) {
    for (bool resume = false;;) {
        const key::Code k = next_key(host, page, resume);
        Next next = Next::resume;
        for (const NotepadKey& entry : kKeys)
            if (entry.key == k) {
                if (entry.run) entry.run(host, page);
                next = entry.next;
            }
        if (next == Next::leave) return;
        // A page that could not be written stays in the window, so the operator can try
        // again or leave knowing it was not kept.
        if (next == Next::save) {
            if (formats::save_notepad(host.dos().files, page) == dos::error::none) return;
            host.message(kNotSaved);
        }
        resume = next != Next::restart;
    }
}

}  // namespace

int notepd_main(Host& host) {
    if (auto checked = common::check_host(host, *common::host_version_request(kNotepdName));
        checked != common::kExitNormal)
        return checked;
    open_notepad_window(host);
    dos::Files& files = host.dos().files;
    // A notebook not written yet starts blank; F9 creates the file.
    std::optional<NotepadPage> page = files.exists(formats::kNotepadPath)
                                          ? formats::load_notepad(files)
                                          : formats::blank_notepad_page();
    if (page) edit_page(host, *page);
    close_notepad_window(host);
    return common::kExitNormal;
}

}  // namespace gtd::tools
