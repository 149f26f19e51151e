/*
 * Turns the UTF-8 texts of the law folder into the stored act files. write_law_texts lists and
 * sorts the .txt names, holds the n-th name against the one act n must have, and passes each text
 * to compile_law_text, which converts it to DOS text and cuts it into lines for the law text
 * format. Acts are written one after another, so a refusal at a later act leaves the earlier files
 * in the root.
 */
#include "mkroot/law_texts_data.hpp"

#include <algorithm>
#include <system_error>

#include "formats/law_text.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSourceFolder = "law";
constexpr std::string_view kLineEnd = "\r\n";

// "law00001.txt" for act 1: the act file's name with the source's extension.
std::string source_name(int act) {
    const std::string path = formats::law_file_path(act);
    // Without a backslash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('\\') + 1);
    return name.substr(0, name.rfind('.')) + ".txt";
}

}  // namespace

Built<std::vector<std::uint8_t>> compile_law_text(std::string_view utf8) {
    auto text = dos_text(utf8);
    if (!text.ok()) return dos::failure(std::move(text.error));
    const std::string_view all(reinterpret_cast<const char*>(text.value.data()), text.value.size());
    std::vector<std::vector<std::uint8_t>> lines;
    int number = 0;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find(kLineEnd, at);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(at, end - at);
        // May pass the end when the last line has no line end; the loop then stops. A closing line
        // end adds no blank line.
        at = end + kLineEnd.size();
        // Comments are counted too, so the number reported is the line's place in the source.
        ++number;
        if (line.starts_with('#')) continue;
        if (line.size() > formats::kLawLineWidth) {
            return dos::failure(Diagnostic{
                "", number,
                "longer than " + std::to_string(formats::kLawLineWidth) + " characters"});
        }
        lines.emplace_back(line.begin(), line.end());
    }
    return {formats::stored_law_text(lines)};
}

Built<> write_law_texts(dos::Files& files, const fs::path& data_dir) {
    const fs::path folder = data_dir / kSourceFolder;
    std::error_code ec;
    if (!fs::exists(folder, ec)) return {};
    std::vector<std::string> sources;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt") sources.push_back(entry.path().filename());
    if (ec) return dos::failure("cannot read " + folder.string() + ": " + ec.message());
    // A directory is listed in no fixed order; with zero-padded numbers, name order is act order.
    std::sort(sources.begin(), sources.end());

    for (int act = 1; act <= static_cast<int>(sources.size()); ++act) {
        const std::string& name = sources[static_cast<std::size_t>(act - 1)];
        // With law00001.txt and law00003.txt, act 2 meets the name law00003.txt and is refused.
        if (act > formats::kLastLawNumber || name != source_name(act))
            return dos::failure((folder / name).string() + ": the acts are " + source_name(1) +
                                ", " + source_name(2) + " … without gaps");
        auto utf8 = read_source(folder / name);
        if (!utf8.ok()) return dos::failure(std::move(utf8.error));
        auto stored = compile_law_text(utf8.value);
        // compile_law_text leaves the file name empty, so the path is put in front here.
        if (!stored.ok()) return dos::failure((folder / name).string() + " " + stored.error.text());
        const std::string path = formats::law_file_path(act);
        if (files.write_file(path, stored.value) != dos::error::none)
            return dos::failure("cannot write " + path);
    }
    return {};
}

}  // namespace gtd::mkroot
