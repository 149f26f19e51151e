#include "programs/notepd/notepd.hpp"

#include <array>
#include <optional>

#include "formats/notepad_file.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/tool_keys.hpp"
#include "programs/notepd/print.hpp"

namespace gtd::tools {

namespace {

using common::Step;
using formats::NotepadPage;

constexpr Rect kWindow{10, 5, 70, 20};
constexpr auto kTitle = " З А П И С Н А Я  К Н И Ж К А "_cp;
constexpr auto kHelpTopic = "notepd      "_cp;
constexpr auto kNotSaved = " Ошибка записи записной книжки dat\\notepd.dat "_cp;
constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kFrameColourIndex = 0x0D;

// F6 has no label.
constexpr common::KeyLabel kKeyLabels[] = {
    {1, "Помощь"_cp}, {2, "Машина"_cp}, {3, "Календ"_cp}, {4, "Вычисл"_cp},  {5, "Печать"_cp},
    {7, "MS-WIN"_cp}, {8, "MS-DOS"_cp}, {9, "Сохран"_cp}, {10, "Выход "_cp},
};

struct Notepad {
    Host& host;
    NotepadPage& page;
    bool resume = false;  // the next edit goes on where the cursor was
};

// A page that could not be written stays in the window, so the operator can try again or leave
// knowing it was not kept.
Step save(Notepad& n) {
    if (formats::save_notepad(n.host.dos().files, n.page) == dos::error::none) return Step::end;
    n.host.message(kNotSaved);
    return Step::go_on;
}

using common::Tool;
constexpr common::KeyAction<Notepad> kKeys[] = {
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
    {key::F9, save},
    {key::F1, common::show_help<kHelpTopic>},
    {key::F2, common::start_tool<Tool::typewriter>},
    {key::F3, common::start_tool<Tool::calendar>},
    // The calculator leaves its result to be typed in: editing starts again from the top.
    {key::F4,
     [](Notepad& n) {
         common::run_tool(n.host, Tool::calculator);
         n.resume = false;
         return Step::go_on;
     }},
    {key::F5,
     [](Notepad& n) {
         notepd::print_page(n.host, n.page);
         return Step::go_on;
     }},
    {key::F7, common::start_tool<Tool::windows>},
    {key::F8, common::start_tool<Tool::dos_shell>},
};

void open_notepad_window(Host& host) {
    host.reset_key_bar();
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kKeyLabels);
    host.open_window(kWindow);
    host.frame_window(kWindow, host.colour(kColourGroup, kFrameColourIndex));
    host.shadow_window();
    host.title_window(kTitle);
}

void close_notepad_window(Host& host) {
    host.restore_key_labels();
    host.close_window();
}

// The key the editor ended with, a click taken by the mouse policy.
key::Code next_key(Notepad& n) {
    const FieldEditEnd end =
        n.host.edit_field(FieldEdit{.column = static_cast<std::uint8_t>(kWindow.left + 1),
                                    .row = static_cast<std::uint8_t>(kWindow.top + 1),
                                    .text = n.page,
                                    .width = static_cast<std::uint8_t>(formats::kNotepadLineWidth),
                                    .lines = static_cast<std::uint8_t>(formats::kNotepadLines),
                                    .resume = n.resume});
    n.resume = true;
    return common::key_of_edit(n.host, end);
}

void edit_page(Host& host, NotepadPage& page) {
    Notepad n{host, page};
    common::run_key_loop(kKeys, n, [&n] { return next_key(n); });
}

}  // namespace

int notepd_main(Host& host) {
    if (auto checked = common::check_host(host, kNotepdName); checked != common::kExitNormal)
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
