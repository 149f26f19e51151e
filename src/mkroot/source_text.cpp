#include "mkroot/source_text.hpp"

#include <fstream>
#include <iterator>

#include "platform/screen/cp866.hpp"

namespace gtd::mkroot {

std::optional<std::string> read_source(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::vector<std::uint8_t>> dos_text(std::string_view utf8, std::string* error) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size());
    int line = 1;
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
            if (error)
                *error = "line " + std::to_string(line) + ": a character code page 866 lacks";
            return std::nullopt;
        }
        out.push_back(*b);
    }
    return out;
}

}  // namespace gtd::mkroot
