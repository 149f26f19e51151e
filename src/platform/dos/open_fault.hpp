#pragma once
// The failure tests' way to make one file of the root refuse to open, as a file on a failing
// disk or a network share does (EIO, ESTALE, EACCES): when GTD_OPEN_FAULT names a DOS path,
// every open (3Dh) of that file fails with access denied while creating it still works.
// Unset, it costs one emptiness test per open.
#include <filesystem>
#include <string>
#include <string_view>

namespace gtd::dos {

inline constexpr const char* kOpenFaultVariable = "GTD_OPEN_FAULT";

class OpenFault {
  public:
    // Reads the variable once.
    OpenFault();
    // Also a test hook: the DOS path whose opens fail (empty: none).
    void set(std::string_view dos_path);
    // Whether an open of the entry (relative to its drive directory) fails.
    bool hits(const std::filesystem::path& relative) const;

  private:
    std::string relative_;  // lower case, / between the components
};

}  // namespace gtd::dos
