/*
 * Converts a record's text number or dd/mm/yy date into the fixed-width text of an "N" or "D"
 * column, writing into the span the caller owns. Both converters blank the whole span first, so an
 * early return leaves a blank value. Neither reports an error; the bytes written are the only
 * result.
 */
#include "formats/dbase_values.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>

namespace gtd::formats {

namespace {

constexpr std::uint8_t kBlank = ' ';
// The first two-digit year of the 20th century: the suite's dates begin in the 1980s.
constexpr std::uint8_t kFirstYearOf1900s = '8';

using text::is_digit;

// Characters missing from a short source read as blanks, so nothing is read past its end.
std::uint8_t char_at(std::span<const std::uint8_t> s, std::size_t i) {
    return i < s.size() ? s[i] : kBlank;
}

}  // namespace

void dbase_number_value(std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                        int decimals) {
    std::fill(out.begin(), out.end(), kBlank);
    const int width = static_cast<int>(out.size());
    decimals = std::clamp(decimals, 0, width);
    // The point takes a place of its own: width 8 with 2 decimals leaves 5 integer places, and
    // "12.5" becomes three blanks, "12.5" and one blank.
    const int integer = decimals > 0 ? width - decimals - 1 : width;
    // Without an integer place the value stays blank; this also keeps out[integer - 1] in range
    // for an empty span.
    if (integer <= 0) return;
    out[integer - 1] = '0';
    if (decimals > 0) {
        out[integer] = '.';
        out[integer + 1] = '0';
    }
    std::size_t at = 0;
    while (at < source.size() && source[at] == kBlank) ++at;
    const bool negative = at < source.size() && source[at] == '-';
    if (negative) ++at;
    std::size_t run = 0;
    while (at + run < source.size() && is_digit(source[at + run])) ++run;
    // The digits from the left of the run, at most as many as the integer part holds.
    const int taken = std::min(static_cast<int>(run), integer);
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(at), taken,
                out.begin() + (integer - taken));
    if (decimals > 0) {
        // The search starts at the front of the source, so ".5" works too: the integer place keeps
        // its preset 0 and the result reads 0.5.
        auto point = std::find(source.begin(), source.end(), std::uint8_t{'.'});
        for (int k = 0;
             k < decimals && point != source.end() && ++point != source.end() && is_digit(*point);
             ++k)
            out[integer + 1 + k] = *point;
    }
    // Leading zeros go only while nothing but zeros stands before them.
    for (int i = 0; i < integer - 1 && out[i] == '0'; ++i) out[i] = kBlank;
    if (!negative) return;
    // The last integer place holds a digit by now, so the search cannot run to the end.
    const auto first =
        std::find_if(out.begin(), out.end(), [](std::uint8_t c) { return c != kBlank; });
    // In five places "-123" still has a blank for its sign, while "-12345" has none and becomes
    // "*****".
    if (first == out.begin()) {
        std::fill(out.begin(), out.end(), std::uint8_t{'*'});
        return;
    }
    *(first - 1) = '-';
}

void dbase_date_value(std::span<const std::uint8_t> source, std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), kBlank);
    if (char_at(source, 0) == kBlank) return;
    const std::uint8_t decade = char_at(source, 6);
    // Any other character, a blank included, selects 20: "15/03/97" gives 19970315 and "15/03/04"
    // gives 20040315.
    const bool nineteen = decade >= kFirstYearOf1900s && decade <= '9';
    const std::uint8_t date[] = {nineteen ? std::uint8_t{'1'} : std::uint8_t{'2'},
                                 nineteen ? std::uint8_t{'9'} : std::uint8_t{'0'},
                                 decade,
                                 char_at(source, 7),
                                 char_at(source, 3),
                                 char_at(source, 4),
                                 char_at(source, 0),
                                 char_at(source, 1)};
    // A span under 8 bytes gets a cut-off date, a longer one keeps its trailing blanks.
    std::copy_n(date, std::min(out.size(), std::size(date)), out.begin());
}

}  // namespace gtd::formats
