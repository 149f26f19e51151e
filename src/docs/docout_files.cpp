#include "docs/docout_files.hpp"

namespace gtd::docs {

std::string on_drive(std::string_view path, char letter) {
    std::string on(path);
    if (!on.empty()) on[0] = letter;
    return on;
}

std::uint16_t commit_tables(dos::Files& files, char letter) {
    for (const auto& t : kExportTables) {
        const auto work = on_drive(t.work, letter);
        std::uint16_t error = dos::error::none;
        const auto bytes = files.read_file(work, &error);
        if (!bytes) return error;
        if (auto e = files.replace_file(on_drive(t.name, letter), *bytes)) return e;
        files.remove(work);
    }
    return dos::error::none;
}

void discard_tables(dos::Files& files, char letter) {
    for (const auto& t : kExportTables) files.remove(on_drive(t.work, letter));
}

}  // namespace gtd::docs
