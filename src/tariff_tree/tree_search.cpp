/*
 * Asks for a text and scans the nomenclature records for it, with a progress window during the
 * scan and a window for each hit, where the operator goes on, leaves or jumps to that record in
 * the tree. Input that starts with two digits is taken as a code and goes to the jump instead.
 * Both windows save the key labels before setting their own and restore them after closing, and
 * the tree is touched again only when the progress window has gone.
 */
#include <algorithm>

#include "formats/goods_code.hpp"
#include "kit/key_labels.hpp"
#include "kit/mouse_policy.hpp"
#include "platform/text/digits.hpp"
#include "tariff_tree/text_scan.hpp"
#include "tariff_tree/tree_browser.hpp"
#include "tariff_tree/tree_input.hpp"
#include "tariff_tree/tree_texts.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

// The prompt's 18 characters start at column 22, so the field of 18 takes columns 40 to 57 and
// stays clear of the right border at column 60.
constexpr Rect kSearchInputWindow{20, 11, 60, 13};
constexpr std::uint8_t kSearchInputWidth = 18;
// The text of one record: 4096 bytes of memory, 256 paragraphs.
constexpr std::uint16_t kTextBufferParagraphs = 256;
constexpr int kKeyLineRow = common::kKeyLineRow;
constexpr std::size_t kHitMinWidth = 30;

constexpr common::KeyLabel kHitLabels[] = {{5, texts::kLabelRateCard},
                                           {6, texts::kLabelJump},
                                           {7, texts::kLabelSearch},
                                           {10, texts::kLabelExit}};
constexpr common::KeyLabel kProgressLabels[] = {{10, texts::kLabelCancel}};

enum class HitAction { next, end, jump };

using text::is_digit;

// Whether a key polled during the scan stops it (a click on the key line stands for its
// label's key: from column 72 on, F10 "Отказ "); other keys wait for after the scan.
bool stops_search(Host& host, key::Code k) {
    if (k == kMouseClick) k = common::key_of_click(host);
    return k == key::Esc || k == key::F10;
}

// A total of zero counts as 100 percent, which also avoids the division. The three digits are
// written into a local copy of the text with leading zeros, so 7 percent shows as 007.
void show_percent(Host& host, const Rect& window, std::uint64_t done, std::uint64_t total,
                  std::uint8_t colour) {
    auto text = texts::kProgress;
    const auto percent =
        static_cast<unsigned>(total == 0 ? 100 : std::min<std::uint64_t>(done * 100 / total, 100));
    text[texts::kProgressDigits] = static_cast<std::uint8_t>('0' + percent / 100);
    text[texts::kProgressDigits + 1] = static_cast<std::uint8_t>('0' + percent / 10 % 10);
    text[texts::kProgressDigits + 2] = static_cast<std::uint8_t>('0' + percent % 10);
    put_text(host.video(), window.left + 2, window.top + 1, text, colour, window.width() - 4);
}

// Shows one hit and waits until a key decides what follows: Enter or F7 for the next hit, F6 for
// the jump, Esc or F10 for the end. Other keys leave the window open.
HitAction show_hit(Host& host, NomenclatureFiles& files, const NomenclatureRecord& record,
                   std::uint8_t colour) {
    const DescriptionLines lines = files.description(record);
    std::size_t longest = kHitMinWidth;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    // The borders and one blank on the left add three columns; the borders, the section line and
    // the code line add four rows. Five lines, the longest of 40 characters, give a window of 43
    // by 9.
    const int width = static_cast<int>(std::min<std::size_t>(longest + 3, screen::kColumns));
    const int height = std::min(static_cast<int>(lines.size()) + 4, kKeyLineRow);
    // Centred on the screen.
    const Rect window{static_cast<std::uint8_t>((screen::kColumns - width) / 2),
                      static_cast<std::uint8_t>((screen::kRows - height) / 2),
                      static_cast<std::uint8_t>((screen::kColumns - width) / 2 + width - 1),
                      static_cast<std::uint8_t>((screen::kRows - height) / 2 + height - 1)};
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kHitLabels);
    host.open_window(window);
    host.frame_window(window, colour);
    const int column = window.left + 2, inner = width - 3;
    std::vector<std::uint8_t> row(texts::kHitSection.begin(), texts::kHitSection.end());
    row.insert(row.end(), record.begin() + nomenclature::kSection.offset,
               record.begin() + nomenclature::kSection.offset + nomenclature::kSection.width);
    put_text(host.video(), column, window.top + 1, row, colour, inner);
    row.assign(texts::kHitCode.begin(), texts::kHitCode.end());
    const DisplayCode code = display_code(record_code(record), true);
    row.insert(row.end(), code.begin(), code.end());
    put_text(host.video(), column, window.top + 2, row, colour, inner);
    // The window's height is capped, so a very long description loses its last lines here instead
    // of running over the bottom border.
    for (std::size_t i = 0;
         i < lines.size() && window.top + 3 + static_cast<int>(i) < window.bottom; ++i)
        put_text(host.video(), column, window.top + 3 + static_cast<int>(i), lines[i], colour,
                 inner);

    HitAction action = HitAction::end;
    for (bool waiting = true; waiting;) {
        switch (common::read_key_or_click(host)) {
            case key::Enter:
            case key::F7:
                action = HitAction::next;
                waiting = false;
                break;
            case key::F6:
                action = HitAction::jump;
                waiting = false;
                break;
            case key::F5:
                // The rate card opens only for a code with all its digits; for a shorter one F5
                // does nothing. The record has to be in the exchange before the card is called,
                // and the hit stays open afterwards.
                if (code_digit_count(record_code(record)) == kCodeDigits) {
                    host.exchange_put(record);
                    host.rate_card();
                }
                break;
            case key::Esc:
            case key::F10:
                waiting = false;
                break;
            default:
                break;
        }
    }
    host.close_window();
    host.restore_key_labels();
    return action;
}

}  // namespace

