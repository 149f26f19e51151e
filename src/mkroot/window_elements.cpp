/*
 * Compiles the caption source into one block of fixed-size records and writes it to the root. The
 * file is written only after the whole source has compiled, so a refused source leaves an existing
 * file as it was.
 */
#include "mkroot/window_elements.hpp"

#include <algorithm>
#include <bitset>

#include "formats/palette.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"

namespace gtd::mkroot {

namespace {

using shell::kCaptionWidth;
using shell::kElementRecordSize;
using shell::kWindowElements;

}  // namespace

Built<std::vector<std::uint8_t>> compile_window_elements(std::string_view source) {
    // Filling with blanks first pads the captions and the numbers; the copies below add no
    // terminator.
    std::vector<std::uint8_t> records(kWindowElements * kElementRecordSize, ' ');
    std::bitset<kWindowElements> seen;
    auto fail = [&](int line, const std::string& why) {
        return dos::failure(Diagnostic{"eva.dat.txt", line, why});
    };
    for (const SourceLine& line : data_lines(source)) {
        const auto parts = split(line.text, '|');
        if (parts.size() != 2) return fail(line.number, "expected an index and a caption");
        const auto index = hex_byte(parts[0]);
        if (!index || *index >= kWindowElements)
            return fail(line.number, "the index must be 00-2A in hexadecimal");
        if (seen[*index]) return fail(line.number, "index given twice");
        seen[*index] = true;
        const auto caption = dos_text(parts[1]);
        if (!caption.ok()) return fail(line.number, "a character code page 866 lacks");
        // The length is taken after conversion to code page 866, where a character is one byte, so
        // it counts characters.
        if (caption.value.size() > kCaptionWidth)
            return fail(line.number, "caption over 25 characters");
        // The index sets the record's place, so source lines may come in any order. Index 2A (42)
        // starts at byte 42 * 32 = 1344 and gets the number "43" after its caption field.
        const auto record =
            records.begin() + static_cast<std::ptrdiff_t>(*index * kElementRecordSize);
        std::copy(caption.value.begin(), caption.value.end(), record);
        const std::string number = std::to_string(*index + 1);
        std::copy(number.begin(), number.end(), record + kCaptionWidth);
    }
    // No single line is at fault here, so the message names only the source.
    if (!seen.all()) {
        return dos::failure("eva.dat.txt: not every index 00-2A is given");
    }
    return {std::move(records)};
}

Built<> write_window_elements(dos::Files& files, const std::filesystem::path& data_dir) {
    auto source = read_source(data_dir / "colours" / "eva.dat.txt");
    if (!source.ok()) return dos::failure(std::move(source.error));
    auto records = compile_window_elements(source.value);
    if (!records.ok()) return dos::failure(std::move(records.error));
    if (files.write_file("dat\\eva.dat", records.value) != dos::error::none) {
        return dos::failure("cannot write dat\\eva.dat");
    }
    return {};
}

}  // namespace gtd::mkroot
