#pragma once
// What the import has stored before, so that a diskette imported again (after a kill, or by
// mistake) does not add the same declarations a second time unasked. Each declaration is
// known by the CRC-32 of its file as it came on the diskette and the number it had on the
// computer that sent it; dat\imported.dat keeps the last kRememberedImports of them, six bytes
// each (CRC-32 and number, little-endian), under its lock, as several workstations import.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/type_description.hpp"
#include "platform/dos/files.hpp"

namespace gtd::docs {

inline constexpr std::string_view kImportMemoryPath = "dat\\imported.dat";
inline constexpr std::size_t kRememberedImports = 4096;

struct ImportedKey {
    std::uint32_t crc = 0;
    std::uint16_t source_number = 0;  // 0 when the number field holds no five digits
    friend bool operator==(const ImportedKey&, const ImportedKey&) = default;
};

// The key of a declaration file as the transfer file carries it (scrambled).
ImportedKey imported_key(std::span<const std::uint8_t> file, const formats::TypeDescription& type);

// True for each key that an import has stored before (a missing or unreadable memory knows
// none).
std::vector<bool> imported_before(dos::Files& files, std::span<const ImportedKey> keys);

// The keys added to the memory; 0 or the DOS error.
dos::Error remember_imports(dos::Files& files, std::span<const ImportedKey> keys);

}  // namespace gtd::docs
