#include "imports/outside_file.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace gtd::imports {

std::optional<std::string> read_outside_file(const std::filesystem::path& path,
                                             std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        *error = path.string() + ": no such file";
        return std::nullopt;
    }
    if (size > kOutsideFileMax) {
        *error = path.string() + ": larger than " + std::to_string(kOutsideFileMax >> 20) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace gtd::imports
