/*
 * Runs the nomenclature tree as a program of its own. The path comes from the exchange buffer, the
 * files are opened, with the root list built if it is absent, and a key loop then drives the
 * browser until F10 or an escape at the root. Keys in the table act on the browser's current place
 * or start a tool, and the rest go to the browser itself. The files are opened before the list
 * window and the key labels are set up, so a failure there has neither to restore.
 */
#include "programs/nomvw/nomvw.hpp"

#include <algorithm>
#include <array>

#include "formats/nomenclature_files.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/program_files.hpp"
#include "kit/save_texts.hpp"
#include "kit/tool_keys.hpp"
#include "tariff_tree/nomenclature_paths.hpp"
#include "tariff_tree/record_programs.hpp"
#include "tariff_tree/tree_browser.hpp"
#include "tariff_tree/tree_texts.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

constexpr auto kTitle = " Товарная номенклатура ВЭД "_cp;
constexpr auto kHelpTopic = "nomvw       "_cp;
constexpr std::size_t kRequestSize = 100;
constexpr std::uint16_t kColourGroup = 4, kListColourIndex = 0x12;
constexpr std::uint8_t kHighlight = 0xF0;
// The title and the list colour stay empty here because the colour is known only from the host;
// nomvw_main sets both on a copy before it builds the browser.
constexpr BrowserSettings kSettings{{1, 2, 77, 22}, {8, 17, 45, 19}, {}, 0, kHighlight, {}};

constexpr common::KeyLabelRow kLabels = {
    "Помощь"_cp,       "Машина"_cp,         "Календ"_cp, "Примеч"_cp, texts::kLabelRateCard,
    texts::kLabelJump, texts::kLabelSearch, "MS-DOS"_cp, "MS-Win"_cp, texts::kLabelExit,
};
// Without the notes viewer F4 starts the calculator.
constexpr common::KeyLabel kCalculatorLabel[] = {{4, "Вычисл"_cp}};

// The three paths: the nomenclature file's from the request (started on its own, without a
// path: the shipped nomenclature), the others derived by the host.
NomenclaturePaths paths_of(Host& host, ByteSpan request) {
    // The path ends at the first zero byte; a request with none is taken at its full 100 bytes.
    return nomenclature_paths(
        host, ByteSpan(request.begin(), std::find(request.begin(), request.end(), 0)));
}

struct Browsing {
    Host& host;
    TreeBrowser& browser;
    bool notes;  // dat\_rinfo.exe was there at start
};

common::Step notes_or_calculator(Browsing& b) {
    // Goes by the flag taken at start, not by a new look at the disk, so F4 keeps doing what its
    // label says.
    if (!b.notes)
        common::run_tool(b.host, common::Tool::calculator);
    else
        show_notes(b.host, b.browser);
    return common::Step::go_on;
}

common::Step rate_card(Browsing& b) {
    show_rate_card(b.host, b.browser);
    return common::Step::go_on;
}

// The list's other keys are the browsing's.
common::Step browse(Browsing& b, key::Code k) {
    // A leaf has no list of its own to show: F5 is queued, the browser steps back up, and the
    // loop's next key then reaches rate_card through the table.
    switch (b.browser.handle_key(k)) {
        case Outcome::root_escape:
            return common::Step::end;
        case Outcome::leaf:
            // The rate card of the leaf follows, from the list that holds it.
            b.host.push_key(key::F5);
            b.browser.go_up();
            break;
        case Outcome::stay:
            break;
    }
    return common::Step::go_on;
}

constexpr common::KeyAction<Browsing> kKeys[] = {
    {key::F1, common::show_help<kHelpTopic, Browsing>},
    {key::F2, common::start_tool<common::Tool::typewriter, Browsing>},
    {key::F3, common::start_tool<common::Tool::calendar, Browsing>},
    {key::F4, notes_or_calculator},
    {key::F5, rate_card},
    {key::F8, common::start_tool<common::Tool::dos_shell, Browsing>},
    {key::F9, common::start_tool<common::Tool::windows, Browsing>},
    {key::F10, common::end_loop<Browsing>},
};

}  // namespace

int nomvw_main(Host& host) {
    if (auto checked = common::check_host(host, kNomvwName); checked != common::kExitNormal)
        return checked;
    // Zeroed first, so whatever the exchange leaves unwritten reads as the end of the path.
    std::array<std::uint8_t, kRequestSize> request{};
    host.exchange_get(request);
    NomenclatureFiles files(host.dos().files);
    const auto paths = paths_of(host, request);
    switch (files.open(paths)) {
        case NomenclatureFiles::Opened::failed:
            return common::kExitFatal;
        case NomenclatureFiles::Opened::list_unreadable:
            host.message(common::file_read_error(paths.lists));
            return common::kExitFatal;
        // The one outcome besides ok that goes on: the browser needs a root list to start from, so
        // it is made now, behind a box telling the operator.
        case NomenclatureFiles::Opened::no_list_file:
            show_build_box(host);
            if (files.create_root_list() != ListResult::ok) return common::kExitFatal;
            break;
        case NomenclatureFiles::Opened::ok:
            break;
    }
    const bool notes = host.dos().files.exists(common::program_file::notes_viewer);

    BrowserSettings settings = kSettings;
    settings.title = bytes_of(kTitle);
    settings.list_colour = host.colour(kColourGroup, kListColourIndex);
    host.reset_key_bar();
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    // Replaces label 4 alone, so it has to follow the full row.
    if (!notes) common::set_key_labels(host, kCalculatorLabel);
    host.open_window(settings.list_window);
    TreeBrowser browser(host, files, settings);
    // From here on a failure must close the window and put the saved labels back, as the normal
    // way out does.
    if (!browser.start()) {
        host.close_window();
        host.restore_key_labels();
        return common::kExitFatal;
    }
    Browsing browsing{host, browser, notes};
    common::run_key_loop<Browsing>(
        kKeys, browsing, [&] { return browser.next_key(); }, browse);
    host.close_window();
    host.restore_key_labels();
    return common::kExitNormal;
}

}  // namespace gtd::tariff
