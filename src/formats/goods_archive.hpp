#pragma once
// The goods archive dat\old.dat (scrambled): 342-byte records of goods descriptions with their
// code and rates, appended by the declaration editor and read by code selection.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/dos/files.hpp"

namespace gtd::formats::goods_archive {

inline constexpr std::string_view kPath = "dat\\old.dat";
inline constexpr std::size_t kRecordSize = 342;
using Record = std::array<std::uint8_t, kRecordSize>;

struct Field {
    std::size_t offset, width;
};
inline constexpr Field kDescription{0, 280};  // 7 lines of 40 characters
inline constexpr std::size_t kDescriptionLines = 7, kDescriptionWidth = 40;
inline constexpr Field kCode{280, 12};  // display form
inline constexpr Field kExcisePercent{292, 7};
inline constexpr Field kExciseEcu{299, 7};
inline constexpr Field kExciseUnit{306, 3};
inline constexpr Field kDutyPreferentialPercent{309, 7};
inline constexpr Field kDutyFullPercent{316, 7};
inline constexpr Field kDutyPreferentialEcu{323, 7};
inline constexpr Field kDutyFullEcu{330, 7};
inline constexpr Field kEcuUnit{337, 3};
inline constexpr Field kFirstFlags{340, 1};
inline constexpr Field kSecondFlags{341, 1};
static_assert(kSecondFlags.offset + 1 == kRecordSize);
// A record is new when no stored one has the same description and code.
inline constexpr std::size_t kIdentitySize = kExcisePercent.offset;  // 292

// The whole records one read takes (a read moves at most 65,535 bytes): readers of the whole
// archive read this many at a time.
inline constexpr std::size_t kRecordsPerRead = 0xFFFF / kRecordSize;

// Whole records in a file of that size.
constexpr std::uint32_t record_count(std::uint64_t file_size) {
    return static_cast<std::uint32_t>(file_size / kRecordSize);
}

// A record's code in display form.
inline std::span<const std::uint8_t> shown_code(const Record& record) {
    return std::span(record).subspan(kCode.offset, kCode.width);
}
// Whether a display code holds the 9-digit code (points are not compared).
bool code_matches(std::span<const std::uint8_t> display, std::span<const std::uint8_t> code);

// Record at a byte offset of an open archive, descrambled; nullopt when not held whole.
std::optional<Record> read_record(dos::Files& files, std::uint16_t handle, std::uint32_t offset);

// What became of a record offered to the archive.
enum class Appended : std::uint8_t {
    kept,         // stored, or already there
    unreadable,   // the archive is there but could not be opened or read: left as it was
    not_written,  // the write failed
};
// Appends the plain record unless a stored record has the same description and code. A
// missing archive is created; an existing one is never rewritten.
Appended append_new(dos::Files& files, const Record& record, std::string_view path = kPath);

}  // namespace gtd::formats::goods_archive
