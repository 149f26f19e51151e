/*
 * Recognises declarations imported earlier by looking their keys up in a file of fixed six-byte
 * records, kept oldest first. imported_key makes the key from the scrambled file, imported_before
 * searches for a batch of keys, and remember_imports appends them.
 */
#include "programs/docin/memory.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_counter.hpp"
#include "formats/scramble.hpp"

namespace gtd::docs {

namespace {

constexpr std::size_t kKeySize = 6;
constexpr std::uint16_t kNumberFieldId = 140;

std::vector<ImportedKey> keys_of(std::span<const std::uint8_t> memory) {
    std::vector<ImportedKey> keys;
    // An incomplete record at the end is ignored: 15 bytes give two keys.
    for (std::size_t at = 0; at + kKeySize <= memory.size(); at += kKeySize)
        keys.push_back({formats::get_u32(memory, at), formats::get_u16(memory, at + 4)});
    return keys;
}

}  // namespace

ImportedKey imported_key(std::span<const std::uint8_t> file, const formats::TypeDescription& type) {
    ImportedKey key{formats::crc32(file), 0};
    const auto field = type.find(formats::TypeRecord::header, kNumberFieldId);
    // The number stays 0 when the field is missing, too short, not a number or above the last
    // declaration number; the CRC alone then tells files apart.
    if (!field || file.size() < type.header_length()) return key;
    std::vector<std::uint8_t> header(
        file.begin(), file.begin() + static_cast<std::ptrdiff_t>(type.header_length()));
    formats::descramble(header);
    const auto digits = formats::type_field_bytes(std::span<const std::uint8_t>(header), *field);
    if (digits.size() < formats::kCounterDigits) return key;
    if (const auto number = formats::parse_number_digits(digits.first(formats::kCounterDigits));
        number && *number <= formats::kLastDeclarationNumber)
        key.source_number = static_cast<std::uint16_t>(*number);
    return key;
}

std::vector<bool> imported_before(dos::Files& files, std::span<const ImportedKey> keys) {
    std::vector<bool> found(keys.size(), false);
    const auto memory = files.read_file(kImportMemoryPath);
    if (!memory.ok()) return found;
    auto known = keys_of(memory.value);
    // The sort and the binary search must use this same order, or stored keys would be missed.
    const auto order = [](const ImportedKey& a, const ImportedKey& b) {
        return a.crc != b.crc ? a.crc < b.crc : a.source_number < b.source_number;
    };
    std::sort(known.begin(), known.end(), order);
    for (std::size_t k = 0; k < keys.size(); ++k)
        found[k] = std::binary_search(known.begin(), known.end(), keys[k], order);
    return found;
}

dos::Error remember_imports(dos::Files& files, std::span<const ImportedKey> keys) {
    if (keys.empty()) return dos::error::none;
    return files.update_file(kImportMemoryPath, [&](std::vector<std::uint8_t>& memory) {
        // An incomplete tail is cut off first, since records appended after it would be read out
        // of step.
        memory.resize(memory.size() - memory.size() % kKeySize);
        for (const auto& key : keys) {
            std::array<std::uint8_t, kKeySize> record{};
            formats::put_u32(record, 0, key.crc);
            formats::put_u16(record, 4, key.source_number);
            memory.insert(memory.end(), record.begin(), record.end());
        }
        // The oldest go first.
        const std::size_t most = kRememberedImports * kKeySize;
        // With 4096 keys stored and 3 added, 24594 bytes are cut to 24576 by dropping the first
        // 18.
        if (memory.size() > most)
            memory.erase(memory.begin(),
                         memory.begin() + static_cast<std::ptrdiff_t>(memory.size() - most));
        return true;
    });
}

}  // namespace gtd::docs
