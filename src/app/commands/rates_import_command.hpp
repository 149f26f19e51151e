#pragma once
// gtd rates-import --root DIR FILE [--date DD.MM.YYYY]: the national bank's daily rates (its
// JSON or XML form) stored into dat\chas.dat.
#include <span>
#include <string_view>

namespace gtd {

int run_rates_import_command(std::span<const std::string_view> args);

}  // namespace gtd
