/*
 * Turns the caller's request block into a ListRequest, builds DOS paths for the declaration
 * directory and its files, and keeps the operator's marks. The marks sit in a fixed array of slots
 * where 0 means free, so declaration number 0 can never count as marked. read_list_request
 * supplies the directory name that the path builders take, and hand_back sends the slots to the
 * exchange buffer in their stored order.
 */
#include "programs/dolist/request.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {

constexpr std::string_view kDeclarationDirectories[] = {"doc", "arc"};
constexpr std::string_view kPatternName = "\\*.";
// A title wider than the screen could never be shown.
constexpr std::uint32_t kTitleMost = screen::kColumns;

// Both ends are given to std::equal, so the lengths must match too: "DOC" equals "doc", but a
// longer name that merely begins with it does not.
bool same_letters(ByteSpan letters, std::string_view name) {
    return std::equal(name.begin(), name.end(), letters.begin(), letters.end(),
                      [](char a, std::uint8_t b) {
                          return cp866::upper(static_cast<std::uint8_t>(a)) == cp866::upper(b);
                      });
}

}  // namespace

ListRequest read_list_request(Host& host) {
    std::array<std::uint8_t, formats::list_request_layout::size> block{};
    host.exchange_get(block);
    const auto handed = formats::decode_list_request(block);
    ListRequest request;
    request.several = handed.mode == formats::kMarkSeveral;
    request.directory = kDeclarationDirectories[0];
    // The view is taken from the constant array and not from the request block, which is gone
    // after the return.
    for (auto name : kDeclarationDirectories)
        if (same_letters(handed.directory, name)) request.directory = name;
    // A title with no zero within kTitleMost bytes is kept at that full length.
    if (!handed.title.null()) {
        auto text = host.dos().arena.bytes(handed.title, kTitleMost);
        request.title.assign(text.begin(), std::find(text.begin(), text.end(), std::uint8_t{0}));
    }
    return request;
}

std::string list_pattern(std::string_view directory) {
    std::string pattern(directory);
    pattern.append(kPatternName).append(formats::kDeclarationExtension);
    return pattern;
}

std::string listed_declaration_path(std::string_view directory, std::uint16_t number) {
    const auto digits = formats::number_digits(number);
    std::string path(directory);
    path.append(1, '\\').append(digits.begin(), digits.end()).append(1, '.');
    return path.append(formats::kDeclarationExtension);
}

bool SelectionList::contains(std::uint16_t number) const {
    // Free slots hold 0, so without the first test a list with room left would report 0 as marked.
    return number != 0 && std::find(slots_.begin(), slots_.end(), number) != slots_.end();
}

bool SelectionList::empty() const {
    return std::all_of(slots_.begin(), slots_.end(), [](std::uint16_t n) { return n == 0; });
}

// Unmarking leaves a hole that the next mark fills, so slot order need not be the order of
// marking. With slots 7, 9, 0, toggling 7 gives 0, 9, 0, and toggling 12 then gives 12, 9, 0.
bool SelectionList::toggle(std::uint16_t number) {
    if (auto marked = std::find(slots_.begin(), slots_.end(), number); marked != slots_.end()) {
        *marked = 0;
        return true;
    }
    auto free_slot = std::find(slots_.begin(), slots_.end(), std::uint16_t{0});
    if (free_slot == slots_.end()) return false;
    *free_slot = number;
    return true;
}

// A full list stays as it is, and the caller is not told.
void SelectionList::put_first(std::uint16_t number) {
    if (auto free_slot = std::find(slots_.begin(), slots_.end(), std::uint16_t{0});
        free_slot != slots_.end())
        *free_slot = number;
}

// Slot i goes to byte 2 * i, free slots included, so the block has the same size however many
// marks there are.
std::array<std::uint8_t, SelectionList::kBytes> SelectionList::bytes() const {
    std::array<std::uint8_t, kBytes> out{};
    for (std::size_t i = 0; i < kSlots; ++i) formats::put_u16(out, 2 * i, slots_[i]);
    return out;
}

void hand_back(Host& host, const SelectionList& selection) {
    host.exchange_put(selection.bytes());
}

}  // namespace gtd::docs
