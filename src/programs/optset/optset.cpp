#include "programs/optset/optset.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/dictionary_description.hpp"
#include "formats/scramble.hpp"
#include "kit/exit_code.hpp"
#include "kit/field_walk.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/launchers.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/save_texts.hpp"
#include "kit/tool_keys.hpp"
#include "platform/dos/file.hpp"
#include "programs/optset/choice.hpp"
#include "programs/optset/settings.hpp"
#include "programs/optset/texts.hpp"
#include "programs/optset/window.hpp"

namespace gtd::tools {

namespace {

using namespace optset;

constexpr std::size_t kChangedPathWidth =
    common::kFilePathArgument + 8;  // room for a new extension

struct Editor {
    Host& host;
    const dos::File& file;  // open for reading from start to end; F9 replaces it whole
    SettingsText settings;
    formats::DictionaryDescription description;
    Window window;
    Colours colours;
    std::array<std::uint8_t, 12> topic{};
    std::string path;
    // The entries walked down and up to the last and first. A file without entries still
    // answers its keys: the walk then has one place, where a key is read without an edit.
    common::FieldWalk walk{.moves = common::kWalkToEnds};

    std::size_t current() const { return static_cast<std::size_t>(walk.current); }

    std::size_t entries() const { return settings.entries.size(); }
};

using common::Step;
using common::Tool;

Step choose(Editor& e) {
    if (e.current() < e.entries()) choose_value(e.host, e.description, e.settings, e.current());
    return Step::go_on;
}

Step print(Editor& e) {
    print_window(e.host, e.window, e.entries());
    return Step::go_on;
}

Step help(Editor& e) {
    e.host.help(e.topic);
    return Step::go_on;
}

bool write_back(Editor& e);

// A settings file that cannot be written stays as it was, and the editor open.
Step save(Editor& e) {
    if (write_back(e)) return Step::end;
    e.host.message(common::kDiskWriteError);
    return Step::go_on;
}

constexpr common::KeyAction<Editor> kKeyActions[] = {
    {key::F2, choose},
    {key::F9, save},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
    {key::F1, help},
    {key::F6, print},
    {key::F3, common::start_tool<Tool::calendar>},
    {key::F4, common::start_tool<Tool::calculator>},
    {key::F5, common::start_tool<Tool::typewriter>},
    {key::F7, common::start_tool<Tool::windows>},
    {key::F8, common::start_tool<Tool::dos_shell>},
};

// The entry under a click in the window; -1: none.
int entry_at(const Editor& e, const MouseState& m) {
    const std::size_t entry = e.window.entry_at(m.column, m.row, e.entries());
    return entry == e.entries() ? -1 : static_cast<int>(entry);
}

// The value of the current entry edited in place, at the width the window shows of it.
FieldEditEnd edit_current(Editor& e, int, bool) {
    draw_entries(e.host.video(), e.window, e.settings, e.colours);
    if (e.current() >= e.entries()) {
        const key::Code k = e.host.read_key();
        return FieldEditEnd{.key = k, .mouse = k == kMouseClick};
    }
    const ValuePlace place = value_place(e.window, e.settings, e.current());
    FieldEdit field;
    field.column = static_cast<std::uint8_t>(place.column);
    field.row = static_cast<std::uint8_t>(place.row);
    field.width = static_cast<std::uint8_t>(place.width);
    field.text = e.settings.value(e.current()).first(static_cast<std::size_t>(place.width));
    return e.host.edit_field(field);
}

// A click on the current entry chooses its value.
constexpr common::FormFields<Editor> kEntries{
    .edit = edit_current, .field_at = entry_at, .click_on_current = key::F2};

// Exactly the bytes read go back from offset 0, so the file keeps its size and whatever
// follows the end marker; the file is replaced whole, under its lock.
bool write_back(Editor& e) {
    const auto stored = formats::scrambled(e.settings.read());
    return e.host.dos().files.update_file(e.path, [&](std::vector<std::uint8_t>& bytes) {
        if (bytes.size() < stored.size()) bytes.resize(stored.size());
        std::copy(stored.begin(), stored.end(), bytes.begin());
        return true;
    }) == dos::error::none;
}

// The description file beside the settings file, as the host names it; missing, it gives no
// title and no choices.
formats::DictionaryDescription read_description(Host& host, ByteSpan request) {
    std::array<std::uint8_t, kChangedPathWidth> path{};
    host.begin_exclusive();
    host.change_extension(request, kDescriptionExtension, path);
    host.end_exclusive();
    dos::Files& files = host.dos().files;
    const auto opened = dos::File::open(files, request_path(path), dos::OpenMode::read);
    if (!opened.ok()) return {};
    std::vector<std::uint8_t> bytes(formats::kDescriptionFileMax);
    const auto read = opened.value.read(bytes);
    bytes.resize(read.ok() ? read.value : 0);
    return formats::parse_description(bytes, formats::kSettingsFieldLinkCount);
}

int run(Editor& e) {
    e.walk.count = std::max<int>(static_cast<int>(e.entries()), 1);
    common::run_field_walk<Editor>(e.host, e.walk, kEntries, kKeyActions, e);
    e.host.close_window();
    return common::kExitNormal;
}

}  // namespace

int optset_main(Host& host) {
    if (auto checked = common::check_host(host, kOptsetName); checked != common::kExitNormal)
        return checked;
    const Colours colours{host.colour(kColourGroup, kWindowColour),
                          host.colour(kColourGroup, kValueColour)};

    std::array<std::uint8_t, common::kFilePathArgument> request{};
    host.exchange_get(request);
    const std::string_view path = request_path(request);

    host.reset_key_bar();
    common::set_key_labels(host, kKeyLabels);

    dos::Files& files = host.dos().files;
    const auto opened = dos::File::open(files, path, dos::OpenMode::read);
    if (!opened.ok()) return common::kExitFatal;
    const dos::File& file = opened.value;
    Editor e{host, file, {}, {}, {}, colours, help_topic(path), std::string(path)};
    const auto read = files.read(file.handle(), e.settings.plain);
    if (!read.ok()) return common::kExitFatal;
    e.settings.bytes_read = read.value;
    formats::descramble(std::span(e.settings.plain).first(e.settings.bytes_read));
    e.settings.entries = find_entries(e.settings.read(), kMostEntries);

    e.window = window_for(e.settings);
    host.open_window(e.window.rect);
    host.frame_window(e.window.rect, colours.window);
    host.shadow_window();
    draw_entries(host.video(), e.window, e.settings, colours);
    e.description = read_description(host, request);
    if (!e.description.title.empty()) host.title_window(e.description.title);
    return run(e);
}

}  // namespace gtd::tools
