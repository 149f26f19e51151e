#pragma once
// The notes file dat\code.esr (scrambled): an index of 16-byte entries (12 characters of key,
// the text's 32-bit offset) ended by an entry whose first byte is 0, then the note texts. An
// entry's key is a prefix: its first blank ends the comparison with a match.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::formats::notes {

inline constexpr std::string_view kPath = "dat\\code.esr";
inline constexpr std::size_t kEntrySize = 16;
inline constexpr std::size_t kKeySize = 12;
inline constexpr std::size_t kComparedKey = 11;  // section number and code
inline constexpr std::size_t kTextMax = 40000;
// Ends a note for the host's text viewer.
inline constexpr std::uint8_t kEndOfNote = 0x1A;

using Key = std::array<std::uint8_t, kComparedKey>;

// Whether an index entry's key matches the nomenclature key (section number and code).
bool key_matches(std::span<const std::uint8_t> entry_key, const Key& key);

// The note of the first matching entry: up to 40000 bytes from its offset, descrambled.
// nullopt when the file does not open, the index has no matching entry or the offset lies
// outside the file.
std::optional<std::vector<std::uint8_t>> find_note(dos::Files& files, std::string_view path,
                                                   const Key& key);

// The bytes of a notes file for these (key, text) pairs in this order: index, end entry,
// each text followed by the end-of-note byte; scrambled.
struct Note {
    std::vector<std::uint8_t> key;   // up to 11 characters, blank-padded
    std::vector<std::uint8_t> text;  // code page 866, CR LF lines
};
std::vector<std::uint8_t> stored_notes(std::span<const Note> notes);

}  // namespace gtd::formats::notes
