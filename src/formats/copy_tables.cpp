#include "formats/copy_tables.hpp"

#include <array>
#include <string>

#include "formats/copy_records.hpp"

namespace gtd::output {

namespace {

// Names that live as long as the program: "D_01" ... for the fields of a table.
std::vector<formats::DbaseField> named(const std::vector<formats::DbaseColumn>& columns,
                                       char letter, std::vector<std::string>& names) {
    if (names.empty())
        for (std::size_t i = 1; i <= columns.size(); ++i)
            names.push_back(std::string(1, letter) + (i < 10 ? "_0" : "_") + std::to_string(i));
    std::vector<formats::DbaseField> fields;
    for (std::size_t i = 0; i < columns.size(); ++i)
        fields.push_back({names[i], columns[i].type, columns[i].length, columns[i].decimals});
    return fields;
}

}  // namespace

std::vector<formats::DbaseField> copy_declaration_table_fields() {
    auto w = copy_declaration_fields(formats::HeaderRecord{});
    w.text({}, kChecksumWidth);
    static std::vector<std::string> names;
    return named(w.columns(), 'D', names);
}

std::vector<formats::DbaseField> copy_goods_table_fields() {
    auto w = copy_goods_fields(formats::HeaderRecord{}, formats::GoodsItemRecord{}, true, {});
    static std::vector<std::string> names;
    return named(w.columns(), 'G', names);
}

std::vector<std::uint8_t> copy_table_file(const std::vector<formats::DbaseField>& fields) {
    // Code page 866 said in the header, so readers of the copy's tables decode its texts.
    return formats::encode_dbase_header(fields, 0, formats::DbaseDate{0, 0, 0},
                                        formats::kDbaseCodePage866);
}

}  // namespace gtd::output
