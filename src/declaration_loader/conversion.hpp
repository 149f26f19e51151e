#pragma once
// The conversion of one kind of record from the layout it was stored under to the layout a
// program wants: for every field of the wanted layout, the field with the same id in the stored
// layout, matched once and then applied to every record of that kind.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/type_description.hpp"

namespace gtd::docs {

class FieldConversion {
  public:
    FieldConversion(const formats::TypeDescription& stored, const formats::TypeDescription& wanted,
                    formats::TypeRecord record);

    // Copies every matched field, as many bytes as the shorter of the two is long; the rest of
    // the wanted record is left as the caller prepared it (blanks).
    void copy_fields(std::span<const std::uint8_t> stored_record,
                     std::span<std::uint8_t> wanted_record) const;

  private:
    struct Copy {
        formats::TypeField from, to;
    };
    std::vector<Copy> copies_;
};

}  // namespace gtd::docs
