#pragma once
// The declarations an installation keeps in doc and in the archive arc, found and read as the
// programs read them: through the DOS layer (inside the root only), each file whole, the
// records descrambled and their CRC-32 checked as the editor checks them before it opens one.
// Saves replace a declaration file in one rename, so a reader sees the old file or the new.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/declaration_file.hpp"
#include "platform/dos/files.hpp"

namespace gtd::opendata {

inline constexpr std::string_view kDeclarationFolders[] = {"doc", "arc"};

struct StoredDeclaration {
    std::string_view folder;  // "doc" or "arc"
    std::uint32_t number = 0;
    // "doc/00041.imd": the file as messages name it.
    std::string name() const;
    // "doc\00041.imd"
    std::string dos_path() const;
};

// Every NNNNN.IMD of doc, then of arc, each folder in number order.
std::vector<StoredDeclaration> list_declarations(dos::Files& files);

// The declarations numbered, each from doc, else from arc; a number in neither is named and
// nothing comes back.
[[nodiscard]] dos::Result<std::vector<StoredDeclaration>, std::string> choose_declarations(
    const std::vector<StoredDeclaration>& stored, std::span<const std::uint32_t> numbers);

// The records of a stored declaration, or "doc/00041.imd: ..." when it cannot be read, has no
// whole records, or a record's CRC-32 does not match.
[[nodiscard]] dos::Result<formats::Declaration, std::string> read_stored(
    dos::Files& files, const StoredDeclaration& d);

// A declaration number as typed: 1 to 5 digits, not 0.
std::optional<std::uint32_t> declaration_number(std::string_view text);

}  // namespace gtd::opendata
