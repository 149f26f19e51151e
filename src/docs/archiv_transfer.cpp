#include "docs/archiv_transfer.hpp"

#include <array>
#include <string>

#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {

// "arc\00041.$$$" beside "arc\00041.imd".
std::string work_path(std::string_view target) {
    auto dot = target.rfind('.');
    std::string path(target.substr(0, dot == std::string_view::npos ? target.size() : dot));
    path += '.';
    path += formats::kDeclarationWorkExtension;
    return path;
}

// Everything from one open file into another, block by block until a read gives nothing.
std::uint16_t copy_contents(dos::Files& files, std::uint16_t from, std::uint16_t to) {
    std::array<std::uint8_t, kTransferBlock> block{};
    for (;;) {
        auto got = files.read(from, block);
        if (!got.ok()) return got.error;
        if (got.value == 0) return dos::error::none;
        auto chunk = std::span<const std::uint8_t>(block).first(got.value);
        auto written = files.write(to, chunk);
        if (!written.ok()) return written.error;
        if (written.value != chunk.size()) return dos::error::disk_full;
    }
}

// The source's bytes complete in the work file; 0 or the DOS error (the work file removed).
std::uint16_t copy_to_work_file(dos::Files& files, std::string_view source,
                                const std::string& work) {
    auto from = files.open(source, dos::OpenMode::read);
    if (!from.ok()) return from.error;
    auto to = files.create(work);
    if (!to.ok()) {
        files.close(from.value);
        return to.error;
    }
    auto copied = copy_contents(files, from.value, to.value);
    auto closed = files.close(to.value);
    files.close(from.value);
    if (copied == dos::error::none) copied = closed;
    if (copied != dos::error::none) files.remove(work);
    return copied;
}

}  // namespace

std::uint16_t move_declaration_file(dos::Files& files, std::string_view source,
                                    std::string_view target) {
    const auto work = work_path(target);
    if (auto e = copy_to_work_file(files, source, work)) return e;
    // A declaration stored under the target's name is replaced only by a complete copy.
    files.remove(target);
    if (auto e = files.rename(work, target)) {
        files.remove(work);
        return e;
    }
    return files.remove(source);
}

}  // namespace gtd::docs
