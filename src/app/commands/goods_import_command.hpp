#pragma once
// gtd goods-import --root DIR --declaration N FILE.csv: an invoice table's rows added to a stored
// declaration as goods items.
#include <span>
#include <string_view>

namespace gtd {

int run_goods_import_command(std::span<const std::string_view> args);

}  // namespace gtd
