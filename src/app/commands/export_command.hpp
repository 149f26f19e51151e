#pragma once
// gtd export --root DIR --format csv|json [--output FILE] [NUMBER...]
#include <span>
#include <string_view>

namespace gtd {

int run_export_command(std::span<const std::string_view> args);

}  // namespace gtd
