/*
 * Reads a whole file into memory, testing its kind and size before any byte is read, and gives
 * each refusal as text that starts with the path.
 */
#include "imports/outside_file.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace gtd::imports {

dos::Result<std::string, std::string> read_outside_file(const std::filesystem::path& path) {
    std::error_code ec;
    // This overload reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        return dos::failure(path.string() + ": no such file");
    }
    if (size > kOutsideFileMax) {
        // Shifting right by 20 turns bytes into MiB.
        return dos::failure(path.string() + ": larger than " +
                            std::to_string(kOutsideFileMax >> 20) + " MiB");
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        return dos::failure(path.string() + ": cannot be read");
    }
    return {std::move(bytes)};
}

}  // namespace gtd::imports
