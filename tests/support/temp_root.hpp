#pragma once
// A fresh installation root in the temporary directory, with the suite's folders, removed with
// everything in it when the object goes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gtd::test {

class TempRoot {
  public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Host path of a root-relative path written DOS style ("dat\graf.dat") or with slashes.
    std::filesystem::path at(std::string_view relative) const;
    // Writes a file (creating its folders) / reads it back; a missing file reads as empty.
    void write(std::string_view relative, std::span<const std::uint8_t> bytes) const;
    void write(std::string_view relative, std::string_view bytes) const;
    std::vector<std::uint8_t> read(std::string_view relative) const;
    bool exists(std::string_view relative) const;
    // The names in a folder, sorted, the DOS layer's lock file left out: what a change left
    // there (the temporary of a replacement not finished shows too).
    std::vector<std::string> names_in(std::string_view folder) const;

  private:
    std::filesystem::path path_;
};

}  // namespace gtd::test
