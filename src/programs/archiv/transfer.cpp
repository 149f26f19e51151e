#include "programs/archiv/transfer.hpp"

#include <array>

#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {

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

}  // namespace

std::uint16_t move_declaration_file(dos::Files& files, std::string_view source,
                                    std::string_view target) {
    // Never a declaration that a workstation has open in the editor, neither the one moved nor
    // the one it would replace: that workstation's next save would undo the move.
    auto held = files.lock(source, dos::LockWait::no);
    if (held.error == dos::error::lock_violation) return held.error;
    auto replaced = files.lock(target, dos::LockWait::no);
    if (replaced.error == dos::error::lock_violation) return replaced.error;
    auto from = files.open(source, dos::OpenMode::read);
    if (!from.ok()) return from.error;
    // A declaration stored under the target's name is replaced only by a complete copy.
    auto to = files.begin_replace(target);
    if (!to.ok()) {
        files.close(from.value);
        return to.error;
    }
    auto copied = copy_contents(files, from.value, to.value);
    files.close(from.value);
    if (copied != dos::error::none) {
        files.close(to.value);
        return copied;
    }
    if (auto e = files.commit_replace(to.value)) return e;
    return files.remove(source);
}

}  // namespace gtd::docs
