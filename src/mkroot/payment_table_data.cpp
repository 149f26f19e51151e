/*
 * Builds the payment table from two inputs, the duty, excise and VAT values of a text source and
 * the type dictionary already in the root, and refuses when either lists a type the other lacks.
 * Writer first reads the source into a map keyed by type, then walks the dictionary to make the
 * index entries in its order and give them their class, and last writes them with their field
 * marks. The marks come from type_field_marks, which runs every form field through the ordered
 * rule list kRules; the payment values and class of the type decide the conditional rules.
 */
#include "mkroot/payment_table_data.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/declaration_form_rows.hpp"
#include "formats/declaration_header.hpp"
#include "formats/dictionary_file.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using formats::FieldState;
using formats::kGoodsItem;
using formats::kHeader;
using formats::PaymentEntry;
using formats::RecordKind;

constexpr std::string_view kSource = "dat/graf.txt", kTypesFile = "dat\\oldtyp.dat";
constexpr std::string_view kYes = "да", kNo = "нет";
// Box 1 in the types dictionary: letters (3), blank, digit, blank, regime (3); field 3 the class.
constexpr std::size_t kTypeField = 1, kClassField = 3;
// Where the seven characters of a type key stand in the dictionary text: 0-2 the letters, 4 the
// digit, 6-8 the regime. Places 3 and 5 are the blanks. The key must come out exactly as
// declaration_type builds it, or the lookup in entries() finds nothing.
constexpr std::size_t kTypeTextPlaces[] = {0, 1, 2, 4, 6, 7, 8};
constexpr std::uint8_t kTransitClass = 11;
// Classes up to this one may owe VAT through the country of origin even without the VAT value.
constexpr std::uint8_t kLastCountryVatClass = 2;

// Pairs of state and mark. A field not used still carries the computed mark, so it is not marked
// for typing either.
constexpr FieldState kEditable{formats::field_state::used, formats::field_mark::editable};
constexpr FieldState kComputed{formats::field_state::used, formats::field_mark::computed};
constexpr FieldState kNotUsed{formats::field_state::not_used, formats::field_mark::computed};

// --- the marks

using Condition = bool (*)(const PaymentEntry&);
bool always(const PaymentEntry&) {
    return true;
}
// Looks at the first of the two values alone: "нет/да" sets just the second bit and counts as not
// charged.
bool charged(std::uint8_t flags) {
    return (flags & formats::payment_flag::first) != 0;
}
bool no_duty(const PaymentEntry& t) {
    return !charged(t.duty);
}
bool no_excise(const PaymentEntry& t) {
    return !charged(t.excise);
}
bool no_vat(const PaymentEntry& t) {
    return !charged(t.vat) && t.type_class > kLastCountryVatClass;
}
// Negated because the rules using it take the transit boxes away from the other types.
bool not_transit(const PaymentEntry& t) {
    return t.type_class != kTransitClass;
}

// Every descriptor lying inside the record field takes `value` when the type meets `when`.
struct MarkRule {
    // Offsets count from the start of their own record, so a header field and a goods field may
    // share one; the record kind tells them apart.
    RecordKind record;
    std::uint16_t offset, width;
    FieldState value;
    Condition when = always;
};
constexpr MarkRule rule(formats::HeaderField f, FieldState value, Condition when = always) {
    // The two overloads differ in the record kind they store, which follows from the type of the
    // field passed in.
    return {RecordKind::header, f.offset, f.width, value, when};
}
constexpr MarkRule rule(formats::GoodsField f, FieldState value, Condition when = always) {
    return {RecordKind::goods_item, f.offset, f.width, value, when};
}
// Typed by the operator inside a computed box.
constexpr MarkRule typed(formats::HeaderField first, formats::HeaderField last) {
    // Covers everything from the start of the first field to the end of the last. It has to stand
    // behind the rule that makes the whole box computed, since that rule would otherwise override
    // it.
    return rule(formats::rows::spanning(first, last), kEditable);
}

