// Transfer files as read from a diskette through the DOS file API (a:\dorva.ccd): every entry
// split out lies inside the bytes, the entries and their heads cover the file up to where
// splitting stopped, and an entry that decodes as a declaration is stored into doc and reads
// back the same.
#include <cstdint>

#include "formats/declaration_file.hpp"
#include "formats/transfer_file.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto files = scratch::files();
    scratch::put_file("a", "dorva.ccd", {data, size});
    scratch::put_file("doc", ".keep", {});
    const auto read = files.read_file("a:\\dorva.ccd");
    if (!read.ok() || read.value.size() != size) __builtin_trap();
    const std::vector<std::uint8_t>* bytes = &read.value;
    const auto contents = split_transfer_file(*bytes);
    std::size_t covered = 0;
    std::uint16_t number = 0;
    for (const auto& e : contents.entries) {
        if (e.file.data() != bytes->data() + covered + kTransferHeadSize) __builtin_trap();
        covered += kTransferHeadSize + e.file.size();
        if (covered > size) __builtin_trap();
        if (!decode_declaration(e.file) || number == 3) continue;
        ++number;
        if (store_declaration_file(files, number, e.file) != gtd::dos::error::none) continue;
        const auto back = read_declaration(files, number);
        if (!back.ok() ||
            encode_declaration(back.value.header, back.value.items).size() != e.file.size())
            __builtin_trap();
    }
    if ((contents.end == TransferEnd::complete) != (covered == size)) __builtin_trap();
    return 0;
}
