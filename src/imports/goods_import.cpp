/*
 * Adds a table's rows to a stored declaration: lock, read, verify, convert the rows, renumber,
 * recalculate, check, seal and store. The changes are made to the records in memory and go to the
 * file through store_declaration near the end, so a refusal before it returns without storing
 * them. The check's messages are handed to the caller and do not prevent the save.
 */
#include "imports/goods_import.hpp"

#include "customs/declaration_check.hpp"
#include "customs/payment_type_rules.hpp"
#include "formats/declaration_file.hpp"
#include "imports/goods_columns.hpp"
#include "imports/goods_rows.hpp"
#include "platform/text/cp866.hpp"
#include "programs/declar/goods_items.hpp"

namespace gtd::imports {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

std::span<const std::uint8_t> bytes_of(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// An item as box 5 makes it: blank but for its number (and the seal of the last save).
bool untouched(const formats::GoodsItemRecord& item) {
    formats::GoodsItemRecord blank = item;
    formats::GoodsItemRecord fresh;
    formats::blank_record(fresh);
    // The number and the CRC differ from item to item, so they are copied into the fresh record
    // and cannot count as a difference.
    for (auto kept : {kGoodsItem.box32_item_number, kGoodsItem.crc})
        std::copy_n(item.begin() + kept.offset, kept.width, fresh.begin() + kept.offset);
    return blank == fresh;
}

void put_item_number(formats::GoodsItemRecord& item, std::size_t k) {
    std::string number = std::to_string(k);
    // Pads on the left: in a field of width 3, item 7 becomes two blanks and a 7. The number must
    // not be longer than the field, or the unsigned subtraction would wrap.
    number.insert(0, kGoodsItem.box32_item_number.width - number.size(), ' ');
    formats::put_field(item, kGoodsItem.box32_item_number, bytes_of(number));
}

// The check's report, a line for each message.
class CollectedReport : public editor::CheckReport {
  public:
    std::vector<std::string> lines;
    void error(ByteSpan text) override { lines.push_back(cp866::decode(text)); }
    void new_line() override {}
    bool next_item() override { return true; }
    void closing(ByteSpan text) override { lines.push_back(cp866::decode(text)); }
};

}  // namespace

GoodsImportResult import_goods(dos::Files& files, std::uint16_t number, const CsvTable& table,
                               const GoodsImportOptions& options) {
    const std::string path = formats::declaration_path(number);
    // Kept in a local until the function returns, so reading, changing and storing all fall within
    // its life.
    auto lock = files.lock(path, dos::LockWait::no);
    if (lock.error == dos::error::lock_violation) return path + " is open on another workstation";
    auto read = formats::read_declaration(files, number);
    if (!read.ok()) return path + ": no such declaration, or it cannot be read";
    formats::Declaration& declaration = read.value;
    // Must come before any change, because the sealing further down would give damaged records a
    // matching CRC.
    if (!formats::records_sealed(declaration.header, declaration.items))
        return path + ": damaged (its CRC-32 does not match)";
    const auto columns = goods_columns(table.header);
    if (const auto* fault = std::get_if<InputFault>(&columns)) return *fault;

    auto& header = declaration.header;
    auto& items = declaration.items;
    const auto rules = editor::stored_type_rules(files, header, options.fee_shares,
                                                 options.class8_without_invoice);
    while (!items.empty() && untouched(items.back())) items.pop_back();
    // Only blank items at the end are gone by now; one between filled items stays. With one filled
    // item, two blank ones and three rows, kept is 1 and the result has 4 items, 3 of them added.
    const std::size_t kept = items.size();
    if (kept + table.rows.size() > formats::kMaxGoodsItems) {
        // The index of the first row without room: with space for two more items it is 2, the
        // third row.
        const std::size_t first_over = formats::kMaxGoodsItems - kept;
        return InputFault{table.rows[first_over].front().place,
                          "goods item " + std::to_string(formats::kMaxGoodsItems + 1) +
                              ": a declaration holds at most " +
                              std::to_string(formats::kMaxGoodsItems)};
    }
    auto added =
        goods_items_of(files, table, std::get<GoodsColumnPlaces>(columns), header, rules.flags);
    if (const auto* fault = std::get_if<InputFault>(&added)) return *fault;
    for (auto& item : std::get<std::vector<formats::GoodsItemRecord>>(added)) items.push_back(item);
    // A table without rows passes when the declaration has items of its own, which is then
    // recalculated and saved with none added.
    if (items.empty()) return InputFault{table.header.front().place, "the table has no rows"};

    for (std::size_t k = 0; k < items.size(); ++k) put_item_number(items[k], k + 1);
    const std::string count = std::to_string(items.size());
    formats::put_field(header, kHeader.box5_items, bytes_of(count));
    if (rules.marks.computed(kHeader.box3_sheets))
        formats::put_field(header, kHeader.box3_sheets,
                           editor::sheets_for(static_cast<std::uint16_t>(items.size())));
    editor::recalculate_payments(rules, {header, items, 0});

    CollectedReport report;
    editor::check_declaration(header, items, report);
    // Sealing must follow the last change to the records, or records_sealed would refuse the
    // declaration when it is next read.
    formats::seal_records(header, items);
    if (const auto status = formats::store_declaration(files, number, header, items);
        status != dos::error::none)
        return path + " cannot be written (DOS error " + std::to_string(dos::code_of(status)) + ")";
    GoodsImported done;
    done.added = items.size() - kept;
    done.items = items.size();
    done.check = std::move(report.lines);
    return done;
}

}  // namespace gtd::imports
