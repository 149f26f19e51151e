#pragma once
// The rate base access: the rate records (dat\base12.dat) with their heading index
// (base13.dat) and the number, value and text dictionaries (base11, base14, base15). One
// object per program keeps the module state: the cached header and index, the current
// record, the prefix search and the field text. Files are opened and closed inside every
// operation; a missing or damaged base gives "not found" and blank fields.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/rate_fields.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

struct RateBasePaths {
    std::string records = "dat\\base12.dat";
    std::string headings = "dat\\base13.dat";
    std::string numbers = "dat\\base11.dat";
    std::string values = "dat\\base14.dat";
    std::string texts = "dat\\base15.dat";
};

// One entry of the heading index: the heading packed (digits 1-4) and its first record.
struct HeadingEntry {
    std::uint16_t heading = 0;
    std::uint16_t first_record = 0;
};

inline constexpr std::size_t kHeadingIndexMaxBytes = 6000;
inline constexpr std::size_t kHeadingEntrySize = 4;
// Results of the operations: a record number from 1, or this for not found / not stored.
inline constexpr std::uint16_t kNotFoundRecord = 0xFFFF;
inline constexpr std::uint16_t kStored = 0;

class RateBase {
  public:
    explicit RateBase(dos::Files& files, RateBasePaths paths = {})
        : files_(files), paths_(std::move(paths)) {}

    // Rate records held (the header's count, as far as the file holds them).
    std::uint16_t count();
    // Record number of the code (at least 9 characters; a 10th is ignored) or FFFFh; the
    // found record becomes current.
    std::uint16_t find_code(std::span<const std::uint8_t> code);
    // Record n becomes current; FFFFh when there is no such record.
    std::uint16_t read_record(std::uint16_t n);
    // L characters of the field's text into `to` (its size is L); beyond the field's own
    // width, and for field numbers outside 1-44, blanks.
    void get_field(int field, std::span<std::uint8_t> to);
    // The field of the current record takes the value; field 1 writes the current record
    // instead. kDone, or FFFFh when the value could not be stored (no current record, a full
    // or unwritable dictionary, a failed write).
    std::uint16_t set_field(int field, std::span<const std::uint8_t> value);
    // First record of the prefix's heading whose code starts with the prefix (4-9
    // characters), or FFFFh; Find next gives the following ones.
    std::uint16_t find_first(std::span<const std::uint8_t> prefix);
    std::uint16_t find_next();
    // Current record + 1 (then current), or FFFFh after the last.
    std::uint16_t next_record();

    std::uint16_t current_number() const { return current_number_; }
    // True when the last record read failed although the base holds that record (the file
    // could not be opened or read in full): a "not found" that is not the end of a walk.
    bool read_failed() const { return read_failed_; }
    std::span<const std::uint8_t, rate::kRecordSize> current_record() const { return current_; }

  private:
    void load();
    // First and last record of the heading's search range; false when not indexed.
    bool heading_range(std::uint16_t heading, std::uint16_t& first, std::uint16_t& last);
    bool read_into(std::uint16_t n, std::array<std::uint8_t, rate::kRecordSize>& record);
    std::uint16_t scan_prefix(std::uint16_t from);
    std::uint16_t store_dictionary(const rate::Field& f, std::span<const std::uint8_t> text);

    dos::Files& files_;
    RateBasePaths paths_;
    bool loaded_ = false;
    std::uint16_t record_size_ = 0, count_ = 0;
    std::vector<HeadingEntry> headings_;
    std::array<std::uint8_t, rate::kRecordSize> current_{};
    std::uint16_t current_number_ = 0;
    bool read_failed_ = false;
    std::vector<std::uint8_t> prefix_;
    std::uint16_t prefix_position_ = 0, prefix_end_ = 0;
    std::array<std::uint8_t, rate::kTextWidth> text_{};
};

}  // namespace gtd::formats
