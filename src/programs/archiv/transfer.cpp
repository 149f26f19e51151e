#include "programs/archiv/transfer.hpp"

#include <array>

#include "formats/declaration_file.hpp"
#include "platform/dos/file.hpp"

namespace gtd::docs {

namespace {

// Everything from one open file into another, block by block until a read gives nothing.
dos::Error copy_contents(const dos::File& from, const dos::File& to) {
    std::array<std::uint8_t, kTransferBlock> block{};
    for (;;) {
        auto got = from.read(block);
        if (!got.ok()) return got.error;
        if (got.value == 0) return dos::error::none;
        auto chunk = std::span<const std::uint8_t>(block).first(got.value);
        auto written = to.write(chunk);
        if (!written.ok()) return written.error;
        if (written.value != chunk.size()) return dos::error::disk_full;
    }
}

}  // namespace

dos::Error move_declaration_file(dos::Files& files, std::string_view source,
                                 std::string_view target) {
    // Never a declaration that a workstation has open in the editor, neither the one moved nor
    // the one it would replace: that workstation's next save would undo the move.
    auto held = files.lock(source, dos::LockWait::no);
    if (held.error == dos::error::lock_violation) return held.error;
    auto replaced = files.lock(target, dos::LockWait::no);
    if (replaced.error == dos::error::lock_violation) return replaced.error;
    auto from = dos::File::open(files, source, dos::OpenMode::read);
    if (!from.ok()) return from.error;
    // A declaration stored under the target's name is replaced only by a complete copy.
    auto to = dos::File::begin_replace(files, target);
    if (!to.ok()) return to.error;
    const auto copied = copy_contents(from.value, to.value);
    from.value = {};                                // read whole: closed before it is removed
    if (copied != dos::error::none) return copied;  // the copy's end drops its temporary
    if (auto e = to.value.commit(); e != dos::error::none) return e;
    return files.remove(source);
}

}  // namespace gtd::docs
