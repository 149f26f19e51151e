#pragma once
// Where in an outside file a fault stands, and how an import names it: "FILE:LINE:COLUMN: why".
#include <cstddef>
#include <string>
#include <string_view>

namespace gtd::imports {

struct InputPlace {
    std::size_t line = 1;    // from 1
    std::size_t column = 1;  // from 1, in characters of the line
};

struct InputFault {
    InputPlace place;
    std::string why;
};

// The line and column of a byte offset of UTF-8 text (continuation bytes take no column).
InputPlace place_of(std::string_view text, std::size_t offset);

std::string describe(std::string_view file, const InputFault& fault);

}  // namespace gtd::imports
