#include "output/document_store.hpp"

#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"

namespace gtd::output {

namespace {

// The work file beside the target: its extension with "$" in front of the last two
// characters (number.cnf beside number.$nf, 00017.imp beside 00017.$mp), so that an order,
// an invoice and a declaration of one number never share a work file.
std::string work_path(std::string_view dos_path) {
    std::string work(dos_path);
    const auto dot = work.rfind('.');
    if (dot == std::string::npos || dot + 1 >= work.size())
        work += ".$$$";
    else
        work[dot + 1] = '$';
    return work;
}

}  // namespace

std::string document_path(std::uint16_t number, std::string_view extension) {
    return formats::declaration_path(number, extension);
}

std::uint16_t replace_file(dos::Files& files, std::string_view dos_path, ByteSpan bytes) {
    const auto work = work_path(dos_path);
    auto created = files.create(work);
    if (!created.ok()) return created.error;
    auto written = files.write(created.value, bytes);
    auto closed = files.close(created.value);
    std::uint16_t error = !written.ok()                   ? written.error
                          : written.value != bytes.size() ? dos::error::disk_full
                                                          : closed;
    if (error != dos::error::none) {
        files.remove(work);
        return error;
    }
    // Only a complete file takes the name; a missing old file is no error.
    files.remove(dos_path);
    return files.rename(work, dos_path);
}

std::uint16_t save_document(dos::Files& files, std::string_view dos_path, ByteSpan plain) {
    return replace_file(files, dos_path, formats::scrambled(plain));
}

std::optional<std::vector<std::uint8_t>> load_document(dos::Files& files, std::string_view dos_path,
                                                       std::size_t size) {
    auto stored = formats::read_file_start(files, dos_path, size);
    if (!stored) return std::nullopt;
    auto plain = formats::descrambled(*stored);
    // Padding follows descrambling because the blanks are plain text; added earlier, they would be
    // descrambled too. Callers can rely on exactly `size` bytes.
    plain.resize(size, ' ');
    return plain;
}

}  // namespace gtd::output
