#pragma once
// The records of the electronic copy: one declaration record (1652 bytes, 94 fields and the
// checksum) per declaration and one goods record (957 bytes, 67 fields) per goods item, each
// field taken from a fixed place of the declaration's records and converted as text, number,
// date or blank.
#include <array>
#include <cstdint>

#include "formats/copy_record_writer.hpp"
#include "formats/declaration_record.hpp"

namespace gtd::output {

inline constexpr std::size_t kCopyDeclarationRecord = 1652, kCopyGoodsRecord = 957;
inline constexpr std::size_t kCopyDeclarationFields = 94, kCopyGoodsFields = 67;
inline constexpr std::size_t kChecksumWidth = 10;

// What the goods records take from outside the declaration.
struct CopySettings {
    std::array<std::uint8_t, 3> currency_code{' ', ' ', ' '};  // entry 5 of cnf\system.cnf
    bool net_weight_stands_in = false;  // host setting 6: net weight and unit when no quantity
};

// The declaration record's fields before the checksum.
CopyRecordWriter copy_declaration_fields(const formats::HeaderRecord& h);
// The goods record of an item; the first item carries box 47а's customs-procedures line.
CopyRecordWriter copy_goods_fields(const formats::HeaderRecord& h,
                                   const formats::GoodsItemRecord& g, bool first_item,
                                   const CopySettings& settings);

}  // namespace gtd::output
