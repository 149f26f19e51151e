/*
 * Keeps a document scrambled on disk and plain in memory: save_document scrambles what
 * load_document descrambles.
 */
#include "formats/document_store.hpp"

#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"

namespace gtd::output {

std::string document_path(std::uint16_t number, std::string_view extension) {
    return formats::declaration_path(number, extension);
}

dos::Error save_document(dos::Files& files, std::string_view dos_path, ByteSpan plain) {
    return files.replace_file(dos_path, formats::scrambled(plain));
}

std::optional<std::vector<std::uint8_t>> load_document(dos::Files& files, std::string_view dos_path,
                                                       std::size_t size) {
    auto stored = formats::read_file_start(files, dos_path, size);
    if (!stored.ok()) return std::nullopt;
    auto plain = formats::descrambled(stored.value);
    // Cuts as well as pads, so a successful load returns exactly `size` bytes and callers can use
    // fixed offsets below it.
    plain.resize(size, ' ');
    return plain;
}

}  // namespace gtd::output
