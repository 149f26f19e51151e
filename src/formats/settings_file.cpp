/*
 * Reads, checks, builds and patches lists of named values held as plain bytes. Two walks live side
 * by side: skip_entries counts zero bytes and ignores the lengths, while entry_at follows each
 * length byte and checks the structure. settings_value rests on the first; entry_value,
 * end_of_entries, parse_settings and replace_value rest on the second. For a well-formed list both
 * reach the same value, because a value may hold no zero. The spans returned point into the
 * caller's bytes, which must outlive them.
 */
#include "formats/settings_file.hpp"

#include <algorithm>

namespace gtd::formats {

namespace {

constexpr std::uint8_t kBlank = ' ';

// One step of the walk over the entries, starting where a name would begin.
struct EntryPlace {
    // Stays malformed until the checks have passed, so an early return from entry_at reports
    // failure; the offsets may then be half filled and mean nothing.
    enum class Kind { entry, end, malformed } kind = Kind::malformed;
    std::size_t name = 0;
    std::size_t name_end = 0;  // the name's terminating zero
    std::size_t value = 0;
    std::size_t length = 0;
    std::size_t next() const { return value + length; }
};

bool holds_zero(std::span<const std::uint8_t> bytes) {
    return std::find(bytes.begin(), bytes.end(), 0) != bytes.end();
}

EntryPlace entry_at(std::span<const std::uint8_t> plain, std::size_t pos) {
    EntryPlace place;
    if (pos >= plain.size()) return place;
    if (plain[pos] == 0) {
        place.kind = EntryPlace::Kind::end;
        place.name = pos;
        return place;
    }
    const auto zero = std::find(plain.begin() + static_cast<std::ptrdiff_t>(pos), plain.end(), 0);
    const auto name_end = static_cast<std::size_t>(zero - plain.begin());
    // Covers two cases: no zero found (name_end equals the size), and a zero as the last byte,
    // which leaves no length byte to read.
    if (name_end + 1 >= plain.size()) return place;
    place.name = pos;
    place.name_end = name_end;
    place.value = name_end + 2;
    place.length = plain[name_end + 1];
    if (place.value + place.length > plain.size()) return place;
    if (holds_zero(plain.subspan(place.value, place.length))) return place;
    place.kind = EntryPlace::Kind::entry;
    return place;
}

// Entry k (from 1) by walking the entries; malformed when it is not there.
EntryPlace find_entry(std::span<const std::uint8_t> plain, std::size_t k) {
    if (k == 0) return {};
    EntryPlace place = entry_at(plain, 0);
    for (std::size_t i = 1; i < k && place.kind == EntryPlace::Kind::entry; ++i) {
        place = entry_at(plain, place.next());
    }
    if (place.kind != EntryPlace::Kind::entry) return {};
    return place;
}

}  // namespace

// A run after the first is the previous value joined to the next name. With the bytes A 0 2 x y B
// 0 1 z 0, k = 1 finds the zero at 1 and lands on 3 (x); k = 2 finds the zero at 6 and lands on 8
// (z). Stepping over the byte after the zero unread keeps a length of 0 from passing for a
// terminator.
std::optional<std::size_t> skip_entries(std::span<const std::uint8_t> plain, std::size_t k,
                                        std::size_t from) {
    if (from > plain.size()) return std::nullopt;
    std::size_t pos = from;
    for (std::size_t i = 0; i < k; ++i) {
        const auto zero =
            std::find(plain.begin() + static_cast<std::ptrdiff_t>(pos), plain.end(), 0);
        const auto at = static_cast<std::size_t>(zero - plain.begin());
        if (at + 1 >= plain.size()) return std::nullopt;  // no zero, or no byte after it
        pos = at + 2;
    }
    return pos;
}

std::optional<std::span<const std::uint8_t>> settings_value(std::span<const std::uint8_t> plain,
                                                            std::size_t k, std::size_t count) {
    const auto pos = skip_entries(plain, k);
    // pos never exceeds the size, so the subtraction cannot wrap.
    if (!pos || plain.size() - *pos < count) return std::nullopt;
    return plain.subspan(*pos, count);
}

std::optional<std::span<const std::uint8_t>> entry_value(std::span<const std::uint8_t> plain,
                                                         std::size_t k) {
    const EntryPlace place = find_entry(plain, k);
    if (place.kind != EntryPlace::Kind::entry) return std::nullopt;
    return plain.subspan(place.value, place.length);
}

std::optional<std::size_t> end_of_entries(std::span<const std::uint8_t> plain) {
    EntryPlace place = entry_at(plain, 0);
    while (place.kind == EntryPlace::Kind::entry) place = entry_at(plain, place.next());
    if (place.kind != EntryPlace::Kind::end) return std::nullopt;
    return place.name;
}

std::optional<std::vector<SettingsEntry>> parse_settings(std::span<const std::uint8_t> plain) {
    std::vector<SettingsEntry> entries;
    EntryPlace place = entry_at(plain, 0);
    while (place.kind == EntryPlace::Kind::entry) {
        const auto name = plain.subspan(place.name, place.name_end - place.name);
        const auto value = plain.subspan(place.value, place.length);
        entries.push_back({{name.begin(), name.end()}, {value.begin(), value.end()}});
        place = entry_at(plain, place.next());
    }
    if (place.kind != EntryPlace::Kind::end) return std::nullopt;
    return entries;
}

std::optional<std::vector<std::uint8_t>> build_settings(std::span<const SettingsEntry> entries) {
    std::vector<std::uint8_t> plain;
    for (const auto& entry : entries) {
        // An empty name would read as the end marker.
        if (entry.name.empty() || holds_zero(entry.name)) return std::nullopt;
        if (entry.value.size() > kSettingsValueMax || holds_zero(entry.value)) return std::nullopt;
        plain.insert(plain.end(), entry.name.begin(), entry.name.end());
        plain.push_back(0);
        plain.push_back(static_cast<std::uint8_t>(entry.value.size()));
        plain.insert(plain.end(), entry.value.begin(), entry.value.end());
    }
    // The marker counts towards the limit, leaving 2047 bytes for the entries.
    plain.push_back(0);
    // Programs read no more than this; anything beyond would be lost to them.
    if (plain.size() > kSettingsFileMax) return std::nullopt;
    return plain;
}

bool replace_value(std::span<std::uint8_t> plain, std::size_t k,
                   std::span<const std::uint8_t> text) {
    const EntryPlace place = find_entry(plain, k);
    // The whole text is checked before anything is written, so a zero beyond the part that fits
    // also refuses it.
    if (place.kind != EntryPlace::Kind::entry || holds_zero(text)) return false;
    // With a length of 4, "AB" becomes "AB" and two blanks, and "ABCDE" becomes "ABCD"; the length
    // byte stays as it was.
    const auto value = plain.subspan(place.value, place.length);
    const std::size_t kept = std::min(text.size(), value.size());
    std::copy_n(text.begin(), kept, value.begin());
    std::fill(value.begin() + static_cast<std::ptrdiff_t>(kept), value.end(), kBlank);
    return true;
}

}  // namespace gtd::formats
