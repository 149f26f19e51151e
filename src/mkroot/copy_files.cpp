/*
 * Scrambles and writes three files through the DOS file layer, one after the other, and stops at
 * the first that cannot be written. The two table headers are generated from their field lists;
 * the converter is the shell script held here as text.
 */
#include "mkroot/copy_files.hpp"

#include <string_view>

#include "formats/copy_tables.hpp"
#include "formats/scramble.hpp"
#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

namespace {

// Run by the copy as dat\task.exe with the root as working directory and no arguments.
constexpr std::string_view kConverterStandIn =
    "#!/bin/sh\n"
    "# Electronic copy converter stand-in: the copy file is the copy image as it is.\n"
    "# Replace dat/task.dat by the customs office's converter (scrambled) to use that one.\n"
    "exec cp -- dat/ccmf.inp dat/ccmf.out\n";

// Takes plain bytes and scrambles them itself, so callers must not pass content that is already
// scrambled.
Built<> write(dos::Files& files, std::string_view path, std::span<const std::uint8_t> plain) {
    if (files.write_file(path, formats::scrambled(plain)) == dos::error::none) return {};
    return dos::failure("cannot write " + std::string(path));
}

}  // namespace

Built<> write_copy_files(dos::Files& files) {
    // The span covers the script's characters only, with no terminating zero.
    const auto converter = std::span(
        reinterpret_cast<const std::uint8_t*>(kConverterStandIn.data()), kConverterStandIn.size());
    return in_order(
        [&] {
            return write(files, output::kCopyDeclarationTablePath,
                         output::copy_table_file(output::copy_declaration_table_fields()));
        },
        [&] {
            return write(files, output::kCopyGoodsTablePath,
                         output::copy_table_file(output::copy_goods_table_fields()));
        },
        [&] { return write(files, "dat\\task.dat", converter); });
}

}  // namespace gtd::mkroot
