/*
 * Compiles the sample text into stored declarations. Samples takes the source line by line: a
 * declaration line stores the one before it and opens a blank one, an item line adds a blank goods
 * item, and a field line puts a value into the header or the latest item at the place the editor's
 * layout gives for its id. Storing fills in the counts and numbers, brings in the rates,
 * recalculates the payments and writes the file. Since a declaration is stored when the next
 * begins, finish() must follow the last line. The declaration counter and rate base have to be in
 * the root already.
 */
#include "mkroot/sample_declarations.hpp"

#include <optional>
#include <vector>

#include "customs/payment_calculation.hpp"
#include "customs/payment_type_rules.hpp"
#include "customs/rate_slots.hpp"
#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_form.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/goods_code.hpp"
#include "formats/rate_base.hpp"
#include "formats/selection_block.hpp"
#include "formats/type_description.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"
#include "mkroot/type_description_data.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using formats::TypeDescription;
using formats::TypeRecord;

constexpr std::string_view kDeclarationLine = "declaration", kItemLine = "item";
constexpr std::string_view kHeaderRecord = "header", kGoodsRecord = "goods";
// What the editor writes behind the number of a new declaration: its first sheet.
constexpr std::string_view kSheet = "00001", kSlash = "/";

std::span<const std::uint8_t> bytes_of(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Holds the declaration being built; current_ has meaning while open_ is true.
class Samples {
  public:
    Samples(dos::Files& files, const TypeDescription& layout) : files_(files), layout_(layout) {}

    Built<> line(int at, std::string_view text) {
        line_ = at;
        if (text == kDeclarationLine) return begin_declaration();
        if (text == kItemLine) {
            if (!open_) return fail("an item before the first declaration");
            // Tested before the item is added, so the list never grows past the limit.
            if (current_.items.size() >= formats::kMaxGoodsItems)
                return fail("more goods items than a declaration holds");
            current_.items.emplace_back();
            // Fields the source does not mention stay blank in the stored record.
            formats::blank_record(current_.items.back());
            return {};
        }
        return field(text);
    }

    Built<> finish() {
        // What fails from here on belongs to no source line, so the last line's number is dropped.
        line_ = 0;
        // A source without declarations stores nothing and succeeds.
        if (!open_) return {};
        return store();
    }

  private:
    Built<> begin_declaration() {
        // A fault found while storing the previous declaration is reported with the line that
        // opens the next one, as line_ has moved on already.
        if (open_)
            if (auto stored = store(); !stored.ok()) return stored;
        open_ = true;
        current_ = {};
        formats::blank_record(current_.header);
        // Set after the blanking, which would overwrite it. It goes in as one byte, not as digits.
        current_.header[formats::kHeader.layout_number.offset] = formats::kLayoutNumber;
        return {};
    }

    // record | id | "value"
    Built<> field(std::string_view text) {
        auto first_bar = text.find('|');
        // With no bar at all, first_bar + 1 wraps to 0 and this search fails as well, so testing
        // second_bar covers both.
        auto second_bar = text.find('|', first_bar + 1);
        // First and last quote, so quotes within the value are kept: "a"b" gives a"b. Text with no
        // quote or a single one makes both positions equal and is refused below.
        auto open_quote = text.find('"'), close_quote = text.rfind('"');
        if (second_bar == std::string_view::npos || open_quote < second_bar ||
            close_quote == open_quote)
            return fail("expected: header | id | \"value\" (or goods)");
        const auto record = trim(text.substr(0, first_bar));
        const auto id_text = trim(text.substr(first_bar + 1, second_bar - first_bar - 1));
        const auto id = whole_number(id_text);
        // The layout's ids are 16 bits wide; the range test makes the narrowing cast below exact.
        if (!id || *id < 0 || *id > 0xFFFF) return fail("the field id must be a number");
        if (!open_) return fail("a field before the first declaration");
        std::span<std::uint8_t> target;
        TypeRecord kind = TypeRecord::header;
        if (record == kHeaderRecord) {
            target = current_.header;
        } else if (record == kGoodsRecord) {
            if (current_.items.empty()) return fail("a goods field before the first item");
            // A goods field belongs to the latest item, so it must follow its item line.
            target = current_.items.back();
            kind = TypeRecord::goods_item;
        } else {
            return fail("the record must be header or goods");
        }
        auto f = layout_.find(kind, static_cast<std::uint16_t>(*id));
        if (!f) return fail("the editor's layout has no field with this id");
        auto value = dos_text(text.substr(open_quote + 1, close_quote - open_quote - 1));
        if (!value.ok()) return fail("a character code page 866 lacks");
        auto to = formats::type_field_bytes(target, *f);
        // Compared in converted bytes, one for each character, against the width of the field.
        if (value.value.size() > to.size()) return fail("the value is wider than its field");
        // The value stands at the left and blanks fill the rest: two characters in a field of five
        // leave three blanks. A second line for the same field replaces the first completely.
        std::fill(std::copy(value.value.begin(), value.value.end(), to.begin()), to.end(),
                  formats::kBlank);
        return {};
    }

    // The boxes the editor keeps itself, then the declaration stored under the next number.
    Built<> store() {
        using formats::kGoodsItem;
        using formats::kHeader;
        // Closed before anything can fail, so finish() would not store the same declaration again.
        open_ = false;
        // Comes before the counter is touched, so a declaration without items uses up no number.
        if (current_.items.empty()) return fail("a declaration without goods items");
        const auto count = std::to_string(current_.items.size());
        formats::put_field(current_.header, kHeader.box5_items, bytes_of(count));
        for (std::size_t k = 0; k < current_.items.size(); ++k) {
            auto number = std::to_string(k + 1);
            // Pads on the left, so item 7 in a field of width 3 would read as two blanks and the
            // digit.
            number.insert(0, kGoodsItem.box32_item_number.width - number.size(), ' ');
            formats::put_field(current_.items[k], kGoodsItem.box32_item_number, bytes_of(number));
        }
        auto taken = formats::take_declaration_number(files_);
        if (!taken.ok()) return fail("cannot take a number from the declaration counter");
        formats::put_field(current_.header, kHeader.declaration_number,
                           formats::number_digits(taken.value));
        formats::put_field(current_.header, kHeader.declaration_number_slash, bytes_of(kSlash));
        formats::put_field(current_.header, kHeader.declaration_sheet, bytes_of(kSheet));
        // The computed boxes as the editor leaves them, host settings 5 and 7 not switched on.
        const auto rules = editor::stored_type_rules(files_, current_.header, false, false);
        // The rates must be in the items before the payments are worked out from them. The flags
        // come from the header, whose type fields the source has filled by now.
        for (auto& item : current_.items)
            if (auto taken_rates = take_rates(rules.flags, item); !taken_rates.ok())
                return taken_rates;
        editor::recalculate_payments(rules, {current_.header, current_.items, 0});
        // Follows the last change to the header and items; a field changed after this would not be
        // covered.
        formats::seal_records(current_.header, current_.items);
        if (formats::store_declaration(files_, taken.value, current_.header, current_.items) !=
            dos::error::none)
            return fail("cannot write " + formats::declaration_path(taken.value));
        return {};
    }

    // The item's rates as code selection brings them into the form for its code from the demo
    // rate base (the first variant), so that choosing the code again keeps every box.
    Built<> take_rates(const editor::PaymentFlags& flags, formats::GoodsItemRecord& item) {
        namespace sel = formats::selection;
        const auto code =
            formats::code_of_display(formats::field_bytes(item, formats::kGoodsItem.box33_code));
        // Looked up first so that an unknown code is refused by name, before any slot is filled.
        if (rates_.find_code(code) == formats::kNotFoundRecord)
            return fail("goods code " + std::string(code.begin(), code.end()) +
                        " is not in the demo rate base");
        sel::Block block;
        // The block starts blank; the duty and excise requests and the type class are what this
        // code sets before the slots are filled.
        block.fill(formats::kBlank);
        block[sel::kDutyRequest.offset] = flags.duty;
        block[sel::kExciseRequest.offset] = flags.excise;
        block[sel::kTypeClass.offset] = current_.header[formats::kHeader.type_class.offset];
        // The callback stands in for the operator's choice between rate variants and answers 1
        // whenever asked.
        tariff::fill_rate_slots(rates_, block, code,
                                [](const tariff::RateVariants&, bool) { return 1; });
        tariff::take_rate_slots(item, block);
        return {};
    }

    dos::Failure<Diagnostic> fail(const std::string& why) const {
        return dos::failure(Diagnostic{std::string(kSampleDeclarationsSource), line_, why});
    }

    dos::Files& files_;
    // A reference, so the layout must outlive this object.
    const TypeDescription& layout_;
    int line_ = 0;
    bool open_ = false;
    formats::Declaration current_;
    // Made from files_, which therefore has to be declared above it.
    formats::RateBase rates_{files_};  // the demo rate base, written before the declarations
};

}  // namespace

Built<> write_sample_declarations(dos::Files& files, const fs::path& data_dir) {
    const auto& editor_layout = kEditorLayoutSource;
    auto layout = load_type_description(data_dir, editor_layout);
    if (!layout.ok()) return dos::failure(std::move(layout.error));
    // The layout is encoded and decoded again, so the ids are looked up in what the type
    // description file can hold, not in the source text's own form.
    auto description = TypeDescription::decode(
        formats::encode_type_description(editor_layout.type_number, layout.value));
    auto source = read_source(data_dir / fs::path(kSampleDeclarationsSource));
    if (!source.ok()) return dos::failure(std::move(source.error));
    if (!description)
        return dos::failure(std::string(editor_layout.source) +
                            ": a layout the type description file cannot hold");

    // Keeps a reference to the description, which stays alive until the function returns.
    Samples samples(files, *description);
    for (const auto& line : data_lines(source.value))
        if (auto taken = samples.line(line.number, line.text); !taken.ok()) return taken;
    // Without this the last declaration would not be stored.
    return samples.finish();
}

}  // namespace gtd::mkroot
