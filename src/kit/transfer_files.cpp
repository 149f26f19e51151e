/*
 * Names the files of a transfer set on a chosen drive, checks the set against its mark by name,
 * size and CRC, and builds the progress line with a declaration's number.
 */
#include "kit/transfer_files.hpp"

#include <algorithm>

#include "formats/crc32.hpp"
#include "formats/declaration_file.hpp"
#include "formats/transfer_set.hpp"

namespace gtd::docs {

namespace {
constexpr auto kProgress = " Записывается декларация номер       "_cp;
// The text before the number takes 31 bytes in CP866, one per character; a 16-bit number needs at
// most five more.
constexpr std::size_t kProgressNumberAt = 31;
}  // namespace

std::string on_drive(std::string_view path, char letter) {
    std::string on(path);
    if (!on.empty()) on[0] = letter;
    return on;
}

std::string set_member_name(std::string_view path) {
    // Keeps what follows the first backslash; without one, find gives npos, npos + 1 wraps to 0
    // and the whole path is kept.
    std::string name(path.substr(path.find('\\') + 1));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return name;
}

bool transfer_set_whole(dos::Files& files, char letter) {
    const auto mark = files.read_file(on_drive(kTransferSetMark, letter));
    // No mark means no export was left half-way, so the set counts as whole; any other read error
    // counts against it.
    if (!mark.ok()) return mark.error == dos::error::file_not_found;
    const auto members = formats::parse_transfer_set(mark.value);
    if (!members || members->size() != std::size(kTransferSet)) return false;
    for (std::size_t k = 0; k < members->size(); ++k) {
        const auto& member = (*members)[k];
        // Compared by position, so the mark must list the files in the order of kTransferSet.
        if (member.name != set_member_name(kTransferSet[k])) return false;
        const auto bytes = files.read_file(std::string(1, letter) + ":\\" + member.name);
        if (!bytes.ok() || bytes.value.size() != member.size ||
            formats::crc32(bytes.value) != member.crc)
            return false;
    }
    return true;
}

std::vector<std::uint8_t> progress_text(std::uint16_t number) {
    std::vector<std::uint8_t> text(kProgress.begin(), kProgress.end());
    if (number == 0) return text;
    const auto digits = formats::number_digits(number);
    std::copy(digits.begin(), digits.end(), text.begin() + kProgressNumberAt);
    return text;
}

}  // namespace gtd::docs
