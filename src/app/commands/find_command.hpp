#pragma once
// gtd find --root DIR TEXT
#include <span>
#include <string_view>

namespace gtd {

int run_find_command(std::span<const std::string_view> args);

}  // namespace gtd
