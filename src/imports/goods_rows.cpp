/*
 * Turns each table row into a goods item record, or names the first cell that cannot be taken.
 * goods_items_of makes one RowReader for the whole table, so the rate base and the dictionaries
 * are set up once; its read() then fills a blank record box by box: code and rates, description,
 * dictionary codes, numbers. Each step returns a fault or nullopt, and a single fault drops all
 * the records. suite_text and typed_number convert the text and the figures.
 */
#include "imports/goods_rows.hpp"

#include <algorithm>
#include <map>

#include "customs/payment_arithmetic.hpp"
#include "customs/rate_slots.hpp"
#include "formats/copy_lists.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/goods_code.hpp"
#include "formats/rate_base.hpp"
#include "formats/selection_block.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/digits.hpp"
#include "programs/declar/code_selection.hpp"
#include "programs/declar/lookup.hpp"
#include "tariff_tree/word_fill.hpp"

namespace gtd::imports {

namespace {

using formats::kGoodsItem;
namespace sel = formats::selection;

constexpr std::size_t kDescriptionLines = 7, kDescriptionWidth = 40;
constexpr std::size_t kWeightDecimals = 3, kValueDecimals = 2, kQuantityDecimals = 3;

std::span<const std::uint8_t> bytes_of(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A box filled from a dictionary by its typed code, as the form looks a typed key up.
struct CodedBox {
    GoodsColumn column;
    formats::GoodsField field;
    std::string_view dictionary;
    formats::CopyList list;
    std::string_view when_not_given;  // typed when the table leaves the box out or blank
};
// RowReader pairs this array with its dictionaries_ by index, so both must keep the same order.
constexpr std::array<CodedBox, 3> kCodedBoxes{{
    {GoodsColumn::country, kGoodsItem.box34_country_code, kCountryDictionaryPath,
     formats::CopyList::box34_country, ""},
    {GoodsColumn::preference, kGoodsItem.box36_preference, "dat\\free.dat",
     formats::CopyList::box36_preference, "00"},
    {GoodsColumn::vat_preference, kGoodsItem.box36_vat_preference, "dat\\ndsfree.dat",
     formats::CopyList::box36_vat_preference, "00"},
}};

// The live records of a box's dictionary, read once for the whole table.
class CodedDictionary {
  public:
    CodedDictionary(dos::Files& files, const CodedBox& box, std::uint8_t type_class)
        : entries_(editor::copy_entries(box.list, type_class)) {
        // A dictionary that cannot be opened is no fault here: records_ stays empty, copy() then
        // returns false, and the first code looked up is refused as not being in it.
        auto dictionary = formats::DictionaryFile::open(files, box.dictionary, dos::OpenMode::read);
        if (!dictionary.ok()) return;
        header_ = dictionary.value.header();
        records_ = dictionary.value.live_records();
    }

    // The first record whose key is the code copied into the item; false when none has it.
    bool copy(std::span<const std::uint8_t> code, formats::HeaderRecord& header,
              formats::GoodsItemRecord& item) const {
        if (!records_ || entries_.empty()) return false;
        // The first copy entry names the key field and counts fields from 1, hence the range test
        // and the - 1 below.
        const std::size_t key = entries_.front().field;
        if (key < 1 || key > header_->fields.size()) return false;
        const std::size_t at = header_->fields[key - 1].offset;
        for (const auto& r : *records_) {
            if (at + code.size() > r.bytes.size()) continue;
            if (!std::equal(code.begin(), code.end(),
                            r.bytes.begin() + static_cast<std::ptrdiff_t>(at)))
                continue;
            editor::copy_record(*header_, r.bytes, entries_, header, item);
            return true;
        }
        return false;
    }

  private:
    std::span<const editor::CopyEntry> entries_;
    std::optional<formats::DictionaryHeader> header_;
    std::optional<std::vector<formats::DictionaryRecord>> records_;
};

// Keeps references to the columns and the header, which must outlive it, and works on one row at a
// time.
class RowReader {
  public:
    RowReader(dos::Files& files, const GoodsColumnPlaces& columns,
              const formats::HeaderRecord& header, const editor::PaymentFlags& flags)
        : columns_(columns), header_(header), flags_(flags), rates_(files) {
        for (const auto& box : kCodedBoxes)
            dictionaries_.emplace_back(files, box, header[formats::kHeader.type_class.offset]);
    }

    std::optional<InputFault> read(const std::vector<CsvField>& row,
                                   formats::GoodsItemRecord& item) {
        // The steps below leave a box alone when its cell is blank or its column absent, so the
        // record must start out blank.
        formats::blank_record(item);
        // cell() reads through this pointer, so it is set before the first step. It is good only
        // as long as the caller's row.
        row_ = &row;
        if (auto fault = code(item)) return fault;
        if (auto fault = description(item)) return fault;
        for (std::size_t k = 0; k < kCodedBoxes.size(); ++k)
            if (auto fault = coded(kCodedBoxes[k], dictionaries_[k], item)) return fault;
        if (auto fault = number(GoodsColumn::packages, kGoodsItem.box31_packages, 0, item))
            return fault;
        for (auto [column, field] :
             {std::pair{GoodsColumn::gross_weight, kGoodsItem.box35_gross_weight},
              std::pair{GoodsColumn::net_weight, kGoodsItem.box38_net_weight}}) {
            if (auto fault = number(column, field, kWeightDecimals, item)) return fault;
            editor::payments::pad_weight_decimals(formats::field_bytes(item, field));
        }
        if (auto fault =
                number(GoodsColumn::value, kGoodsItem.box42_invoice_value, kValueDecimals, item))
            return fault;
        if (auto fault =
                number(GoodsColumn::quantity, kGoodsItem.box31_quantity, kQuantityDecimals, item))
            return fault;
        return number(GoodsColumn::ecu_quantity, kGoodsItem.ecu_quantity, kQuantityDecimals, item);
    }

  private:
    const CsvField* cell(GoodsColumn column) const {
        // The index lies within the row because read_csv_table refuses a row of another width than
        // the header.
        const auto& at = columns_[static_cast<std::size_t>(column)];
        return at ? &(*row_)[*at] : nullptr;
    }

    // Box 33 as code selection leaves it: the display form in both code fields, the rates.
    std::optional<InputFault> code(formats::GoodsItemRecord& item) {
        // Dereferenced without a test, as goods_columns() refuses a header that has no code
        // column.
        const CsvField& field = *cell(GoodsColumn::code);
        std::string digits;
        // Dots and blanks are dropped, so `8471.30.000` is looked up as 847130000.
        for (char c : field.text)
            if (c != '.' && c != ' ') digits += c;
        if (digits.size() != formats::kCodeDigits || !text::all_digits(digits))
            return InputFault{field.place, "\"" + field.text + "\" is no goods code of 9 digits"};
        if (rates_.find_code(bytes_of(digits)) == formats::kNotFoundRecord)
            return InputFault{field.place, "goods code " + field.text + " is not in the rate base"};
        sel::Block block;
        block.fill(formats::kBlank);
        // The request fields and the type class have to be in the block before fill_rate_slots
        // gets it; take_rate_slots then carries the outcome into the item.
        block[sel::kDutyRequest.offset] = flags_.duty;
        block[sel::kExciseRequest.offset] = flags_.excise;
        block[sel::kTypeClass.offset] = header_[formats::kHeader.type_class.offset];
        // The callback is asked to choose among rate variants and answers 1 every time, so no user
        // is needed during an import.
        tariff::fill_rate_slots(rates_, block, bytes_of(digits),
                                [](const tariff::RateVariants&, bool) { return 1; });
        tariff::take_rate_slots(item, block);
        const auto shown = formats::display_code(bytes_of(digits));
        formats::put_field(item, kGoodsItem.box33_code, shown);
        formats::put_field(item, kGoodsItem.box33_code_loaded, shown);
        return std::nullopt;
    }

    std::optional<InputFault> description(formats::GoodsItemRecord& item) const {
        const CsvField* field = cell(GoodsColumn::description);
        if (!field) return std::nullopt;
        const auto text = suite_text(field->text);
        if (!text)
            return InputFault{field->place, "a character code page 866 lacks in the description"};
        std::vector<std::uint8_t> flat = *text;
        // A quoted cell may hold line ends; they and the other control characters become blanks,
        // so the text can be wrapped anew.
        std::replace_if(
            flat.begin(), flat.end(), [](std::uint8_t c) { return c < ' '; }, ' ');
        const auto lines = tariff::fill_words({flat}, kDescriptionWidth);
        // Text that needs more lines is refused rather than cut off.
        if (lines.size() > kDescriptionLines)
            return InputFault{field->place, "the description is longer than box 31's " +
                                                std::to_string(kDescriptionLines) + " lines of " +
                                                std::to_string(kDescriptionWidth)};
        auto box = formats::field_bytes(item, kGoodsItem.box31_description);
        // Line k starts at k * 40, the third one at 80. After a shorter line the blanks set by
        // blank_record remain.
        for (std::size_t k = 0; k < lines.size(); ++k)
            std::copy_n(lines[k].begin(), std::min(lines[k].size(), kDescriptionWidth),
                        box.begin() + static_cast<std::ptrdiff_t>(k * kDescriptionWidth));
        return std::nullopt;
    }

    std::optional<InputFault> coded(const CodedBox& box, const CodedDictionary& dictionary,
                                    formats::GoodsItemRecord& item) const {
        const CsvField* field = cell(box.column);
        // An absent column and a blank cell both lead to the default, `00` for the two
        // preferences. The country's default is empty, so its box then stays blank.
        std::string code = field ? trimmed(field->text) : std::string();
        if (code.empty()) code = box.when_not_given;
        if (code.empty()) return std::nullopt;
        // Without a column of its own, the fault is put at the row's goods code.
        const InputPlace place = field ? field->place : cell(GoodsColumn::code)->place;
        const std::string given = field ? field->text : code;
        // The exact width matters because CodedDictionary::copy compares only as many bytes as the
        // code has: a shorter code could match the start of a longer key.
        if (code.size() != box.field.width || !text::all_digits(code))
            return InputFault{place, "\"" + given + "\" is no code of " +
                                         std::to_string(box.field.width) + " digits"};
        // copy() takes a writable header, so it gets a scratch one; whatever is written there is
        // dropped and the declaration's own header stays as it is.
        formats::HeaderRecord header = header_;
        if (!dictionary.copy(bytes_of(code), header, item))
            return InputFault{place, "code " + code + " is not in " + std::string(box.dictionary)};
        return std::nullopt;
    }

    std::optional<InputFault> number(GoodsColumn column, formats::GoodsField target,
                                     std::size_t decimals, formats::GoodsItemRecord& item) const {
        const CsvField* field = cell(column);
        // A blank cell means not given and leaves the field blank, not zero.
        if (!field || trimmed(field->text).empty()) return std::nullopt;
        const auto typed = typed_number(trimmed(field->text), target.width, decimals);
        if (!typed)
            return InputFault{field->place,
                              "\"" + field->text + "\" is no number of at most " +
                                  std::to_string(target.width) + " characters" +
                                  (decimals ? " and " + std::to_string(decimals) + " decimals"
                                            : std::string(", without decimals"))};
        formats::put_field(item, target, bytes_of(*typed));
        return std::nullopt;
    }

    const GoodsColumnPlaces& columns_;
    const formats::HeaderRecord& header_;
    editor::PaymentFlags flags_;
    formats::RateBase rates_;
    std::vector<CodedDictionary> dictionaries_;
    const std::vector<CsvField>* row_ = nullptr;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> suite_text(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = cp866::next_utf8(utf8, i);
        // Code page 866 has no і, so without this swap ordinary Ukrainian text would be refused
        // below.
        if (c == U'і') c = U'i';
        if (c == U'І') c = U'I';
        const auto byte = cp866::from_unicode(c);
        // One such character refuses the whole text, so nothing is lost from it unnoticed.
        if (!byte) return std::nullopt;
        out.push_back(*byte);
    }
    return out;
}

std::optional<std::string> typed_number(std::string_view text, std::size_t width,
                                        std::size_t decimals) {
    std::string number(text);
    // A comma is taken as the decimal point, never as a thousands mark: `1,234.5` turns into
    // `1.234.5`, whose fraction `234.5` is not all digits, and is refused.
    std::replace(number.begin(), number.end(), ',', '.');
    const auto point = number.find('.');
    const std::string whole = number.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
    // The width counts the point too, so `1234.5` needs six characters. A sign is no digit, so a
    // negative number is refused.
    if (!text::all_digits(whole) || number.size() > width) return std::nullopt;
    // Extra decimals are refused, not rounded: with three allowed, `12.3456` gives nullopt. With
    // none allowed, the point alone is enough to refuse.
    if (point != std::string::npos &&
        (decimals == 0 || !text::all_digits(fraction) || fraction.size() > decimals))
        return std::nullopt;
    return number;
}

std::variant<std::vector<formats::GoodsItemRecord>, InputFault> goods_items_of(
    dos::Files& files, const CsvTable& table, const GoodsColumnPlaces& columns,
    const formats::HeaderRecord& header, const editor::PaymentFlags& flags) {
    RowReader reader(files, columns, header, flags);
    std::vector<formats::GoodsItemRecord> items(table.rows.size());
    // Stops at the first fault in table order, so one mistake is reported at a time.
    for (std::size_t k = 0; k < table.rows.size(); ++k)
        if (auto fault = reader.read(table.rows[k], items[k])) return *fault;
    return items;
}

}  // namespace gtd::imports
