#pragma once
// What the caller of the declaration list hands over (the list request, read here with the
// title it points to) and what it gets back (the selection list of declaration numbers).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/list_request.hpp"
#include "hostapi/host.hpp"

namespace gtd::docs {

struct ListRequest {
    bool several = false;
    std::vector<std::uint8_t> title;  // without its zero; empty when the request has none
    std::string_view directory;       // "doc" or "arc"
};

// The request block from the exchange buffer, the title through its far pointer. Only the two
// declaration directories are listed: any other name (also the all-zero request of a start
// from the main menu) lists doc.
ListRequest read_list_request(Host& host);

// "doc\*.imd"; "doc\00041.imd" for declaration 41.
std::string list_pattern(std::string_view directory);
std::string listed_declaration_path(std::string_view directory, std::uint16_t number);

class SelectionList {
  public:
    static constexpr std::size_t kSlots = formats::kSelectionSlots;
    static constexpr std::size_t kBytes = formats::kSelectionListBytes;

    bool contains(std::uint16_t number) const;
    bool empty() const;
    // A marked number's slot becomes 0, an unmarked one goes into the first empty slot; false
    // when the list is full and the number could not be marked.
    bool toggle(std::uint16_t number);
    // Into the first empty slot (the list is not full when this is called on an empty list).
    void put_first(std::uint16_t number);
    void clear() { slots_.fill(0); }
    std::array<std::uint8_t, kBytes> bytes() const;

  private:
    std::array<std::uint16_t, kSlots> slots_{};
};

// The whole list into the exchange buffer (exchange function 4).
void hand_back(Host& host, const SelectionList& selection);

}  // namespace gtd::docs
