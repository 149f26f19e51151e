#pragma once
// The declaration files of one directory, as the list numbers them: the directory entries in a
// memory block, sorted by name (for five-digit names: by declaration number), entry 1 first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostapi/host.hpp"

namespace gtd::docs {

class DeclarationDirectory {
  public:
    // The .imd files of the directory listed into a memory block and sorted; nullopt when no
    // memory block can be had. Only files named by a declaration number (five digits, 1 to
    // 65535) are declarations: any other name could never be handed back to the caller.
    static std::optional<DeclarationDirectory> scan(Host& host, std::string_view directory);

    std::uint16_t count() const { return static_cast<std::uint16_t>(numbers_.size()); }
    // The declaration number of entry 1..count.
    std::uint16_t number(std::uint16_t entry) const { return numbers_[entry - 1u]; }
    // The directory is read by names alone; an entry's date and time are filled in when the
    // list first needs the entry (a drawn row, the report), once.
    void fetch_stamp(Host& host, std::uint16_t entry);
    // Gives the memory block back (DOS 49h).
    void free(Host& host);

  private:
    std::uint16_t segment_ = 0;
    std::string pattern_;
    std::vector<std::uint16_t> numbers_;
    std::vector<std::uint16_t> block_index_;  // of each entry in the memory block
    std::vector<bool> stamped_;
};

// The declaration number of a directory entry's name ("00041.IMD", zero-padded), or 0.
std::uint16_t number_of_entry_name(ByteSpan name);

}  // namespace gtd::docs
