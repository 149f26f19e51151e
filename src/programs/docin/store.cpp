#include "programs/docin/store.hpp"

#include <algorithm>

#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "programs/docin/entry.hpp"

namespace gtd::docs {

namespace {

// A number whose file appears meanwhile (another workstation) is passed over this many times.
constexpr int kStoreAttempts = 10;
// Bytes written per call.
constexpr std::size_t kStoreBlock = 4096;

bool write_whole(dos::Files& files, std::uint16_t handle, std::span<const std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kStoreBlock) {
        const auto block = bytes.subspan(at, std::min(kStoreBlock, bytes.size() - at));
        const auto written = files.write(handle, block);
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
    for (std::size_t k = 0; k < pending.size(); ++k) pending[k] = k;
    for (int attempt = 0; attempt < kStoreAttempts && !pending.empty(); ++attempt) {
        const auto numbers = formats::take_declaration_numbers(files, pending.size());
        if (!numbers.ok()) break;
        std::vector<std::uint16_t> handles;
        std::vector<std::size_t> begun;
        bool failed = false;
        for (std::size_t at = 0; at < pending.size() && !failed; ++at) {
            const auto& declaration = incoming[pending[at]];
            const auto number = numbers.value[at];
            writing(number);
            auto handle =
                files.begin_replace(formats::declaration_path(number), dos::Replace::only_new);
            if (!handle.ok() && handle.error == dos::error::access_denied) continue;
            if (!handle.ok() ||
                !write_whole(files, handle.value,
                             renumbered(declaration.file, *declaration.type, number))) {
                // A declaration not written whole is dropped with its temporary.
                if (handle.ok()) (void)files.close(handle.value);
                failed = true;
                break;
            }
            handles.push_back(handle.value);
            begun.push_back(at);
        }
        const auto committed = files.commit_replaces(handles);
        std::vector<std::size_t> still;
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
