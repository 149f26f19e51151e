#pragma once
// Payment orders and invoices on disk: a scrambled record per file, doc\NNNNN.imp and
// doc\NNNNN.imn. Every save replaces the whole file through the DOS layer's safe replace, so
// an interrupted or failed save leaves the old file whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"
#include "platform/text/bytes.hpp"

namespace gtd::output {

inline constexpr std::string_view kOrderExtension = "imp";
inline constexpr std::string_view kInvoiceExtension = "imn";

// "doc\00017.imp" for order 17.
std::string document_path(std::uint16_t number, std::string_view extension);

// A document's plain bytes, scrambled and stored under its path. 0 or the DOS error.
dos::Error save_document(dos::Files& files, std::string_view dos_path, ByteSpan plain);
// The first `size` bytes of a stored document, descrambled and blank-padded when the file is
// shorter; nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> load_document(dos::Files& files, std::string_view dos_path,
                                                       std::size_t size);

}  // namespace gtd::output