void TreeBrowser::text_search() {
    auto input = ask_input(host_, {kSearchInputWindow, bytes_of(texts::kSearchPrompt),
                                   kSearchInputWidth, settings_.list_colour});
    if (!input) return;
    // The field comes back at its full width, blanks included, so both characters exist. When
    // jump_target refuses the code, the command ends without a text search.
    if (is_digit((*input)[0]) && is_digit((*input)[1])) {
        if (auto target = jump_target(*input)) jump_to_key(*target);
        return;
    }
    const auto needle = folded_needle(*input);
    if (needle.empty()) return;

    // Taken before the progress window opens, so that a failure needs only the message and has no
    // window or labels to undo.
    auto& arena = host_.dos().arena;
    auto buffer = arena.allocate(kTextBufferParagraphs);
    if (!buffer.ok()) {
        host_.message(bytes_of(texts::kNoSearchMemory));
        return;
    }
    const Rect window = settings_.search_window;
    host_.save_key_labels();
    host_.clear_key_labels();
    common::set_key_labels(host_, kProgressLabels);
    host_.open_window(window);
    host_.frame_window(window, settings_.list_colour);

    std::optional<NomenclatureRecord> jump_to;
    NomenclatureFiles::Scanner scanner(files_);
    // No percentage equals -1, so the first call draws the progress line.
    int shown = -1;
    const auto before_record = [&](std::uint64_t done) {
        const std::uint64_t total = files_.records_size();
        // The line is redrawn only when the whole percentage changes: with a total of 50000, 12345
        // done gives 24, and the next drawing comes at 12500.
        const int percent = static_cast<int>(total == 0 ? 100 : done * 100 / total);
        if (percent != shown) {
            show_percent(host_, window, done, total, settings_.list_colour);
            shown = percent;
        }
        const key::Code k = host_.read_key(false);
        if (k == 0) return true;
        if (stops_search(host_, k)) return false;
        host_.push_key(k);  // typed ahead: kept for after the scan
        return true;
    };
    bool stopped = false;
    while (!stopped) {
        auto hit = scan_for_text(files_, scanner, needle, [&](std::uint64_t done) {
            const bool go_on = before_record(done);
            stopped = !go_on;
            return go_on;
        });
        // No hit means that the scan was stopped or ran out of records; both end the search the
        // same way. After a hit, the same scanner is passed on to the next round.
        if (!hit) break;
        const HitAction action = show_hit(host_, files_, *hit, settings_.list_colour);
        if (action == HitAction::end) break;
        if (action == HitAction::jump) {
            jump_to = hit;
            break;
        }
    }
    host_.close_window();
    host_.restore_key_labels();
    (void)arena.free(buffer.value);  // its own block: freeing it cannot fail
    // The jump starts again from the root list and draws the list it ends on, so the redraw below
    // is left for the other endings.
    if (jump_to) {
        std::array<std::uint8_t, 11> key;
        std::copy_n(record_key(*jump_to).begin(), key.size(), key.begin());
        jump_to_key(key);
        return;
    }
    draw_list();
}

}  // namespace gtd::tariff
