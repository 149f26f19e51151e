/*
 * Stores a batch of declarations in rounds. Each round takes one number per pending declaration,
 * writes the renumbered copies and commits them together. Declarations whose number proved to be
 * in use go into the next round with fresh numbers; any other failure ends the work, and what was
 * committed by then stays stored.
 */
#include "programs/docin/store.hpp"

#include <algorithm>

#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "platform/dos/file.hpp"
#include "programs/docin/entry.hpp"

namespace gtd::docs {

namespace {

// A number whose file appears meanwhile (another workstation) is passed over this many times.
constexpr int kStoreAttempts = 10;
// Bytes written per call.
constexpr std::size_t kStoreBlock = 4096;

bool write_whole(const dos::File& file, std::span<const std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kStoreBlock) {
        const auto block = bytes.subspan(at, std::min(kStoreBlock, bytes.size() - at));
        const auto written = file.write(block);
        // DOS reports a full disk as a short count without an error, so the count is compared as
        // well.
        if (!written.ok() || written.value != block.size()) return false;
    }
    return true;
}

}  // namespace

std::vector<std::optional<std::uint16_t>> store_incoming(
    dos::Files& files, std::span<const IncomingDeclaration> incoming,
    const std::function<void(std::uint16_t)>& writing) {
    std::vector<std::optional<std::uint16_t>> stored(incoming.size());
    std::vector<std::size_t> pending(incoming.size());
    // Pending holds positions in incoming, so results land in the caller's order whichever round
    // stores them.
    for (std::size_t k = 0; k < pending.size(); ++k) pending[k] = k;
    for (int attempt = 0; attempt < kStoreAttempts && !pending.empty(); ++attempt) {
        const auto numbers = formats::take_declaration_numbers(files, pending.size());
        if (!numbers.ok()) break;
        // A file not committed is dropped with its temporary as it goes out of scope: one not
        // written whole, and every one when the import is ended midway.
        std::vector<dos::File> written;
        std::vector<std::size_t> begun;
        bool failed = false;
        for (std::size_t at = 0; at < pending.size() && !failed; ++at) {
            const auto& declaration = incoming[pending[at]];
            const auto number = numbers.value[at];
            writing(number);
            auto file = dos::File::begin_replace(files, formats::declaration_path(number),
                                                 dos::Replace::only_new);
            // The name is in use; the entry is left out of begun and so counts as access_denied
            // below.
            if (!file.ok() && file.error == dos::error::access_denied) continue;
            if (!file.ok() ||
                !write_whole(file.value, renumbered(declaration.file, *declaration.type, number))) {
                failed = true;
                // Files begun earlier in this round are still committed below.
                break;
            }
            written.push_back(std::move(file.value));
            begun.push_back(at);
        }
        const auto committed = dos::commit_replaces(files, written);
        std::vector<std::size_t> still;
        // Skipped entries leave gaps between pending and committed. With three pending and the
        // second skipped, begun is {0, 2}: committed[0] belongs to the first, committed[1] to the
        // third, and the second is tried again.
        for (std::size_t at = 0, b = 0; at < pending.size(); ++at) {
            const bool was_begun = b < begun.size() && begun[b] == at;
            const auto result = was_begun ? committed[b++] : dos::error::access_denied;
            if (result == dos::error::none)
                stored[pending[at]] = numbers.value[at];
            else if (result == dos::error::access_denied)
                still.push_back(pending[at]);
            else
                failed = true;
        }
        if (failed) break;
        pending = std::move(still);
    }
    return stored;
}

}  // namespace gtd::docs