// Fields start editable; the rules apply in order, a later one overriding an earlier one.
constexpr MarkRule kRules[] = {
    // written when the declaration is created or numbered
    rule(kHeader.box1_part1, kComputed),
    rule(kHeader.box1_part2, kComputed),
    rule(kHeader.box1_part3, kComputed),
    rule(formats::rows::spanning(kHeader.declaration_number, kHeader.declaration_sheet),
         kComputed),  // one field
    // counts and totals of the goods items
    rule(kHeader.box3_sheets, kComputed),
    rule(kHeader.box6_packages, kComputed),
    rule(kHeader.box22_contract_value, kComputed),
    rule(kHeader.box22_invoice_total, kComputed),
    rule(kHeader.box12_customs_value, kComputed),
    // names and letters filled from the dictionaries, the US dollar rate from dat\chas.dat
    rule(kHeader.box15_country_name, kComputed),
    rule(kHeader.box16_country_name, kComputed),
    rule(kHeader.box17_country_name, kComputed),
    rule(kHeader.box20_terms_letters, kComputed),
    rule(kHeader.box22_currency_letters, kComputed),
    rule(kHeader.box22_currency_letters_shown, kComputed),
    rule(kHeader.costs_currency_letters, kComputed),
    rule(kHeader.adjustment_letters, kComputed),
    rule(kHeader.national_currency_letters, kComputed),
    rule(kHeader.box23_dollar_rate, kComputed),
    rule(kHeader.box29_office_name, kComputed),
    rule(kGoodsItem.ecu_unit_name, kComputed),
    rule(kGoodsItem.box32_item_number, kComputed),
    // the goods item's values and payments
    rule(kGoodsItem.transport_insurance_share, kComputed),
    rule(kGoodsItem.box42_invoice_value_national, kComputed),
    rule(kGoodsItem.box45_customs_value, kComputed),
    rule(kGoodsItem.box46_statistical_value, kComputed),
    rule(kGoodsItem.box47_lines.line(1), kComputed),
    rule(kGoodsItem.box47_lines.line(2), kComputed),
    rule(kGoodsItem.box47_lines.line(3), kComputed),
    rule(kGoodsItem.box47_lines.line(1), kNotUsed, no_duty),
    rule(kGoodsItem.box47_lines.line(2), kNotUsed, no_excise),
    rule(kGoodsItem.box47_lines.line(3), kNotUsed, no_vat),
    // box 47а: the operator chooses line 1's kind and types line 2's rate
    rule(kHeader.box47a_line1, kComputed),
    rule(formats::payment_line_parts(kHeader.box47a_line1).kind, kEditable),
    rule(kHeader.box47a_line2, kComputed),
    rule(formats::payment_line_parts(kHeader.box47a_line2).rate, kEditable),
    // boxes B and C sum the payments; accounts, numbers and dates are typed
    rule(kHeader.box_b, kComputed),
    typed(formats::box_b_line(1).account, formats::box_b_line(1).second_line),
    typed(formats::box_b_line(2).account, formats::box_b_line(2).second_line),
    typed(formats::box_b_line(3).account, formats::box_b_line(3).second_line),
    typed(formats::box_b_line(4).account, formats::box_b_line(4).second_line),
    rule(kHeader.box_c, kComputed),
    typed(formats::box_c_line(1).number, formats::box_c_line(1).date),
    typed(formats::box_c_line(2).number, formats::box_c_line(2).date),
    typed(formats::box_c_line(3).number, formats::box_c_line(3).date),
    typed(formats::box_c_line(4).number, formats::box_c_line(4).date),
    // transit only
    rule(kHeader.box51_transit_office, kNotUsed, not_transit),
    rule(kHeader.box52_guarantee, kNotUsed, not_transit),
    rule(kHeader.box53_destination_office, kNotUsed, not_transit),
};

// The descriptor must lie wholly within the rule's range. For a rule at offset 100 with width 10,
// a field from 104 to 110 is inside, while one from 104 to 111 is not, even though it overlaps.
bool inside(const formats::FieldDescriptor& field, const MarkRule& r) {
    return field.record == r.record && field.offset >= r.offset &&
           field.end() <= std::size_t{r.offset} + r.width;
}

