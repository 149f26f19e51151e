/*
 * Swaps a path's drive letter; an empty path stays empty.
 */
#include "docs/docout_files.hpp"

namespace gtd::docs {

std::string on_drive(std::string_view path, char letter) {
    std::string on(path);
    if (!on.empty()) on[0] = letter;
    return on;
}

}  // namespace gtd::docs
