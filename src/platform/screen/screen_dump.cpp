/*
 * Writes the video buffer as text, row by row, as characters or as attributes, and closes both
 * forms with the same end line.
 */
#include "platform/screen/screen_dump.hpp"

#include "platform/text/cp866.hpp"

namespace gtd::screen {

std::string screen_dump(const VideoBuffer& video) {
    std::string out;
    for (int row = 0; row < kRows; ++row) {
        std::string line;
        for (int column = 0; column < kColumns; ++column)
            cp866::append_utf8(line, cp866::to_glyph(video.at(column, row).ch));
        // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole line is erased
        // and only its newline remains.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    }
    out += kDumpEnd;
    return out;
}

std::string attribute_dump(const VideoBuffer& video) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Two digits per cell and a newline per row: 25 * 161 + 5 = 4030 bytes.
    out.reserve(std::size_t(kRows) * (kColumns * 2 + 1) + kDumpEnd.size());
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            std::uint8_t attr = video.at(column, row).attr;
            out += kHex[attr >> 4];
            out += kHex[attr & 0x0F];
        }
        out += '\n';
    }
    out += kDumpEnd;
    return out;
}

}  // namespace gtd::screen