// --- the source

// "да/нет" and the like: bit 0 the first value, bit 1 the second.
std::optional<std::uint8_t> payment_values(std::string_view text) {
    // "да/нет" gives 1, "нет/да" gives 2, "да/да" gives 3 and "нет/нет" gives 0. Any other word,
    // or a count of values other than two, gives nothing, which the caller reports as a malformed
    // line.
    auto values = split(text, '/');
    if (values.size() != 2) return std::nullopt;
    std::uint8_t flags = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == kYes)
            flags = static_cast<std::uint8_t>(flags | 1u << i);
        else if (values[i] != kNo)
            return std::nullopt;
    }
    return flags;
}

// Box 1 as the editor compares it: letters in 3 characters, the digit, the regime in 3.
std::optional<formats::DeclarationType> declaration_type(std::string_view letters,
                                                         std::string_view digit,
                                                         std::string_view regime) {
    auto l = cp866::encode(letters), d = cp866::encode(digit), r = cp866::encode(regime);
    // Lengths are checked after encoding, where a character takes one byte; the Cyrillic letters
    // take two in the UTF-8 source. The tests also keep the copies below within the seven places
    // of the key.
    if (l.empty() || l.size() > 3 || d.size() != 1 || r.empty() || r.size() > 3)
        return std::nullopt;
    formats::DeclarationType type;
    // Blanks first, so short parts stay padded on the right: a regime of two characters leaves
    // place 6 blank, as in the dictionary text.
    type.fill(' ');
    std::copy(l.begin(), l.end(), type.begin());
    type[3] = d.front();
    std::copy(r.begin(), r.end(), type.begin() + 4);
    return type;
}

// One line of the source. The flag lets entries() find, after the dictionary has been walked, the
// lines that no dictionary record asked for.
struct SourceType {
    PaymentEntry entry;   // type and payment values
    bool listed = false;  // found in dat\oldtyp.dat
};

// The class number at the start of its blank-padded field; 0 when there is none.
std::uint8_t class_number(std::span<const std::uint8_t> text) {
    std::string_view digits(reinterpret_cast<const char*>(text.data()), text.size());
    unsigned value = 0;
    // Reading stops at the first character that is not a digit, so "11 " gives 11. It does not
    // skip leading blanks, so " 11" gives 0, as do an empty field and a number above 255.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc{} && value <= 0xFF ? static_cast<std::uint8_t>(value) : 0;
}

// The calls build on each other: read_source_types fills types_, entries() matches it with the
// dictionary, and write() takes the entries that result.
class Writer {
  public:
    explicit Writer(dos::Files& files) : files_(files) {}

    Built<> read_source_types(const fs::path& data_dir) {
        auto source = read_source(data_dir / kSource);
        if (!source.ok()) return dos::failure(std::move(source.error));
        // The line numbers come with the lines, so a refusal can name the place in the source.
        for (const auto& [number, line] : data_lines(source.value)) {
            auto cols = split(line, '|');
            std::optional<formats::DeclarationType> type;
            // All stay empty when the column count is not six, so the single test below catches a
            // wrong count and a wrong value alike.
            std::optional<std::uint8_t> duty, excise, vat;
            if (cols.size() == 6) {
                type = declaration_type(cols[0], cols[1], cols[2]);
                duty = payment_values(cols[3]);
                excise = payment_values(cols[4]);
                vat = payment_values(cols[5]);
            }
            if (!type || !duty || !excise || !vat)
                return bad(number, "expected: letters | digit | regime | duty | excise | VAT");
            // The class is not known from the source; entries() sets it from the dictionary.
            PaymentEntry entry{*type, 0, 0, *duty, *excise, *vat, 0};
            // emplace leaves an existing key alone and reports false, which is how a second line
            // for the same type is noticed.
            if (!types_.emplace(*type, SourceType{entry}).second)
                return bad(number, "the type is listed twice");
        }
        return {};
    }

