#pragma once
// The closing word of work that ends without one of its own (a copy, an export, an import, an
// archive transfer): what was done, counted, and on further lines the files written or the
// numbers given, in one message box.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "hostapi/host.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::common {

inline constexpr auto kDeclarationsWritten = "Записано деклараций: "_cp;

// One message line: its words and, when given, text after them.
struct DoneLine {
    ByteSpan words;
    std::string_view after = {};
};

// The lines, each with a blank at either end, one below the other (host function 27h).
void say_done(Host& host, std::initializer_list<DoneLine> lines);

// A count as the text after its words.
std::string count_text(std::size_t count);
// A declaration file number as five digits; two numbers as "first - last".
std::string number_text(std::uint16_t number);
std::string numbers_text(std::uint16_t first, std::uint16_t last);

}  // namespace gtd::common
