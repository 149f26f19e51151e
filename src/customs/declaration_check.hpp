#pragma once
// The declaration check: which boxes the declaration's class requires and finds empty, goods
// item by goods item, and whether the goods items add up to the contract value and box 6.
// Plain over the records; what it reports goes to a report the caller shows.
#include <cstdint>
#include <optional>
#include <span>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "hostapi/host.hpp"

namespace gtd::editor {

// Where the check writes, line by line.
class CheckReport {
  public:
    virtual ~CheckReport() = default;
    // An error message (" Отсутствует информация в графе 12"), without the line end.
    virtual void error(ByteSpan text) = 0;
    // A new line before the goods boxes of each item and before the last header boxes.
    virtual void new_line() = 0;
    // After each goods item; false ends the check at once (Esc).
    virtual bool next_item() = 0;
    // The closing message with the count of errors.
    virtual void closing(ByteSpan text) = 0;
};

inline constexpr std::size_t kCheckedBoxes = 37;

// The requirement row of a class (1-11): a non-blank character marks a required box (the
// last digit of its number); nullopt for any other class, which requires no box.
std::optional<std::span<const std::uint8_t, kCheckedBoxes>> required_boxes(std::uint8_t type_class);

// The check, by the class in header byte 0. The number of errors reported; nullopt when the
// report ended it after an item.
std::optional<unsigned> check_declaration(const formats::HeaderRecord& header,
                                          std::span<const formats::GoodsItemRecord> items,
                                          CheckReport& report);

}  // namespace gtd::editor
