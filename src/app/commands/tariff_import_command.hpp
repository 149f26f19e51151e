#pragma once
// gtd tariff-import --root DIR FILE.csv: the installed tariff replaced by a classifier table's.
#include <span>
#include <string_view>

namespace gtd {

int run_tariff_import_command(std::span<const std::string_view> args);

}  // namespace gtd
