#pragma once
// The chooser of stored payment orders or invoices: the files of one extension in doc, by
// name, in a centred window of at most 12 lines under a column header; each line is read
// from its file when it is drawn. Up, Down, PgUp, PgDn move, Enter chooses, Esc or F10 end
// without a choice, F1 shows the help topic.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "hostapi/host.hpp"

namespace gtd::output {

struct StoredDocuments {
    std::string_view extension;  // "imp", "imn"
    ByteSpan empty_message;      // shown when there is none
    ByteSpan title;              // in the top frame; may be empty
    ByteSpan header;             // the column header
    std::size_t line_width = 0;  // of the longest line; the window fits it and the header
    std::span<const std::uint8_t, 12> help_topic;
    // The line shown for a document number (cut or padded to the header's width).
    std::function<std::vector<std::uint8_t>(std::uint16_t number)> line;
};

// The numbers of the stored documents of that extension, in name order.
std::vector<std::uint16_t> stored_numbers(Host& host, std::string_view extension);

// The number chosen; nullopt when the operator ended without a choice or there is none (the
// empty message was then shown).
std::optional<std::uint16_t> choose_stored_document(Host& host, const StoredDocuments& documents);

}  // namespace gtd::output
