/*
 * Runs the nomenclature browser as a program of its own, on the file named in the exchange buffer
 * or on the default one. nomvw_main() checks the host, opens the files, builds the root list if
 * there is none, sets up the key bar and window, and then loops over keys. owner_key() serves the
 * function keys itself and passes the rest to the TreeBrowser, whose outcome decides whether the
 * loop goes on. Records reach the rate card and the notes program through the exchange buffer.
 */
#include "tariff/nomvw.hpp"

#include <algorithm>
#include <array>

#include "common/exit_code.hpp"
#include "common/host_check.hpp"
#include "common/program_files.hpp"
#include "formats/goods_code.hpp"
#include "formats/nomenclature_files.hpp"
#include "tariff/tree_browser.hpp"
#include "tariff/tree_texts.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

constexpr auto kTitle = " Товарная номенклатура ВЭД "_cp;
constexpr auto kHelpTopic = "nomvw       "_cp;
constexpr std::size_t kRequestSize = 100;
constexpr std::uint16_t kColourGroup = 4, kListColourIndex = 0x12;
constexpr std::uint8_t kHighlight = 0xF0;
// The title and the list colour are left blank here and filled in by nomvw_main(). The last member
// stays empty, so the browser gets no description buffer.
constexpr BrowserSettings kSettings{{1, 2, 77, 22}, {8, 17, 45, 19}, {}, 0, kHighlight, {}};

constexpr auto kLabelHelp = "Помощь"_cp;
constexpr auto kLabelTypewriter = "Машина"_cp;
constexpr auto kLabelCalendar = "Календ"_cp;
constexpr auto kLabelNotes = "Примеч"_cp;
constexpr auto kLabelCalculator = "Вычисл"_cp;
constexpr auto kLabelDos = "MS-DOS"_cp;
constexpr auto kLabelWindows = "MS-Win"_cp;

void set_labels(Host& host, bool notes) {
    host.clear_key_labels();
    host.set_key_label(1, kLabelHelp);
    host.set_key_label(2, kLabelTypewriter);
    host.set_key_label(3, kLabelCalendar);
    // F4 has two meanings, and the label must follow the same flag that owner_key() tests.
    host.set_key_label(4, notes ? kLabelNotes : kLabelCalculator);
    host.set_key_label(5, texts::kLabelRateCard);
    host.set_key_label(6, texts::kLabelJump);
    host.set_key_label(7, texts::kLabelSearch);
    host.set_key_label(8, kLabelDos);
    host.set_key_label(9, kLabelWindows);
    host.set_key_label(10, texts::kLabelExit);
}

// The three paths: the nomenclature file's from the request, the others derived by the host.
NomenclaturePaths paths_of(Host& host, ByteSpan request) {
    // The path ends at the first zero. A request without one is taken at its full 100 bytes.
    const auto end = std::find(request.begin(), request.end(), 0);
    ByteSpan path(request.begin(), end);
    // Started on its own, without a path: the shipped nomenclature.
    if (path.empty())
        path = ByteSpan(reinterpret_cast<const std::uint8_t*>(nomenclature::kDefaultPath.data()),
                        nomenclature::kDefaultPath.size());
    NomenclaturePaths paths{std::string(path.begin(), path.end()), {}, {}};
    // One byte more than the request, which leaves a zero behind a path of 100 characters.
    std::array<std::uint8_t, kRequestSize + 1> derived{};
    for (auto [extension, into] :
         {std::pair{bytes_of(nomenclature::kTextExtension), &paths.texts},
          std::pair{bytes_of(nomenclature::kListExtension), &paths.lists}}) {
        // Cleared on each pass, so that the end of the texts path cannot show up behind the lists
        // path.
        derived.fill(0);
        host.change_extension(path, extension, derived);
        *into = std::string(derived.begin(), std::find(derived.begin(), derived.end(), 0));
    }
    return paths;
}

// Owner keys on the list; false ends the program.
bool owner_key(Host& host, TreeBrowser& browser, key::Code k, bool notes) {
    switch (k) {
        case key::F1:
            host.help(kHelpTopic);
            break;
        case key::F2:
            host.typewriter();
            break;
        case key::F3:
            host.calendar();
            break;
        case key::F4:
            // Without the notes program this key is the calculator. With it, the current record
            // goes into the exchange buffer before the program starts, and an empty list starts
            // nothing.
            if (!notes) {
                host.calculator();
            } else if (auto record = browser.current_record()) {
                host.exchange_put(*record);
                host.run_program(common::program_file::notes_viewer);
            }
            break;
        case key::F5:
            // Only a record whose code has all its digits has a rate card; on a group or a heading
            // the key does nothing.
            if (auto record = browser.current_record();
                record && code_digit_count(record_code(*record)) == kCodeDigits) {
                host.exchange_put(*record);
                host.rate_card();
            }
            break;
        case key::F8:
            host.dos_shell();
            break;
        case key::F9:
            host.windows();
            break;
        case key::F10:
            return false;
        default:
            switch (browser.handle_key(k)) {
                case Outcome::root_escape:
                    return false;
                // The pushed F5 is handled on a later turn of the main loop, after go_up() has
                // run, so the F5 case above works on the record that is current by then.
                case Outcome::leaf:
                    // The rate card of the leaf follows, from the list that holds it.
                    host.push_key(key::F5);
                    browser.go_up();
                    break;
                case Outcome::stay:
                    break;
            }
    }
    return true;
}

}  // namespace

int nomvw_main(Host& host) {
    // A host that does not pass ends the program with the exit code of the check, before a file is
    // opened or the screen is touched.
    if (auto checked = common::check_host(host, *common::host_version_request(kNomvwName));
        checked != common::kExitNormal)
        return checked;
    std::array<std::uint8_t, kRequestSize> request{};
    host.exchange_get(request);
    NomenclatureFiles files(host.dos().files);
    switch (files.open(paths_of(host, request))) {
        case NomenclatureFiles::Opened::failed:
            return common::kExitFatal;
        case NomenclatureFiles::Opened::no_list_file:
            show_build_box(host);
            // Only a missing list file is made good here. The root list has to exist before
            // browser.start(), so failing to create it is fatal, like failing to open the files.
            if (files.create_root_list() != ListResult::ok) return common::kExitFatal;
            break;
        case NomenclatureFiles::Opened::ok:
            break;
    }
    // Looked up once, so the F4 label and the F4 action agree for the whole run.
    const bool notes = host.dos().files.exists(common::program_file::notes_viewer);

    BrowserSettings settings = kSettings;
    settings.title = bytes_of(kTitle);
    settings.list_colour = host.colour(kColourGroup, kListColourIndex);
    host.reset_key_bar();
    // The labels are saved before set_labels() replaces them. Both ways out below undo the steps
    // in reverse, closing the window first and then restoring the labels.
    host.save_key_labels();
    set_labels(host, notes);
    host.open_window(settings.list_window);
    TreeBrowser browser(host, files, settings);
    if (!browser.start()) {
        host.close_window();
        host.restore_key_labels();
        return common::kExitFatal;
    }
    for (bool going = true; going;) {
        key::Code k = host.read_key();
        if (k == kMouseClick) k = browser.translate_click();
        // A click that stands for no key comes back as 0 and is passed over.
        if (k == 0) continue;
        going = owner_key(host, browser, k, notes);
    }
    host.close_window();
    host.restore_key_labels();
    return common::kExitNormal;
}

}  // namespace gtd::tariff
