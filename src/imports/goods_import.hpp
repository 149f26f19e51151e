#pragma once
// An invoice table's rows added to a stored declaration as goods items, then the declaration
// recalculated under its type's rules, checked as F8 checks it, and saved under its lock. The
// blank goods items a new declaration ends with are replaced, not kept. A refused table leaves
// the declaration as it was.
#include <string>
#include <variant>
#include <vector>

#include "imports/csv_table.hpp"
#include "platform/dos/files.hpp"

namespace gtd::imports {

struct GoodsImportOptions {
    bool fee_shares = false;              // host setting 5
    bool class8_without_invoice = false;  // host setting 7
};

struct GoodsImported {
    std::size_t added = 0, items = 0;
    std::vector<std::string> check;  // the check's messages and its closing one, UTF-8
};

// A fault of the table at its place, or a reason without one (the declaration missing,
// damaged, held by another workstation, not written).
using GoodsImportResult = std::variant<GoodsImported, InputFault, std::string>;

GoodsImportResult import_goods(dos::Files& files, std::uint16_t number, const CsvTable& table,
                               const GoodsImportOptions& options);

}  // namespace gtd::imports
