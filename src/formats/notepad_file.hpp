#pragma once
// The operator's notebook dat\notepd.dat: one page of 14 lines of 59 characters, without line
// ends or header, every byte stored through the notebook's own scramble. It differs from the
// common scramble by a one-bit rotation, so neither routine reads the other's files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "formats/scramble.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

inline constexpr std::string_view kNotepadPath = "dat\\notepd.dat";
inline constexpr std::size_t kNotepadLines = 14;
inline constexpr std::size_t kNotepadLineWidth = 59;
inline constexpr std::size_t kNotepadPageSize = kNotepadLines * kNotepadLineWidth;  // 826

using NotepadPage = std::array<std::uint8_t, kNotepadPageSize>;

constexpr std::uint8_t rotate_left_1(std::uint8_t b) {
    return static_cast<std::uint8_t>((b << 1) | (b >> 7));
}
constexpr std::uint8_t rotate_right_1(std::uint8_t b) {
    return static_cast<std::uint8_t>((b >> 1) | (b << 7));
}

// Reading: rotate-left-1(stored - A) XOR B.
constexpr std::uint8_t notepad_descramble_byte(std::uint8_t stored) {
    return static_cast<std::uint8_t>(
        rotate_left_1(static_cast<std::uint8_t>(stored - kScrambleOffset)) ^ kScrambleMask);
}
// Writing: rotate-right-1(plain XOR B) + A.
constexpr std::uint8_t notepad_scramble_byte(std::uint8_t plain) {
    return static_cast<std::uint8_t>(
        rotate_right_1(static_cast<std::uint8_t>(plain ^ kScrambleMask)) + kScrambleOffset);
}

// A page of blanks: what a new notebook holds.
NotepadPage blank_notepad_page();

// The page held in the bytes of a notebook file. Bytes past the page are ignored; a short
// file leaves the rest of the page blank.
NotepadPage notepad_page_of(std::span<const std::uint8_t> stored);

// The 826 bytes a notebook file holds for the page.
NotepadPage stored_notepad_page(const NotepadPage& page);

// Opens dat\notepd.dat for reading and writing and reads the page; nullopt when it cannot be
// opened or read.
std::optional<NotepadPage> load_notepad(dos::Files& files);

// Creates dat\notepd.dat anew with the page; the DOS error, error::none when all was written.
dos::Error save_notepad(dos::Files& files, const NotepadPage& page);

}  // namespace gtd::formats
