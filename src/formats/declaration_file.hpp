#pragma once
// Declaration files doc\NNNNN.imd: the header record, then goods items 1..n, each with its
// CRC-32 over the plain bytes and then scrambled. No other header or trailer: the item count
// follows from the size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/declaration_record.hpp"
#include "formats/format_error.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

inline constexpr std::string_view kDeclarationExtension = "imd";

// "doc\00041.imd" for declaration 41 (or another extension beside it).
std::string declaration_path(std::uint16_t number,
                             std::string_view extension = kDeclarationExtension);
// "00041": the five digits a declaration number is written with.
std::array<std::uint8_t, 5> number_digits(std::uint16_t number);

constexpr std::size_t declaration_file_size(std::size_t items) {
    return kHeaderSize + kGoodsItemSize * items;
}

// A declaration as plain records: what a file holds once descrambled.
struct Declaration {
    HeaderRecord header{};
    std::vector<GoodsItemRecord> items;
};

// CRC-32 of each record computed into it (the last four bytes).
void seal_records(HeaderRecord& header, std::span<GoodsItemRecord> items);
// True when every record's stored CRC-32 matches its bytes.
bool records_sealed(const HeaderRecord& header, std::span<const GoodsItemRecord> items);

// The file bytes: the records as given (sealed by the caller), scrambled.
std::vector<std::uint8_t> encode_declaration(const HeaderRecord& header,
                                             std::span<const GoodsItemRecord> items);
// The records of file bytes, descrambled; nullopt unless the size is a header and 1 to 99
// whole goods items. The CRC-32 values are not checked here.
std::optional<Declaration> decode_declaration(std::span<const std::uint8_t> file);

// Stores sealed records as declaration `number` through the safe replace: a failed write or a
// kill leaves the stored declaration as it was. Replace::only_new keeps a file that took the
// number meanwhile (access_denied). 0, or the DOS error (error::disk_full for a short write).
dos::Error store_declaration(dos::Files& files, std::uint16_t number, const HeaderRecord& header,
                             std::span<const GoodsItemRecord> items,
                             dos::Replace replace = dos::Replace::existing);

// The same for the bytes of a whole declaration file as stored (scrambled); with
// Replace::only_new an existing file of that number is kept and error::access_denied comes back.
dos::Error store_declaration_file(dos::Files& files, std::uint16_t number,
                                  std::span<const std::uint8_t> stored,
                                  dos::Replace replace = dos::Replace::existing);

// At most `limit` bytes from the start of a file (fewer when it is shorter), or the DOS error.
// Readers of files from outside take no more than they can use.
dos::Result<std::vector<std::uint8_t>> read_file_start(dos::Files& files, std::string_view dos_path,
                                                       std::size_t limit);

// Declaration `number` read and decoded; the DOS error of the read, or LayoutFault::malformed
// for a file of the wrong size.
ReadResult<Declaration> read_declaration(dos::Files& files, std::uint16_t number);

}  // namespace gtd::formats
