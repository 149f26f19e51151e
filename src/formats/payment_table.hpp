#pragma once
// The payment table dat\graf.dat, stored scrambled. Its first 320 bytes are an index of twenty
// 16-byte entries, one per declaration type, ended by the first entry whose first byte is 0;
// behind the index each type has a field-state area: for each of the three form screens a
// 512-byte block of (state, mark) 16-bit pairs, one pair per field descriptor of that screen.
// The file's bytes are untrusted: short files, offsets beyond the end and missing entries all
// come back as "nothing there", never as a fault.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::formats {

inline constexpr std::string_view kPaymentTablePath = "dat\\graf.dat";
inline constexpr std::size_t kPaymentEntrySize = 16;
inline constexpr std::size_t kPaymentEntryCount = 20;
inline constexpr std::size_t kPaymentIndexSize = kPaymentEntrySize * kPaymentEntryCount;  // 320
inline constexpr std::size_t kFieldStateBlockSize = 512;
inline constexpr std::size_t kFieldStateScreens = 3;
inline constexpr std::size_t kFieldStateAreaSize = kFieldStateBlockSize * kFieldStateScreens;
inline constexpr std::size_t kFieldStatesPerBlock = kFieldStateBlockSize / 4;  // 128 pairs

// Box 1 as the header record holds it (offsets 2-8): 3 characters, 1, 3.
using DeclarationType = std::array<std::uint8_t, 7>;

// Bits of the duty, excise and VAT flag bytes.
namespace payment_flag {
inline constexpr std::uint8_t first = 0x01;   // the payment is charged
inline constexpr std::uint8_t second = 0x02;  // for VAT: used by the payment calculation
}  // namespace payment_flag

// One index entry, plain.
struct PaymentEntry {
    DeclarationType type{};
    std::uint8_t spare = 0;         // byte 7, kept as read
    std::uint32_t area_offset = 0;  // file offset of the type's field-state area
    std::uint8_t duty = 0;          // byte 12
    std::uint8_t excise = 0;        // byte 13
    std::uint8_t vat = 0;           // byte 14
    std::uint8_t type_class = 0;    // byte 15, copied into header byte 0 by the editor
    friend bool operator==(const PaymentEntry&, const PaymentEntry&) = default;
};

PaymentEntry parse_payment_entry(std::span<const std::uint8_t, kPaymentEntrySize> bytes);
std::array<std::uint8_t, kPaymentEntrySize> build_payment_entry(const PaymentEntry& entry);

// The 320 index bytes, plain. Entries after the end marker are kept byte for byte.
struct PaymentIndex {
    std::array<std::uint8_t, kPaymentIndexSize> bytes{};

    // Entries before the first one whose first byte is 0 (at most 20).
    std::size_t entry_count() const;
    // Entry i (from 0) of the twenty, whether or not it is before the end marker.
    PaymentEntry entry(std::size_t i) const;
    void set_entry(std::size_t i, const PaymentEntry& entry);
    // The first entry before the end marker whose seven type bytes equal `type`.
    std::optional<std::size_t> find(const DeclarationType& type) const;
};

// The plain index from the first 320 bytes of `stored` (scrambled); bytes the file lacks read
// as 0, so a short file ends the index early.
PaymentIndex parse_payment_index(std::span<const std::uint8_t> stored);
// The 320 bytes as stored (scrambled).
std::array<std::uint8_t, kPaymentIndexSize> build_payment_index(const PaymentIndex& index);

// One field's (state, mark) pair.
struct FieldState {
    std::uint16_t state = 0;
    std::uint16_t mark = 0;
    friend bool operator==(const FieldState&, const FieldState&) = default;
};

// The field-state area of one type: three plain 512-byte blocks, screens 1-3 in order.
struct FieldStateArea {
    std::array<std::array<std::uint8_t, kFieldStateBlockSize>, kFieldStateScreens> blocks{};

    // Pair n (from 0) of screen 1-3; out of range reads as {0, 0} and writes are dropped.
    FieldState get(int screen, std::size_t n) const;
    void set(int screen, std::size_t n, FieldState value);
};

// From the 1536 stored (scrambled) bytes; nullopt when fewer are given.
std::optional<FieldStateArea> parse_field_state_area(std::span<const std::uint8_t> stored);
// The 1536 bytes as stored.
std::vector<std::uint8_t> build_field_state_area(const FieldStateArea& area);

// A whole payment table as stored: the index of `entries` (at most 20; their area offsets are
// set to where their areas go, one behind the other after the index) and the areas, one per
// entry. Entries without an area in `areas` get an all-zero one.
std::vector<std::uint8_t> build_payment_table(std::span<const PaymentEntry> entries,
                                              std::span<const FieldStateArea> areas);

// --- through the DOS file API

// The index of the open file (read from offset 0); nullopt on a read error.
std::optional<PaymentIndex> read_payment_index(dos::Files& files, std::uint16_t handle);
// The 320 bytes written over the start of the file; the areas behind stay.
dos::Error write_payment_index(dos::Files& files, std::uint16_t handle, const PaymentIndex& index);
// The area at `offset`; nullopt when the file does not hold all 1536 bytes there.
std::optional<FieldStateArea> read_field_state_area(dos::Files& files, std::uint16_t handle,
                                                    std::uint32_t offset);
dos::Error write_field_state_area(dos::Files& files, std::uint16_t handle, std::uint32_t offset,
                                  const FieldStateArea& area);

// What the form editor takes for a declaration type: its entry and, when the file holds it,
// its field-state area.
struct TypeFieldMarks {
    PaymentEntry entry;
    std::optional<FieldStateArea> area;
};
// nullopt when the file is missing or has no entry for the type.
std::optional<TypeFieldMarks> load_type_field_marks(dos::Files& files, const DeclarationType& type,
                                                    std::string_view path = kPaymentTablePath);

// The index of the file at `path`, or the DOS error when it cannot be opened or read.
dos::Result<PaymentIndex> load_payment_index(dos::Files& files,
                                             std::string_view path = kPaymentTablePath);

// Saving by path keeps the file's date and time as they were before the write.
dos::Error save_payment_index(dos::Files& files, const PaymentIndex& index,
                              std::string_view path = kPaymentTablePath);
dos::Error save_field_state_area(dos::Files& files, std::uint32_t offset,
                                 const FieldStateArea& area,
                                 std::string_view path = kPaymentTablePath);

}  // namespace gtd::formats
