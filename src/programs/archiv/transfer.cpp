#include "programs/archiv/transfer.hpp"

#include <array>
#include <optional>

#include "formats/declaration_file.hpp"
#include "platform/dos/file.hpp"

namespace gtd::docs {

namespace {

// Everything from one open file into another, block by block until a read gives less than a
// block (the end of the file, as DOS reads it).
dos::Error copy_contents(const dos::File& from, const dos::File& to) {
    std::array<std::uint8_t, kTransferBlock> block;
    for (;;) {
        auto got = from.read(block);
        if (!got.ok()) return got.error;
        if (got.value == 0) return dos::error::none;
        auto chunk = std::span<const std::uint8_t>(block).first(got.value);
        auto written = to.write(chunk);
        if (!written.ok()) return written.error;
        if (written.value != chunk.size()) return dos::error::disk_full;
        if (got.value < block.size()) return dos::error::none;
    }
}

// One move up to its commit: the locks of source and target held until the source is gone,
// and the copy written into the target's temporary.
struct BegunMove {
    dos::FileLock source_lock, target_lock;
    dos::File copy;
};

dos::Result<BegunMove> begin_move(dos::Files& files, const DeclarationMove& move) {
    using R = dos::Result<BegunMove>;
    BegunMove begun;
    // Never a declaration that a workstation has open in the editor, neither the one moved nor
    // the one it would replace: that workstation's next save would undo the move.
    auto held = files.lock(move.source, dos::LockWait::no);
    if (held.error == dos::error::lock_violation) return R::failure(held.error);
    if (held.ok()) begun.source_lock = std::move(held.value);
    auto replaced = files.lock(move.target, dos::LockWait::no);
    if (replaced.error == dos::error::lock_violation) return R::failure(replaced.error);
    if (replaced.ok()) begun.target_lock = std::move(replaced.value);
    auto from = dos::File::open(files, move.source, dos::OpenMode::read);
    if (!from.ok()) return R::failure(from.error);
    // A declaration stored under the target's name is replaced only by a complete copy.
    auto to = dos::File::begin_replace(files, move.target);
    if (!to.ok()) return R::failure(to.error);
    const auto copied = copy_contents(from.value, to.value);
    // The copy's end drops its temporary.
    if (copied != dos::error::none) return R::failure(copied);
    begun.copy = std::move(to.value);
    return R{std::move(begun)};
}

}  // namespace

std::vector<dos::Error> move_declaration_files(
    dos::Files& files, std::span<const DeclarationMove> moves,
    const std::function<void(std::size_t)>& before_copy) {
    std::vector<dos::Error> results(moves.size(), dos::error::none);
    std::vector<std::optional<BegunMove>> begun(moves.size());
    std::vector<std::uint16_t> copies;
    std::vector<std::size_t> copied;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (before_copy) before_copy(k);
        auto move = begin_move(files, moves[k]);
        if (!move.ok()) {
            results[k] = move.error;
            continue;
        }
        copied.push_back(k);
        begun[k] = std::move(move.value);
    }
    // The group commit takes the handles over: each ends there.
    for (const std::size_t k : copied) copies.push_back(begun[k]->copy.release());
    const auto committed = files.commit_replaces(copies);
    // The sources go only once every copy that took its name is on the disk; their locks are
    // held until then.
    std::vector<std::string> sources;
    std::vector<std::size_t> removed;
    for (std::size_t at = 0; at < copied.size(); ++at) {
        results[copied[at]] = committed[at];
        if (committed[at] != dos::error::none) continue;
        sources.push_back(moves[copied[at]].source);
        removed.push_back(copied[at]);
    }
    const auto deleted = files.remove_files(sources);
    for (std::size_t at = 0; at < removed.size(); ++at) results[removed[at]] = deleted[at];
    return results;
}

dos::Error move_declaration_file(dos::Files& files, std::string_view source,
                                 std::string_view target) {
    const DeclarationMove move{std::string(source), std::string(target)};
    return move_declaration_files(files, std::span(&move, 1)).front();
}

}  // namespace gtd::docs
