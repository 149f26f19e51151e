#include "docs/docout_files.hpp"

namespace gtd::docs {

std::string on_drive(std::string_view path, char letter) {
    std::string on(path);
    if (!on.empty()) on[0] = letter;
    return on;
}

std::uint16_t commit_export(dos::Files& files, char letter) {
    for (const auto& f : kExportFiles) {
        const auto name = on_drive(f.name, letter);
        files.remove(name);
        if (auto e = files.rename(on_drive(f.work, letter), name)) return e;
    }
    return dos::error::none;
}

void discard_export(dos::Files& files, char letter) {
    for (const auto& f : kExportFiles) files.remove(on_drive(f.work, letter));
}

}  // namespace gtd::docs