    // Index entries in the order of dat\oldtyp.dat, each with its class.
    Built<std::vector<PaymentEntry>> entries() {
        auto opened = formats::DictionaryFile::open(files_, kTypesFile, dos::OpenMode::read);
        const formats::DictionaryHeader& header = opened.value.header();
        auto records = opened.ok() ? opened.value.live_records() : std::nullopt;
        if (!records) return nothing("cannot read " + std::string(kTypesFile));
        // Checked before any entry is made, since the index has a fixed number of places.
        if (records->size() > formats::kPaymentEntryCount)
            return nothing(std::string(kTypesFile) + " holds more types than the index takes");
        std::vector<PaymentEntry> out;
        for (const auto& record : *records) {
            auto code = formats::field_text(header, record.bytes, kTypeField);
            auto type_class = formats::field_text(header, record.bytes, kClassField);
            // The last place read below is 8, so the text needs at least nine characters.
            if (code.size() <= kTypeTextPlaces[6])
                return nothing("unexpected record in " + std::string(kTypesFile));
            formats::DeclarationType type;
            for (std::size_t i = 0; i < type.size(); ++i) type[i] = code[kTypeTextPlaces[i]];
            // From here the type must be known to the source; a dictionary type without payment
            // values cannot get an entry.
            auto known = types_.find(type);
            if (known == types_.end())
                return nothing(std::string(kSource) + " has no line for the type " +
                               cp866::decode(code));
            known->second.listed = true;
            // A copy, so the class goes into the entry handed out and the map keeps the values as
            // read.
            auto entry = known->second.entry;
            entry.type_class = class_number(type_class);
            out.push_back(entry);
        }
        // The opposite check to the one above: a source line that no dictionary record matched. It
        // has to wait until all records have been seen.
        for (const auto& [type, t] : types_)
            if (!t.listed)
                return nothing(std::string(kSource) + " lists a type that " +
                               std::string(kTypesFile) + " lacks: " + cp866::decode(type));
        return {std::move(out)};
    }

    Built<> write(const std::vector<PaymentEntry>& entries) {
        std::vector<formats::FieldStateArea> areas;
        // One set of marks per entry in the same order, so areas[i] belongs to entries[i].
        for (const auto& entry : entries) areas.push_back(type_field_marks(entry));
        auto file = formats::build_payment_table(entries, areas);
        if (files_.write_file(formats::kPaymentTablePath, file) != dos::error::none)
            return dos::failure("cannot write " + std::string(formats::kPaymentTablePath));
        return {};
    }

  private:
    // For faults at a known line of the source; nothing() below is for those that belong to no
    // single line.
    static dos::Failure<Diagnostic> bad(int line, const std::string& why) {
        return dos::failure(Diagnostic{std::string(kSource), line, why});
    }
    static dos::Failure<Diagnostic> nothing(const std::string& why) {
        return dos::failure(Diagnostic(why));
    }

    dos::Files& files_;
    // Keyed by the seven-character type, which makes duplicates visible and serves the lookup from
    // the dictionary side.
    std::map<formats::DeclarationType, SourceType> types_;
};

}  // namespace

formats::FieldStateArea type_field_marks(const PaymentEntry& type) {
    formats::FieldStateArea area;
    // Screens are numbered from 1, the fields within a screen from 0.
    for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
        auto fields = formats::screen_fields(screen);
        for (std::size_t n = 0; n < fields.size(); ++n) {
            // Stands for every field that no rule covers.
            FieldState value = kEditable;
            for (const auto& r : kRules)
                if (inside(fields[n], r) && r.when(type)) value = r.value;
            area.set(screen, n, value);
        }
    }
    return area;
}

Built<> write_payment_table_data(dos::Files& files, const fs::path& data_dir) {
    Writer writer(files);
    // Each step runs only if the one before succeeded, and the file is written last, so a refusal
    // over the source or the dictionary leaves no new table behind.
    if (auto read = writer.read_source_types(data_dir); !read.ok()) return read;
    auto entries = writer.entries();
    if (!entries.ok()) return dos::failure(std::move(entries.error));
    return writer.write(entries.value);
}

}  // namespace gtd::mkroot
