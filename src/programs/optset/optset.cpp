#include "programs/optset/optset.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/dictionary_description.hpp"
#include "formats/scramble.hpp"
#include "kit/exit_code.hpp"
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
    std::size_t current = 0;
    std::string path;

    std::size_t entries() const { return settings.entries.size(); }
};

using common::Step;
using common::Tool;

Step next_entry(Editor& e) {
    if (e.current + 1 < e.entries()) ++e.current;
    return Step::go_on;
}

Step previous_entry(Editor& e) {
    if (e.current > 0) --e.current;
    return Step::go_on;
}

Step choose(Editor& e) {
    if (e.current < e.entries()) choose_value(e.host, e.description, e.settings, e.current);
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
    {key::Enter, next_entry},
    {key::Down, next_entry},
    {key::Up, previous_entry},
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

// A click in the window: on another entry's row that entry becomes current; on the current
// one it chooses. 0 for a click that does nothing more.
key::Code clicked_key(Editor& e, const MouseState& m) {
    const std::size_t entry = e.window.entry_at(m.column, m.row, e.entries());
    if (entry == e.entries()) return 0;
    if (entry == e.current) return key::F2;
    e.current = entry;
    return 0;
}

// The value of the current entry edited in place, at the width the window shows of it.
key::Code edit_current(Editor& e) {
    draw_entries(e.host.video(), e.window, e.settings, e.colours);
    auto in_window = [&e](const MouseState& m) { return clicked_key(e, m); };
    if (e.current >= e.entries()) return common::read_key_or_click(e.host, in_window);
    const ValuePlace place = value_place(e.window, e.settings, e.current);
    FieldEdit field;
    field.column = static_cast<std::uint8_t>(place.column);
    field.row = static_cast<std::uint8_t>(place.row);
    field.width = static_cast<std::uint8_t>(place.width);
    field.text = e.settings.value(e.current).first(static_cast<std::size_t>(place.width));
    return common::key_of_edit(e.host, e.host.edit_field(field), in_window);
}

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
    common::run_key_loop(kKeyActions, e, [&e] { return edit_current(e); });
    e.host.close_window();
    return common::kExitNormal;
}

}  // namespace

int optset_main(Host& host) {
    if (auto checked = common::check_host(host, *common::host_version_request(kOptsetName));
        checked != common::kExitNormal)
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
    Editor e{host, file, {}, {}, {}, colours, help_topic(path), 0, std::string(path)};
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
