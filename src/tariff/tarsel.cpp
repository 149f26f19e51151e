/*
 * Lets the operator pick a goods code for a calling program and returns the result in the
 * selection block. tarsel_main() takes the block from the exchange buffer, marks it cancelled,
 * finds the caller's description buffer and runs the key loop. owner_key() ends the loop on a
 * leaf, an archive choice, F10 or Esc at the root. Rates, description and status are settled in
 * the session before the block is put back as the last step.
 */
#include "tariff/tarsel.hpp"

#include <algorithm>
#include <array>

#include "common/exit_code.hpp"
#include "common/host_check.hpp"
#include "common/program_files.hpp"
#include "formats/goods_code.hpp"
#include "formats/nomenclature_files.hpp"
#include "tariff/archive_chooser.hpp"
#include "tariff/tarsel_session.hpp"
#include "tariff/tree_browser.hpp"
#include "tariff/tree_texts.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

constexpr auto kTitle = " Товарная номенклатура ВЭД "_cp;
constexpr auto kHelpTopic = "tarsel      "_cp;
constexpr auto kLabelHelp = "Помощь"_cp;
constexpr auto kLabelArchive = "Архив "_cp;
constexpr auto kLabelNotes = "Примеч"_cp;
constexpr std::uint16_t kColourGroup = 4, kListColourIndex = 0x10, kHighlightIndex = 0x29;
// The arena counts memory in DOS paragraphs of 16 bytes, so the size needed is compared in that
// unit.
constexpr std::uint16_t kDescriptionParagraphs = selection::kDescriptionSize / 16;

void set_labels(Host& host, bool notes) {
    host.clear_key_labels();
    host.set_key_label(1, kLabelHelp);
    host.set_key_label(2, kLabelArchive);
    // F4 stays unlabelled without the notes program, and owner_key() then ignores the key.
    if (notes) host.set_key_label(4, kLabelNotes);
    host.set_key_label(5, texts::kLabelRateCard);
    host.set_key_label(6, texts::kLabelJump);
    host.set_key_label(7, texts::kLabelSearch);
    host.set_key_label(10, texts::kLabelExit);
}

// The request of this program is a selection block and not a path, so the default nomenclature is
// always used.
NomenclaturePaths paths_of(Host& host) {
    const std::string_view path = nomenclature::kDefaultPath;
    NomenclaturePaths paths{std::string(path), {}, {}};
    const ByteSpan from(reinterpret_cast<const std::uint8_t*>(path.data()), path.size());
    std::array<std::uint8_t, 101> derived{};
    for (auto [extension, into] :
         {std::pair{bytes_of(nomenclature::kTextExtension), &paths.texts},
          std::pair{bytes_of(nomenclature::kListExtension), &paths.lists}}) {
        // Cleared on each pass, so that nothing of the first derived path is left behind the
        // second.
        derived.fill(0);
        host.change_extension(from, extension, derived);
        *into = std::string(derived.begin(), std::find(derived.begin(), derived.end(), 0));
    }
    return paths;
}

enum class Next { stay, end };

// A leaf chosen: the archive offer, the rates, the description; the program then ends.
void choose_leaf(TarselSession& s, const NomenclatureRecord& leaf) {
    // A leaf can end in three ways: an archive entry taken in its place, the description accepted,
    // or the description given up. The last one leaves the status at cancelled although a leaf was
    // picked.
    const auto code = record_code(leaf);
    const bool from_archive = offer_archive(s, code);
    // The rates must belong to the code finally settled on: the one in the block's kChosenCode
    // slot after an archive choice, otherwise the leaf's own.
    take_rates(s,
               from_archive ? std::span<const std::uint8_t>(s.slot(selection::kChosenCode)) : code);
    if (from_archive) return;  // the status is set
    s.set_status(edit_description(s) ? selection::kChosen : selection::kCancelled);
}

