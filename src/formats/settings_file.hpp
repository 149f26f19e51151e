#pragma once
// Settings files (cnf\system.cnf, cnf\dekl.cnf, cnf\prnpar.cnf, ...): entries of a
// zero-terminated name, one length byte L and an L-byte value holding no zero byte; a zero
// byte where a name would begin ends the list. Stored scrambled; everything here works on the
// plain bytes, and every reader stays inside the span it is given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gtd::formats {

// Programs read at most this many bytes of a settings file.
inline constexpr std::size_t kSettingsFileMax = 2048;
inline constexpr std::size_t kSettingsValueMax = 255;

struct SettingsEntry {
    std::vector<std::uint8_t> name;   // without its terminating zero
    std::vector<std::uint8_t> value;  // L bytes
    friend bool operator==(const SettingsEntry&, const SettingsEntry&) = default;
};

// The suite's skip routine: advance past k zero-terminated runs, each followed by one byte.
// From offset 0 this reaches the value of entry k (counted from 1); k = 0 stays at `from`.
// nullopt when the bytes end before the k-th run and its following byte.
std::optional<std::size_t> skip_entries(std::span<const std::uint8_t> plain, std::size_t k,
                                        std::size_t from = 0);

// Entry k's value as the programs read it: `count` bytes at the value's position, whatever
// the length byte says (a caller asking for more than L gets the bytes that follow).
// nullopt when the bytes end first.
std::optional<std::span<const std::uint8_t>> settings_value(std::span<const std::uint8_t> plain,
                                                            std::size_t k, std::size_t count);

// Entry k's value, exactly L bytes, checked against the entry structure (k from 1).
// nullopt when entry k is not there or is cut short.
std::optional<std::span<const std::uint8_t>> entry_value(std::span<const std::uint8_t> plain,
                                                         std::size_t k);

// Offset of the end marker (the zero where entry count+1's name would begin); nullopt when the
// bytes are not a well-formed list of entries.
std::optional<std::size_t> end_of_entries(std::span<const std::uint8_t> plain);

// All entries up to the end marker; nullopt for malformed bytes (an entry cut short, a value
// with a zero byte, no end marker).
std::optional<std::vector<SettingsEntry>> parse_settings(std::span<const std::uint8_t> plain);

// A whole settings file in plain bytes, end marker included (callers scramble it). nullopt when
// a name holds a zero byte, or a value holds a zero byte or is longer than 255 bytes.
std::optional<std::vector<std::uint8_t>> build_settings(std::span<const SettingsEntry> entries);

// Overwrite entry k's value in place with `text`, blank-padded or cut to the entry's length L,
// as the settings editor does: the file keeps its size and every other byte, including those
// after the end marker. false (nothing changed) when entry k is missing or text holds a zero.
bool replace_value(std::span<std::uint8_t> plain, std::size_t k,
                   std::span<const std::uint8_t> text);

}  // namespace gtd::formats
