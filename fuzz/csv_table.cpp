// Invoice tables as an import finds them: any bytes give a table whose rows are as wide as its
// header, or a fault whose place lies inside the file, never a crash.
#include <cstdint>
#include <string_view>

#include "imports/csv_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = gtd::imports::read_csv_table(bytes);
    if (const auto* table = std::get_if<gtd::imports::CsvTable>(&read)) {
        for (const auto& row : table->rows)
            if (row.size() != table->header.size()) __builtin_trap();
    } else if (std::get<gtd::imports::InputFault>(read).place.line == 0) {
        __builtin_trap();
    }
    return 0;
}
