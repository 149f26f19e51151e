/*
 * Turns a list of member names, sizes and checksums into text and reads that text back under
 * strict rules. Parsing cuts one line at a time off a view of the bytes, then takes fields from
 * the front of that line, so the order of the reads is the order of the fields. The first
 * deviation drops the whole result, including members already read, so a caller gets a full list
 * or nothing.
 */
#include "formats/transfer_set.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace gtd::formats {

namespace {

constexpr std::size_t kLongestName = 12;
constexpr std::size_t kMostMembers = 16;

bool name_character(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// One field of a line: the text up to the next blank (or the end).
std::string_view next_field(std::string_view& line) {
    // On the last field find gives npos, so substr takes the whole remainder and the line becomes
    // empty. Two blanks in a row yield an empty field, which the parser refuses.
    const auto blank = line.find(' ');
    const auto field = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    return field;
}

template <typename Number>
bool parse_number(std::string_view text, Number& value, int base) {
    // from_chars reports a value too large for Number as an error, and the end check refuses
    // leftovers: "12K" stops at the K.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return !text.empty() && failed == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::vector<std::uint8_t> encode_transfer_set(std::span<const TransferSetMember> members) {
    std::vector<std::uint8_t> bytes;
    for (const auto& member : members) {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%s %u %08X\r\n", member.name.c_str(),
                                         member.size, member.crc);
        bytes.insert(bytes.end(), line, line + std::max(length, 0));
    }
    return bytes;
}

std::optional<std::vector<TransferSetMember>> parse_transfer_set(
    std::span<const std::uint8_t> bytes) {
    std::vector<TransferSetMember> members;
    std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        // Tested before the line is read, so 16 members pass and anything after them refuses the
        // file. This bounds the list whatever the input's size.
        if (end == std::string_view::npos || members.size() == kMostMembers) return std::nullopt;
        auto line = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        TransferSetMember member;
        const auto name = next_field(line);
        if (name.empty() || name.size() > kLongestName ||
            !std::all_of(name.begin(), name.end(),
                         [](char c) { return name_character(static_cast<std::uint8_t>(c)); }))
            return std::nullopt;
        member.name = name;
        // The || order matters: each next_field call consumes its field, so size must be read
        // before the checksum.
        if (!parse_number(next_field(line), member.size, 10) ||
            !parse_number(next_field(line), member.crc, 16) || !line.empty())
            return std::nullopt;
        members.push_back(std::move(member));
    }
    if (members.empty()) return std::nullopt;
    return members;
}

}  // namespace gtd::formats
