/*
 * Builds, splits, reads and stores declaration files, which are a header record followed by
 * equal-sized goods item records, scrambled as a whole. For writing, the order is seal_records,
 * encode_declaration, then the store, because the CRC covers the plain bytes. Reading runs the
 * other way through read_file_start and decode_declaration, which check only the size; a caller
 * that needs intact contents calls records_sealed on the decoded records. Every path to a
 * declaration comes from declaration_path, so its five-digit form must stay the same for stored
 * files to be found.
 */
#include "formats/declaration_file.hpp"

#include <algorithm>

#include "formats/crc32.hpp"
#include "formats/scramble.hpp"
#include "platform/dos/file.hpp"

namespace gtd::formats {

namespace {

constexpr std::size_t kLargestFile = declaration_file_size(kMaxGoodsItems);

}  // namespace

std::array<std::uint8_t, 5> number_digits(std::uint16_t number) {
    std::array<std::uint8_t, 5> digits{};
    unsigned rest = number;
    // Fills from the right so that leading zeros appear by themselves: 41 gives 1, 4, 0, 0, 0 from
    // the last place forward, which reads 00041.
    for (std::size_t i = digits.size(); i-- > 0; rest /= 10)
        digits[i] = static_cast<std::uint8_t>('0' + rest % 10);
    return digits;
}

std::string declaration_path(std::uint16_t number, std::string_view extension) {
    auto digits = number_digits(number);
    std::string path = "doc\\";
    path.append(digits.begin(), digits.end());
    path += '.';
    path += extension;
    return path;
}

// Each record carries its own CRC, so any later change to a record needs sealing again before it
// is encoded.
void seal_records(HeaderRecord& header, std::span<GoodsItemRecord> items) {
    store_record_crc(header);
    for (auto& item : items) store_record_crc(item);
}

bool records_sealed(const HeaderRecord& header, std::span<const GoodsItemRecord> items) {
    return record_crc_matches(header) &&
           std::all_of(items.begin(), items.end(),
                       [](const GoodsItemRecord& item) { return record_crc_matches(item); });
}

// Neither the seals nor the item count are checked here; a file made with no items would be
// refused by decode_declaration.
std::vector<std::uint8_t> encode_declaration(const HeaderRecord& header,
                                             std::span<const GoodsItemRecord> items) {
    std::vector<std::uint8_t> file(header.begin(), header.end());
    file.reserve(declaration_file_size(items.size()));
    for (const auto& item : items) file.insert(file.end(), item.begin(), item.end());
    scramble(file);
    return file;
}

std::optional<Declaration> decode_declaration(std::span<const std::uint8_t> file) {
    // The lower bound comes first because the subtraction after it is unsigned and would wrap for
    // a file shorter than the header.
    if (file.size() < declaration_file_size(1) || file.size() > kLargestFile ||
        (file.size() - kHeaderSize) % kGoodsItemSize != 0)
        return std::nullopt;
    Declaration d;
    std::transform(file.begin(), file.begin() + kHeaderSize, d.header.begin(), descramble_byte);
    d.items.resize((file.size() - kHeaderSize) / kGoodsItemSize);
    auto at = file.begin() + kHeaderSize;
    for (auto& item : d.items) {
        std::transform(at, at + kGoodsItemSize, item.begin(), descramble_byte);
        at += kGoodsItemSize;
    }
    return d;
}

dos::Error store_declaration(dos::Files& files, std::uint16_t number, const HeaderRecord& header,
                             std::span<const GoodsItemRecord> items, dos::Replace replace) {
    return store_declaration_file(files, number, encode_declaration(header, items), replace);
}

// Takes the bytes as they are, without checking size or CRC, so they must already be a complete
// scrambled file.
dos::Error store_declaration_file(dos::Files& files, std::uint16_t number,
                                  std::span<const std::uint8_t> stored, dos::Replace replace) {
    return files.replace_file(declaration_path(number), stored, replace);
}

dos::Result<std::vector<std::uint8_t>> read_file_start(dos::Files& files, std::string_view dos_path,
                                                       std::size_t limit) {
    using Bytes = dos::Result<std::vector<std::uint8_t>>;
    auto opened = dos::File::open(files, dos_path, dos::OpenMode::read);
    if (!opened.ok()) return Bytes::failure(opened.error);
    // The whole limit is allocated before the first read, whatever the file's real size, and cut
    // down at the end.
    Bytes start{std::vector<std::uint8_t>(limit)};
    std::size_t got = 0;
    while (got < limit) {
        auto chunk =
            std::span(start.value).subspan(got, std::min<std::size_t>(limit - got, 0x8000));
        auto r = opened.value.read(chunk);
        if (!r.ok()) return Bytes::failure(r.error);
        // Only a read of zero bytes means the end of the file; a short read just moves got forward
        // and the loop goes on. A read error drops what was already read.
        if (r.value == 0) break;
        got += r.value;
    }
    start.value.resize(got);
    return start;
}

ReadResult<Declaration> read_declaration(dos::Files& files, std::uint16_t number) {
    // One byte more than the largest declaration tells a longer file from a full one.
    auto bytes = read_file_start(files, declaration_path(number), kLargestFile + 1);
    // Errors of the read and a wrong size stay apart, so a caller can tell a missing file from a
    // malformed one.
    if (!bytes.ok()) return ReadResult<Declaration>::failure(bytes.error);
    auto d = decode_declaration(bytes.value);
    if (!d) return ReadResult<Declaration>::failure(LayoutFault::malformed);
    return {std::move(*d)};
}

}  // namespace gtd::formats
