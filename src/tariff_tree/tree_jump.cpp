#include <algorithm>

#include "formats/goods_code.hpp"
#include "platform/text/digits.hpp"
#include "tariff_tree/tree_browser.hpp"
#include "tariff_tree/tree_input.hpp"
#include "tariff_tree/tree_texts.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;

constexpr Rect kJumpWindow{30, 11, 50, 13};
constexpr std::uint8_t kCodeInputWidth = 13;
// A tree is five levels deep; a list file that loops is not followed further than this.
constexpr int kMaxJumpDepth = 8;

using text::is_digit;

}  // namespace

// The target key of a typed code (display form when its third character is a point), or
// nullopt when its chapter is 00, not a number or beyond the last section.
std::optional<std::array<std::uint8_t, 11>> jump_target(std::span<const std::uint8_t> input) {
    std::array<std::uint8_t, kCodeDigits> code;
    code.fill(' ');
    if (input.size() > 2 && input[2] == '.')
        code = code_of_display(input);
    else
        std::copy_n(input.begin(), std::min(input.size(), code.size()), code.begin());
    if (!is_digit(code[0]) || !is_digit(code[1])) return std::nullopt;
    const int chapter = (code[0] - '0') * 10 + (code[1] - '0');
    const int section = chapter == 0 ? 0 : nomenclature::section_of_chapter(chapter);
    if (section == 0) return std::nullopt;
    std::array<std::uint8_t, 11> target;
    target[0] = static_cast<std::uint8_t>('0' + section / 10);
    target[1] = static_cast<std::uint8_t>('0' + section % 10);
    std::copy(code.begin(), code.end(), target.begin() + 2);
    return target;
}

void TreeBrowser::jump_from_input() {
    auto input = ask_input(
        host_, {kJumpWindow, bytes_of(texts::kCodePrompt), kCodeInputWidth, settings_.list_colour});
    if (!input) return;
    if (auto target = jump_target(*input)) jump_to_key(*target);
}

void TreeBrowser::jump_to_key(std::span<const std::uint8_t, 11> target) {
    reset_descriptions();
    if (!read_root()) {
        host_.message(bytes_of(texts::kListDamaged));
        return;
    }
    for (int level = 0; level < kMaxJumpDepth && jump_level(target); ++level) {
    }
    draw_list();
}

// One level of the jump: true when it descended and the next level is to be scored.
bool TreeBrowser::jump_level(std::span<const std::uint8_t, 11> target) {
    const int count = entry_count();
    if (count == 0) return false;
    // Every entry is scored, however long the list.
    int best = 1, best_score = -1, first_score = -1;
    bool all_equal = true;
    for (int n = 1; n <= count; ++n) {
        const auto key = record_key(entry(n).record);
        int score = 0;
        bool full = true;
        for (std::size_t p = 0; p < target.size(); ++p) {
            if (target[p] == ' ') break;
            if (key[p] != target[p]) {
                full = false;
                break;
            }
            ++score;
        }
        if (full) {
            view_.show_in_top_row(n - 1);
            return false;
        }
        if (n == 1) first_score = score;
        if (score != first_score) all_equal = false;
        if (score > best_score) {
            best_score = score;
            best = n;
        }
    }
    if (count > 1 && all_equal) {
        view_.show_in_top_row(0);
        return false;
    }
    view_.show_in_top_row(best - 1);
    const int before = depth();
    if (descend(false) == Outcome::leaf) {
        go_up();  // no deeper level: the entry stays current where it is
        return false;
    }
    return depth() > before;
}

}  // namespace gtd::tariff
