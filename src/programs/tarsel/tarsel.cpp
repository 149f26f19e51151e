/*
 * Runs code selection from the exchange buffer and back: it reads the selection block, lets the
 * operator walk the nomenclature tree or the archive, and puts the block back with a status. The
 * key loop sends a few keys to small functions of their own and the rest to browse, which drives
 * TreeBrowser. They share one TarselSession, whose description buffer belongs to the caller and is
 * also handed to the browser in its settings. A leaf or an archive entry fills the rates and ends
 * the loop.
 */
#include "programs/tarsel/tarsel.hpp"

#include <algorithm>
#include <array>

#include "formats/nomenclature_files.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/program_files.hpp"
#include "kit/tool_keys.hpp"
#include "programs/tarsel/archive_chooser.hpp"
#include "programs/tarsel/session.hpp"
#include "tariff_tree/nomenclature_paths.hpp"
#include "tariff_tree/record_programs.hpp"
#include "tariff_tree/tree_browser.hpp"
#include "tariff_tree/tree_texts.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

constexpr auto kTitle = " Товарная номенклатура ВЭД "_cp;
constexpr auto kHelpTopic = "tarsel      "_cp;
constexpr std::uint16_t kColourGroup = 4, kListColourIndex = 0x10, kHighlightIndex = 0x29;
constexpr std::uint16_t kDescriptionParagraphs = selection::kDescriptionSize / 16;
constexpr common::KeyLabel kLabels[] = {
    {1, "Помощь"_cp},       {2, "Архив "_cp},         {5, texts::kLabelRateCard},
    {6, texts::kLabelJump}, {7, texts::kLabelSearch}, {10, texts::kLabelExit},
};
// Shown only when the notes viewer is there.
constexpr common::KeyLabel kNotesLabel[] = {{4, "Примеч"_cp}};

// A leaf chosen: the archive offer, the rates, the description; the program then ends.
void choose_leaf(TarselSession& s, const NomenclatureRecord& leaf) {
    const auto code = record_code(leaf);
    const bool from_archive = offer_archive(s, code);
    // An archive entry has put its own code into the block, so the rates must follow that code
    // rather than the leaf's.
    take_rates(s,
               from_archive ? std::span<const std::uint8_t>(s.slot(selection::kChosenCode)) : code);
    if (from_archive) return;  // the status is set
    // The rates are filled before the editing, so a refused description changes the status but
    // leaves the rate slots filled.
    s.set_status(edit_description(s) ? selection::kChosen : selection::kCancelled);
}

struct Selecting {
    Host& host;
    TarselSession& session;
    TreeBrowser& browser;
    bool notes;  // dat\_rinfo.exe was there at start
};

common::Step archive(Selecting& c) {
    if (browse_archive(c.session)) {
        take_rates(c.session, c.session.slot(selection::kChosenCode));
        return common::Step::end;
    }
    c.browser.draw();
    return common::Step::go_on;
}

common::Step notes(Selecting& c) {
    // F4 stays in the key table even without the viewer; this test makes it do nothing then, in
    // step with the label that is not shown.
    if (c.notes) show_notes(c.host, c.browser);
    return common::Step::go_on;
}

common::Step rate_card(Selecting& c) {
    show_rate_card(c.host, c.browser);
    return common::Step::go_on;
}

// The list's other keys are the browsing's; the record descended into goes into the block.
common::Step browse(Selecting& c, key::Code k) {
    const Outcome outcome = c.browser.handle_key(k);
    // Runs before the outcome is looked at, so the block already holds the leaf's record when
    // choose_leaf starts.
    if (const auto& descended = c.browser.last_descended())
        std::copy(descended->begin(), descended->end(),
                  c.session.block.begin() + selection::kRecord.offset);
    switch (outcome) {
        case Outcome::leaf:
            choose_leaf(c.session, *c.browser.last_descended());
            return common::Step::end;
        case Outcome::root_escape:
            return common::Step::end;
        case Outcome::stay:
            break;
    }
    return common::Step::go_on;
}

constexpr common::KeyAction<Selecting> kKeys[] = {
    {key::F1, common::show_help<kHelpTopic, Selecting>},
    {key::F2, archive},
    {key::F4, notes},
    {key::F5, rate_card},
    {key::F10, common::end_loop<Selecting>},
};

// The description buffer the caller handed over; empty when the block names none that holds it.
MutableBytes description_buffer(Host& host, const selection::Block& block) {
    const std::uint16_t segment = get_u16(block, selection::kDescriptionSegment.offset);
    auto& arena = host.dos().arena;
    // Segment 0 means no buffer, and a segment too short for the whole description is refused too,
    // so that later writes stay inside it. tarsel_main recognises both by the empty span.
    if (segment == 0 || arena.paragraphs(segment) < kDescriptionParagraphs) return {};
    return arena.bytes(FarPtr{segment, 0}, selection::kDescriptionSize);
}

}  // namespace

int tarsel_main(Host& host) {
    if (auto checked = common::check_host(host, kTarselName); checked != common::kExitNormal)
        return checked;
    TarselSession s{host, {}, {}, RateBase(host.dos().files)};
    host.exchange_get(s.block);
    // Has to follow exchange_get, which fills the block. Cancelled is the standing answer: leaving
    // by F10 or from the root, a missing buffer, or files that do not open return it, as no choice
    // has set another.
    s.set_status(selection::kCancelled);
    s.descriptions = description_buffer(host, s.block);
    NomenclatureFiles files(host.dos().files);
    // The buffer is tested first, so without one the nomenclature files are not opened. The
    // caller's text is still untouched on this way out, since the blanking comes after.
    if (s.descriptions.empty() ||
        files.open(nomenclature_paths(host, {})) != NomenclatureFiles::Opened::ok) {
        host.exchange_put(s.block);
        return common::kExitNormal;
    }
    std::fill(s.descriptions.begin(), s.descriptions.end(), ' ');
    s.highlight = host.colour(kColourGroup, kHighlightIndex);
    const bool notes = host.dos().files.exists(common::program_file::notes_viewer);

    BrowserSettings settings{{2, 5, 77, 20}, {33, 19, 70, 21},
                             kTitle,         host.colour(kColourGroup, kListColourIndex),
                             s.highlight,    s.descriptions};
    // Filled to the caller's columns (none given: the whole line).
    if (const std::size_t columns = get_u16(s.block, selection::kCallerArea.offset) & 0xFF)
        settings.description_width = columns;
    host.reset_key_bar();
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    if (notes) common::set_key_labels(host, kNotesLabel);
    host.open_window(settings.list_window);
    TreeBrowser browser(host, files, settings);
    // A browser that does not start skips the loop, yet the window is still closed, the labels
    // restored and the block handed back below.
    if (browser.start()) {
        Selecting selecting{host, s, browser, notes};
        common::run_key_loop<Selecting>(
            kKeys, selecting, [&] { return browser.next_key(); }, browse);
    }
    host.close_window();
    host.restore_key_labels();
    host.exchange_put(s.block);
    return common::kExitNormal;
}

}  // namespace gtd::tariff
