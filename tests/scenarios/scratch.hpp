#pragma once
// A scratch folder in the temporary directory, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gtd::test {

class Scratch {
  public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gtd-scenario-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();  // no temporary directory: no test
        path_ = pattern;
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace gtd::test
