#pragma once
// The settings file as the settings-file editor holds it: the bytes read (at most 2048),
// plain, and where each entry's name and value lie in them. Values are edited in place, so
// the file keeps its size and every byte that is not an edited value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/settings_file.hpp"
#include "hostapi/types.hpp"

namespace gtd::tools::optset {

struct EntryPlace {
    std::size_t name = 0, name_length = 0;
    std::size_t value = 0, length = 0;  // L, the value's width
};

struct SettingsText {
    std::array<std::uint8_t, formats::kSettingsFileMax> plain{};
    std::size_t bytes_read = 0;
    std::vector<EntryPlace> entries;

    ByteSpan read() const { return std::span(plain).first(bytes_read); }
    ByteSpan name(std::size_t entry) const;
    MutableBytes value(std::size_t entry);
    ByteSpan value(std::size_t entry) const;
};

// The entries of the plain bytes, at most `most` of them, up to the end marker. An entry cut
// short by the end of the bytes, or whose value holds a zero, ends the list there: its bytes
// and all after it are kept as they are.
std::vector<EntryPlace> find_entries(ByteSpan plain, std::size_t most);

// Blanks `value`, then copies `text` into it, cut to the shorter of the two. A zero byte of
// the text becomes a blank, since a value never holds one.
void put_value(MutableBytes value, ByteSpan text, bool blank_first);

// The settings path of the request: the first 100 bytes up to their zero.
std::string_view request_path(ByteSpan request);

// The help topic of a settings file: its name after the last backslash, up to the point,
// blank-padded to 12 characters (cnf\dekl.cnf: "dekl" and eight blanks).
std::array<std::uint8_t, 12> help_topic(std::string_view path);

}  // namespace gtd::tools::optset
