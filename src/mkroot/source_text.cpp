/*
 * Turns UTF-8 sources into the pieces the data compilers work on. read_source fetches the bytes,
 * data_lines and split cut them into trimmed views, and dos_text converts text to code page 866.
 * The views point into the text they were cut from, so the string from read_source must outlive
 * the lines and parts taken from it.
 */
#include "mkroot/source_text.hpp"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/text/cp866.hpp"

namespace gtd::mkroot {

Built<std::string> read_source(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return dos::failure("cannot read " + file.string());
    }
    return {std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

Built<std::vector<std::uint8_t>> dos_text(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size());
    int line = 1;
    // next_utf8 moves i past the character it returns, so the loop has no step of its own.
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = cp866::next_utf8(utf8, i);
        if (c == U'\n') {
            out.push_back('\r');
            out.push_back('\n');
            ++line;
            continue;
        }
        if (c == U'\r') continue;  // a source saved with CR LF gives the same bytes
        auto b = cp866::from_unicode(c);
        if (!b || c == U'\uFFFD') {
            return dos::failure(Diagnostic{"", line, "a character code page 866 lacks"});
        }
        out.push_back(*b);
    }
    return {std::move(out)};
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// from_chars takes a leading minus but no plus and no blank: "-5" gives -5, so callers that need a
// range check it themselves. "12x" stops before the end, and empty or overflowing text sets ec.
std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::uint8_t> hex_byte(std::string_view text) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 2 || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::vector<SourceLine> data_lines(std::string_view source) {
    std::vector<SourceLine> lines;
    int number = 0;
    for (auto line : split(source, '\n')) {
        // Lines left out are counted too, so a refusal names the line as an editor shows it.
        ++number;
        if (!line.empty() && line.front() != '#') lines.push_back({number, line});
    }
    return lines;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        // Empty parts are kept: "a||b" gives "a", "" and "b", and empty text gives one empty part.
        parts.push_back(trim(text.substr(0, at)));
        if (at == std::string_view::npos) return parts;
        text = text.substr(at + 1);
    }
}

}  // namespace gtd::mkroot
