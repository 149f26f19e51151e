#pragma once
// The fields of a declaration that the list shows and prints, found by field id through the
// type description file of its layout. Each declaration file is read once (its first 4096
// bytes), when its row is first needed, and only the fields kept; each type description file
// once per layout. Paging through a long list therefore costs one file read per new row.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/type_description.hpp"
#include "hostapi/host.hpp"

namespace gtd::docs {

// The fields the list uses, by what they hold.
enum class ListField : std::uint8_t {
    number,            // 140, "Номер"
    date,              // 141, "Дата"
    sender,            // 5, sender / exporter name
    receiver,          // 10, receiver / importer name
    type_text,         // 2, declaration type as text (report)
    type_direction,    // 176, first part of the declaration type
    type_digit,        // 177, second part
    type_regime,       // 178, third part
    goods_items,       // 15, number of goods items
    delivery_terms,    // 51
    office_name,       // 79
    invoice_currency,  // 56, after "Фактура:"
    invoice_value,     // 60, after "Фактура:"
    exchange_rate,     // 57, after "К у р с"
    trading_country,   // 28
    invoice,           // 63, also the report column "Ф а к т у р а"
    invoice_code,      // 61
    goods_line1,       // goods 3: the goods description of the first goods item, line 1
    goods_line2,       // goods 4
    goods_line3,       // goods 5
    goods_line4,       // goods 6
};
inline constexpr std::size_t kListFieldCount = 21;

struct ListFieldSource {
    std::uint16_t id;
    formats::TypeRecord record;
    std::uint8_t width;  // the most any place shows of it
};

using formats::TypeRecord;
inline constexpr std::array<ListFieldSource, kListFieldCount> kListFieldSources = {{
    {140, TypeRecord::header, 5},    {141, TypeRecord::header, 8},
    {5, TypeRecord::header, 29},     {10, TypeRecord::header, 29},
    {2, TypeRecord::header, 8},      {176, TypeRecord::header, 3},
    {177, TypeRecord::header, 1},    {178, TypeRecord::header, 3},
    {15, TypeRecord::header, 3},     {51, TypeRecord::header, 3},
    {79, TypeRecord::header, 12},    {56, TypeRecord::header, 3},
    {60, TypeRecord::header, 12},    {57, TypeRecord::header, 7},
    {28, TypeRecord::header, 16},    {63, TypeRecord::header, 12},
    {61, TypeRecord::header, 3},     {3, TypeRecord::goods_item, 40},
    {4, TypeRecord::goods_item, 38}, {5, TypeRecord::goods_item, 38},
    {6, TypeRecord::goods_item, 38},
}};

constexpr const ListFieldSource& source_of(ListField f) {
    return kListFieldSources[static_cast<std::size_t>(f)];
}
// Where a field's text lies among a declaration's kept texts.
constexpr std::size_t text_offset(ListField f) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(f); ++i) at += kListFieldSources[i].width;
    return at;
}
inline constexpr std::size_t kListFieldTexts =
    text_offset(ListField::goods_line4) + source_of(ListField::goods_line4).width;
static_assert(static_cast<std::size_t>(ListField::goods_line4) + 1 == kListFieldCount);

// The declaration file's first bytes: the header record and, behind it, the first goods item.
inline constexpr std::size_t kDeclarationStartRead = 4096;

// One declaration's fields, each cut or blank-padded to its width, and which the type
// description lists at all (a field it lacks shows blank and prints nothing).
class DeclarationFields {
  public:
    // From the descrambled first bytes of a declaration file.
    DeclarationFields(ByteSpan file_start, const formats::TypeDescription& type);
    // A declaration file that is too short, cannot be read or has a type without description:
    // its number, and the damage mark where the sender stands.
    static DeclarationFields damaged(std::uint16_t number);
    bool listed(ListField f) const;
    // The field's first `width` characters (at most its source width).
    ByteSpan text(ListField f, std::size_t width) const;

  private:
    DeclarationFields() = default;
    void put(ListField f, ByteSpan value);
    std::array<std::uint8_t, kListFieldTexts> texts_{};
    std::uint32_t listed_ = 0;
};

// The fields of every entry of the list, read when first asked for.
class DeclarationFieldCache {
  public:
    DeclarationFieldCache(dos::Files& files, std::string_view directory, std::size_t entries);
    // Entry (0-based index into the directory) of declaration `number`; nullptr only for an
    // entry outside the list. A damaged declaration gets DeclarationFields::damaged, so one
    // bad file never ends the list.
    const DeclarationFields* fields(std::size_t entry, std::uint16_t number);
    // Forgets everything read: after another program ran, the files may have changed.
    void forget();

  private:
    const formats::TypeDescription* type_description(std::uint8_t type_number);

    dos::Files& files_;
    std::string_view directory_;
    std::vector<std::unique_ptr<DeclarationFields>> entries_;
    std::array<std::optional<formats::TypeDescription>, 256> types_;
    // Types whose description was asked for once: a missing one is not looked for again on
    // every row until forget().
    std::bitset<256> types_asked_;
};

}  // namespace gtd::docs
