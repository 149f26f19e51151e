#pragma once
// The declarations of one import stored as new declarations of this computer, all committed
// together: numbers taken from the counter in one change, each written under its number
// (an existing file is never replaced), the files flushed as one group and named.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "formats/type_description.hpp"
#include "platform/dos/files.hpp"

namespace gtd::docs {

struct IncomingDeclaration {
    std::span<const std::uint8_t> file;  // as the transfer file carries it
    const formats::TypeDescription* type = nullptr;
};

// The number each declaration was stored under, in order; nullopt for one that was not (the
// counter could not be advanced, a write failed, or every number tried was taken meanwhile).
// writing(number) is called as each file is begun (the progress text).
std::vector<std::optional<std::uint16_t>> store_incoming(
    dos::Files& files, std::span<const IncomingDeclaration> incoming,
    const std::function<void(std::uint16_t)>& writing);

}  // namespace gtd::docs
