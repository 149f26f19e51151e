#pragma once
// The record editor's search over a dictionary file: the first live record whose data holds a
// text, compared case-blind.
#include <cstdint>
#include <optional>
#include <span>

#include "formats/dictionary_format.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

// The number of the first live record in file order (of as many as the header counts) whose data,
// all fields as one text, holds `text` compared case-blind; nullopt when none does, for an
// empty text, and on a read error.
std::optional<std::uint32_t> find_live_record_holding(dos::Files& files, std::uint16_t handle,
                                                      const DictionaryHeader& header,
                                                      std::span<const std::uint8_t> text);

}  // namespace gtd::formats