Next owner_key(TarselSession& s, TreeBrowser& browser, key::Code k, bool notes) {
    Host& host = s.host;
    switch (k) {
        case key::F1:
            host.help(kHelpTopic);
            return Next::stay;
        case key::F2:
            // A choice from the archive replaces walking the tree, so its rates are taken and the
            // program ends. Without a choice the browser is drawn again in full.
            if (browse_archive(s)) {
                take_rates(s, s.slot(selection::kChosenCode));
                return Next::end;
            }
            browser.draw();
            return Next::stay;
        case key::F4:
            // The flag is tested together with the record, so the key does nothing when either is
            // missing.
            if (auto record = browser.current_record(); notes && record) {
                host.exchange_put(*record);
                host.run_program(common::program_file::notes_viewer);
            }
            return Next::stay;
        case key::F5:
            if (auto record = browser.current_record();
                record && code_digit_count(record_code(*record)) == kCodeDigits) {
                host.exchange_put(*record);
                host.rate_card();
            }
            return Next::stay;
        // The status is left as it stands, which is cancelled unless an earlier step changed it.
        case key::F10:
            return Next::end;
        default:
            break;
    }
    const Outcome outcome = browser.handle_key(k);
    // Done after each key the browser handles and before the outcome is looked at. The block thus
    // carries the record last descended into even when the operator later leaves without choosing.
    if (const auto& descended = browser.last_descended())
        std::copy(descended->begin(), descended->end(),
                  s.block.begin() + selection::kRecord.offset);
    switch (outcome) {
        case Outcome::leaf:
            // Relies on the browser having set last_descended() whenever it reports a leaf.
            choose_leaf(s, *browser.last_descended());
            return Next::end;
        case Outcome::root_escape:
            return Next::end;
        case Outcome::stay:
            return Next::stay;
    }
    return Next::stay;
}

// The description buffer the caller handed over; empty when the block names none that holds it.
MutableBytes description_buffer(Host& host, const selection::Block& block) {
    const std::uint16_t segment = get_u16(block, selection::kDescriptionSegment.offset);
    auto& arena = host.dos().arena;
    // Segment 0 means that no buffer was given. A block shorter than the full description size is
    // refused as well, because the whole size is blanked and written later.
    if (segment == 0 || arena.paragraphs(segment) < kDescriptionParagraphs) return {};
    return arena.bytes(FarPtr{segment, 0}, selection::kDescriptionSize);
}

}  // namespace

int tarsel_main(Host& host) {
    if (auto checked = common::check_host(host, *common::host_version_request(kTarselName));
        checked != common::kExitNormal)
        return checked;
    TarselSession s{host, {}, {}, RateBase(host.dos().files)};
    host.exchange_get(s.block);
    // Set before anything can fail, so each early end below already reports a cancelled selection.
    s.set_status(selection::kCancelled);
    s.descriptions = description_buffer(host, s.block);
    NomenclatureFiles files(host.dos().files);
    // Without a buffer the files are not even opened. A missing list file also ends the program
    // here, unlike in nomvw_main(), which creates it. The exit code is still normal, and the
    // caller learns the result from the status in the block.
    if (s.descriptions.empty() || files.open(paths_of(host)) != NomenclatureFiles::Opened::ok) {
        host.exchange_put(s.block);
        return common::kExitNormal;
    }
    // Blanked before the browser starts, so lines that are never filled read as spaces.
    std::fill(s.descriptions.begin(), s.descriptions.end(), ' ');
    s.highlight = host.colour(kColourGroup, kHighlightIndex);
    const bool notes = host.dos().files.exists(common::program_file::notes_viewer);

    BrowserSettings settings{{2, 5, 77, 20}, {33, 19, 70, 21},
                             kTitle,         host.colour(kColourGroup, kListColourIndex),
                             s.highlight,    s.descriptions};
    host.reset_key_bar();
    host.save_key_labels();
    set_labels(host, notes);
    host.open_window(settings.list_window);
    TreeBrowser browser(host, files, settings);
    // If the start fails the loop is skipped, and the shared clean-up below still closes the
    // window, restores the labels and returns the block.
    if (browser.start()) {
        for (Next next = Next::stay; next == Next::stay;) {
            key::Code k = host.read_key();
            if (k == kMouseClick) k = browser.translate_click();
            if (k != 0) next = owner_key(s, browser, k, notes);
        }
    }
    host.close_window();
    host.restore_key_labels();
    // This has to come after the loop: F4 and F5 put single records into the same exchange buffer,
    // and the session's copy of the block replaces them.
    host.exchange_put(s.block);
    return common::kExitNormal;
}

}  // namespace gtd::tariff
