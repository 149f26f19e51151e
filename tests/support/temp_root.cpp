/*
 * Makes a throwaway directory with mkdtemp, lays out the suite's folders in it and deletes the
 * whole tree in the destructor. The file methods all resolve their names through at(), so tests
 * can use the DOS-style paths the programs use.
 */
#include "support/temp_root.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/dos/file_lock.hpp"

namespace gtd::test {

namespace {
constexpr std::string_view kFolders[] = {"dat", "cnf", "doc", "arc", "tmp", "host"};
}

TempRoot::TempRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gtd-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();  // no temporary directory: no test
    // mkdtemp has overwritten the X's in place, so pattern now holds the real directory name.
    path_ = pattern;
    for (auto folder : kFolders) std::filesystem::create_directories(path_ / folder);
}

TempRoot::~TempRoot() {
    // With an error code remove_all reports failure instead of throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempRoot::at(std::string_view relative) const {
    std::string s(relative);
    for (char& c : s)
        if (c == '\\') c = '/';
    // The name must not begin with a slash or backslash: the path operator would then drop the
    // root and give an absolute path.
    return path_ / s;
}

void TempRoot::write(std::string_view relative, std::span<const std::uint8_t> bytes) const {
    auto file = at(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void TempRoot::write(std::string_view relative, std::string_view bytes) const {
    write(relative, std::span<const std::uint8_t>(
                        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> TempRoot::read(std::string_view relative) const {
    std::ifstream in(at(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempRoot::exists(std::string_view relative) const {
    return std::filesystem::exists(at(relative));
}

std::vector<std::string> TempRoot::names_in(std::string_view folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(at(folder)))
        if (entry.path().filename() != dos::kLockFileName)
            names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace gtd::test
