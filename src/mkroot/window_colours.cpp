/*
 * Turns the text source of the colour table into an array with one attribute byte per window
 * element, refusing a source that is malformed, repeats an index or leaves one out.
 */
#include "mkroot/window_colours.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"

#include <bitset>
#include <cstdio>
#include <sstream>

namespace gtd::mkroot {

namespace {

std::string hex_text(std::size_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02zX", value);
    return text;
}

}  // namespace

Built<WindowColours> compile_window_colours(std::string_view source) {
    WindowColours colours{};
    std::bitset<shell::kWindowElements> seen;
    auto fail = [&](int line, const std::string& why) {
        return dos::failure(Diagnostic{"eva.pal.txt", line, why});
    };
    std::istringstream lines{std::string(source)};
    std::string text;
    for (int line = 1; std::getline(lines, text); ++line) {
        // Without a '#' find gives npos, and substr then takes the whole line.
        std::istringstream words(text.substr(0, text.find('#')));
        std::string index_word, attribute_word, extra;
        // Blank and comment lines are skipped, but the loop still counts them, so reported line
        // numbers match the source.
        if (!(words >> index_word)) continue;
        words >> attribute_word >> extra;
        auto index = hex_byte(index_word);
        auto attribute = hex_byte(attribute_word);
        if (!index || !attribute || !extra.empty())
            return fail(line, "expected an index and an attribute, two hex digits each");
        // This must precede the use of seen, whose operator[] does not check its range.
        if (*index >= shell::kWindowElements)
            return fail(line, "index beyond " + hex_text(shell::kWindowElements - 1));
        if (seen[*index]) return fail(line, "index given twice");
        seen[*index] = true;
        colours[*index] = *attribute;
    }
    for (std::size_t i = 0; i < shell::kWindowElements; ++i)
        if (!seen[i]) return fail(0, "index " + hex_text(i) + " missing");
    return {colours};
}

}  // namespace gtd::mkroot
