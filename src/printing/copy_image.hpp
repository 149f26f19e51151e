#pragma once
// The copy image dat\ccmf.inp that the converter turns into the copy file: a 62-byte header
// (mark, declarant, counts, table sizes, where the goods table starts), the declaration table
// at 62 and the goods table at the next multiple of 4000 after it, both dBASE III images whose
// headers come from dat\cb301.dat and dat\cb302.dat.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/dbase_table.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

inline constexpr std::size_t kCopyImageHeader = 62;
inline constexpr std::size_t kCopyTableAlignment = 4000;
inline constexpr std::size_t kDeclarantWidth = 17;  // entry 3 of cnf\dekl.cnf

class CopyImage {
  public:
    // The two table headers as the data files hold them (plain).
    CopyImage(ByteSpan declaration_header, ByteSpan goods_header);
    void add_declaration(ByteSpan record) { append(declarations_, record); }
    void add_goods_item(ByteSpan record) { append(goods_, record); }
    std::uint32_t declarations() const { return declaration_count_; }
    // The whole image; declarant: the 17 characters of entry 3 of cnf\dekl.cnf.
    std::vector<std::uint8_t> bytes(ByteSpan declarant, formats::DbaseDate date) const;

  private:
    struct Table {
        std::vector<std::uint8_t> header, records;
        std::uint32_t count = 0;
    };
    void append(Table& t, ByteSpan record);
    static std::vector<std::uint8_t> image_of(const Table& t, formats::DbaseDate date);
    Table declarations_, goods_;
    std::uint32_t declaration_count_ = 0;
};

}  // namespace gtd::output
