/*
 * Finds the numbered declaration files of both folders, picks some of them by number and reads one
 * into checked records. list_declarations puts all of doc before arc, and choose_declarations
 * needs that order to prefer doc; its picks are what read_stored takes. Nothing is kept between
 * calls, so a file gone since the listing shows up only when read_stored fails on it.
 */
#include "opendata/stored_declarations.hpp"

#include <algorithm>
#include <map>

#include "formats/crc32.hpp"

namespace gtd::opendata {

namespace {

constexpr std::size_t kNumberDigits = 5;
constexpr std::string_view kExtension = ".IMD";  // as DOS lists names: upper case
constexpr std::size_t kLargestFile = formats::declaration_file_size(formats::kMaxGoodsItems);

// Pads with zeros to five digits, so 41 gives "00041". The min keeps the unsigned subtraction from
// wrapping for a longer number, which comes out whole.
std::string digits_of(std::uint32_t number) {
    std::string digits = std::to_string(number);
    return std::string(kNumberDigits - std::min(kNumberDigits, digits.size()), '0') + digits;
}

}  // namespace

std::string StoredDeclaration::name() const {
    return std::string(folder) + "/" + digits_of(number) + ".imd";
}

std::string StoredDeclaration::dos_path() const {
    return std::string(folder) + "\\" + digits_of(number) + ".imd";
}

// The length limit also bounds the value at 99999, so the sum cannot overflow. Leading zeros pass,
// "00041" giving 41, while "00000" falls to the zero test.
std::optional<std::uint32_t> declaration_number(std::string_view text) {
    if (text.empty() || text.size() > kNumberDigits) return std::nullopt;
    std::uint32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (number == 0) return std::nullopt;
    return number;
}

std::vector<StoredDeclaration> list_declarations(dos::Files& files) {
    std::vector<StoredDeclaration> stored;
    for (std::string_view folder : kDeclarationFolders) {
        const std::size_t first = stored.size();
        for (const auto& found : files.list_names(std::string(folder) + "\\*.IMD", 0)) {
            const std::string_view name = found.name;
            // The pattern also lets through names of other lengths: 0041.IMD is skipped here,
            // ABCDE.IMD by the digit test below.
            if (name.size() != kNumberDigits + kExtension.size() || !name.ends_with(kExtension))
                continue;
            if (auto number = declaration_number(name.substr(0, kNumberDigits)))
                stored.push_back({folder, *number});
        }
        // Only this folder's entries are sorted; sorting the whole list would mix arc in among
        // doc.
        std::sort(stored.begin() + static_cast<std::ptrdiff_t>(first), stored.end(),
                  [](const auto& a, const auto& b) { return a.number < b.number; });
    }
    return stored;
}

dos::Result<std::vector<StoredDeclaration>, std::string> choose_declarations(
    const std::vector<StoredDeclaration>& stored, std::span<const std::uint32_t> numbers) {
    std::map<std::uint32_t, StoredDeclaration> by_number;
    // emplace leaves a number already present alone, so when 41 is in both folders the doc entry
    // stays.
    for (const auto& d : stored) by_number.emplace(d.number, d);  // doc comes first
    std::vector<StoredDeclaration> chosen;
    // The order and repeats of the request are kept: 7, 3, 7 gives three entries. The first
    // missing number ends the whole choice.
    for (std::uint32_t number : numbers) {
        auto found = by_number.find(number);
        if (found == by_number.end()) {
            return dos::failure("no declaration " + digits_of(number) + " in doc or arc");
        }
        chosen.push_back(found->second);
    }
    return {std::move(chosen)};
}

dos::Result<formats::Declaration, std::string> read_stored(dos::Files& files,
                                                           const StoredDeclaration& d) {
    // One byte more than the largest declaration tells a longer file from a full one.
    auto bytes = formats::read_file_start(files, d.dos_path(), kLargestFile + 1);
    if (!bytes.ok()) {
        return dos::failure(d.name() + ": cannot be read (DOS error " +
                            std::to_string(dos::code_of(bytes.error)) + ")");
    }
    auto declaration = formats::decode_declaration(bytes.value);
    if (!declaration) {
        return dos::failure(d.name() + ": damaged: " + std::to_string(bytes.value.size()) +
                            " bytes are no header and 1 to 99 whole goods items");
    }
    if (!formats::record_crc_matches(declaration->header)) {
        return dos::failure(d.name() + ": damaged: the header's CRC-32 does not match");
    }
    for (std::size_t k = 0; k < declaration->items.size(); ++k)
        if (!formats::record_crc_matches(declaration->items[k])) {
            return dos::failure(d.name() + ": damaged: the CRC-32 of goods item " +
                                std::to_string(k + 1) + " does not match");
        }
    return {std::move(*declaration)};
}

}  // namespace gtd::opendata
