/*
 * Checks a declaration in one pass and reports each finding through the caller's report. The class
 * in the header selects a requirement row, whose positions run parallel to the table of box tests.
 * The first header boxes are tested, then the goods boxes of each item while invoice values and
 * packages are summed, then the last header boxes. The sums are compared with the header only if
 * no required box was empty. One checker object carries the error count through all these stages,
 * and the closing message shows it.
 */
#include "customs/declaration_check.hpp"

#include <algorithm>
#include <array>

#include "customs/payment_arithmetic.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

// One row per class 1-11, one position per checked box in the order of kChecks.
constexpr std::array<std::string_view, 11> kRequirementRows = {
    "256789 1 789012345691345678   247   4",  // 1
    "256789 1 789012345691345678   247   4",  // 2
    "256789 1 78901234569134567890 247   4",  // 3
    "256789   7890123 5691345 78   247   4",  // 4
    "256789   7890123 5691345 78   247   4",  // 5
    "256789 15 89012345691345678   24    4",  // 6
    "256789 15 89012345691345678   247   4",  // 7
    "256789  5 890123 5691345678   247   4",  // 8
    "256789  5 890123 5691345678   247   4",  // 9
    "256789  57 9 1   5691345 78    479  4",  // 10
    "25678  15    123   913 5 78   24790 4",  // 11
};
// The rows are later viewed as spans of exactly this length, so a shorter row would be read past
// its end. A box added to the table needs a new position in every row.
static_assert(std::all_of(kRequirementRows.begin(), kRequirementRows.end(),
                          [](std::string_view r) { return r.size() == kCheckedBoxes; }));

// How a box is found empty.
enum class Test : std::uint8_t {
    first,        // its field's first character is blank
    or_instead,   // the first field, or the second instead when the first is filled
    first_empty,  // the first of its parts that is empty
    all_blank,    // every character blank
};

// How one box is tested. The offsets count from the start of the record that `goods` selects;
// `second` is read only by or_instead and `width` only by all_blank.
struct Check {
    std::uint8_t box;
    bool goods;  // a field of the goods item (else of the header)
    Test test;
    std::uint16_t at, second, width;  // second: the other field, or the width of all_blank
};

constexpr Check header_box(std::uint8_t box, formats::HeaderField f) {
    return {box, false, Test::first, f.offset, 0, 0};
}
constexpr Check goods_box(std::uint8_t box, formats::GoodsField f) {
    return {box, true, Test::first, f.offset, 0, 0};
}

constexpr auto kProcedure = kHeader.box37_procedure;

// The order is part of the data: position p here belongs to character p of each requirement row,
// and the header and goods stages pick their boxes by position ranges. Moving an entry means
// moving its column in all rows and adjusting the range limits.
constexpr Check kChecks[kCheckedBoxes] = {
    header_box(2, kHeader.box2_name),
    header_box(5, kHeader.box5_items),
    header_box(6, kHeader.box6_packages),
    header_box(7, kHeader.box7_code),
    header_box(8, kHeader.box8_name),
    header_box(9, kHeader.box9_name),
    header_box(10, kHeader.box10_country),
    header_box(11, kHeader.box11_country_code),
    header_box(15, kHeader.box15_country_code),
    header_box(17, kHeader.box17_country_code),
    header_box(18, kHeader.box18_transport),
    header_box(19, kHeader.box19_container),
    header_box(20, kHeader.box20_terms_code),
    header_box(21, kHeader.box21_transport),
    header_box(22, kHeader.box22_currency_code),
    {23, false, Test::or_instead, kHeader.box23_contract_rate.offset,
     kHeader.box22_contract_value.offset, 0},
    header_box(24, kHeader.box24_transaction),
    header_box(25, kHeader.box25_border_transport),
    header_box(26, kHeader.box26_inland_transport),
    header_box(29, kHeader.box29_office_code),
    goods_box(31, kGoodsItem.box31_description),
    goods_box(33, kGoodsItem.box33_code),
    goods_box(34, kGoodsItem.box34_country_code),
    goods_box(35, kGoodsItem.box35_gross_weight),
    {36, true, Test::or_instead, kGoodsItem.box36_preference.offset,
     kGoodsItem.box36_vat_preference.offset, 0},
    // box 37 is kept in the header, three parts of 2
    {37, false, Test::first_empty, kProcedure.offset, 0, kProcedure.width},
    goods_box(38, kGoodsItem.box38_net_weight),
    goods_box(39, kGoodsItem.box39_quota),
    goods_box(40, kGoodsItem.box40_previous_document),
    goods_box(41, kGoodsItem.box41_unit_code),
    goods_box(42, kGoodsItem.box42_invoice_value),
    {44, true, Test::all_blank, kGoodsItem.box44_documents.offset, 0,
     kGoodsItem.box44_documents.width},
    header_box(47, formats::payment_line_parts(kHeader.box47a_line1).kind),
    header_box(49, kHeader.box49_warehouse),
    header_box(50, kHeader.box50_principal),
    header_box(53, kHeader.box53_destination_office),
    header_box(54, kHeader.box54_representative),
};

// Positions of the header boxes checked first, the goods boxes per item, the header boxes last.
constexpr std::size_t kFirstGoodsBox = 20, kLastHeaderStart = 32;

// The zeros in these templates are placeholders that get overwritten in a copy. The offsets below
// count characters, which are single bytes in this code page, so a changed wording needs new
// offsets.
inline constexpr auto kMissingHeaderBox = " Отсутствует информация в графе 00"_cp;
inline constexpr auto kMissingGoodsBox = " В окне товара 00 не заполнена графа 00"_cp;
inline constexpr auto kInvoiceMismatch = " Несовпадение фактурной стоимости"_cp;
inline constexpr auto kPackagesMismatch = " Несовпадение количества мест"_cp;
inline constexpr auto kClosing = " Процедура проверки обнаружила 00000 ошибок"_cp;
constexpr std::size_t kHeaderBoxAt = 32, kItemAt = 15, kGoodsBoxAt = 37, kCountAt = 31;
constexpr std::size_t kCountDigits = 5;
constexpr std::uint8_t kProcedureParts = 3, kProcedurePartWidth = 2;

bool blank_at(ByteSpan record, std::size_t at) {
    // A position beyond the record counts as blank, so a short or empty record reads as unfilled
    // instead of being read out of bounds.
    return at >= record.size() || record[at] == formats::kBlank;
}

bool box_is_empty(const Check& c, ByteSpan header, ByteSpan item) {
    const ByteSpan record = c.goods ? item : header;
    switch (c.test) {
        case Test::first:
            return blank_at(record, c.at);
        case Test::or_instead:
            // The box counts as empty when either field is blank: a blank first field is tested
            // again and gives true, a filled one passes the decision to the second field. For box
            // 23 a filled rate thus still needs the contract value.
            return blank_at(record, blank_at(record, c.at) ? c.at : c.second);
        case Test::first_empty:
            // Looks at the first character of each part, at offsets 0, 2 and 4: "4000  " is empty
            // because of its third part.
            for (std::uint8_t k = 0; k < kProcedureParts; ++k)
                if (blank_at(record, c.at + k * kProcedurePartWidth)) return true;
            return false;
        case Test::all_blank:
            // Unlike the other tests this one takes a subspan, so the record must really reach to
            // the end of the field.
            return payments::is_blank(record.subspan(c.at, c.width));
    }
    return false;
}

// Two digits of a number, the first blank below 10 (box numbers).
void put_box_number(std::span<std::uint8_t> at, unsigned n) {
    // Box 5 is written as " 5" and box 47 as "47".
    at[0] = n >= 10 ? static_cast<std::uint8_t>('0' + n / 10 % 10) : ' ';
    at[1] = static_cast<std::uint8_t>('0' + n % 10);
}
// The last digits of a number with leading zeros.
void put_digits(std::span<std::uint8_t> at, unsigned n) {
    // Fills the whole span from the right and drops higher digits: 7 in five places gives "00007",
    // item 123 in two places gives "23".
    for (std::size_t i = at.size(); i-- > 0; n /= 10)
        at[i] = static_cast<std::uint8_t>('0' + n % 10);
}

// Runs the box tests for one declaration and counts what it reports. It only refers to the header,
// the report and the row, so all three must outlive it.
class Checker {
  public:
    Checker(const formats::HeaderRecord& h, CheckReport& r,
            std::span<const std::uint8_t, kCheckedBoxes> row)
        : header_(h), report_(r), row_(row) {}

    void header_boxes(std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            // The empty item record is enough because the callers pass ranges that hold header
            // boxes only.
            if (!required(p) || !box_is_empty(kChecks[p], header_, {})) continue;
            auto text = kMissingHeaderBox;
            put_box_number(std::span(text).subspan(kHeaderBoxAt, 2), kChecks[p].box);
            fault(text);
        }
    }
    void goods_boxes(const formats::GoodsItemRecord& item, unsigned number) {
        for (std::size_t p = kFirstGoodsBox; p < kLastHeaderStart; ++p) {
            // The header goes along with the item because box 37 sits in this range but is read
            // from the header. A blank part of it is therefore reported again for every item.
            if (!required(p) || !box_is_empty(kChecks[p], header_, item)) continue;
            auto text = kMissingGoodsBox;
            put_digits(std::span(text).subspan(kItemAt, 2), number);
            put_box_number(std::span(text).subspan(kGoodsBoxAt, 2), kChecks[p].box);
            fault(text);
        }
    }
    // Every error goes through here, including the two total mismatches, so the count in the
    // closing message matches the messages written.
    void fault(ByteSpan text) {
        report_.error(text);
        ++errors_;
    }
    unsigned errors() const { return errors_; }

  private:
    bool required(std::size_t p) const { return row_[p] != ' '; }
    const formats::HeaderRecord& header_;
    CheckReport& report_;
    std::span<const std::uint8_t, kCheckedBoxes> row_;
    unsigned errors_ = 0;
};

bool equal_text(ByteSpan a, ByteSpan b) {
    // With both end iterators given, different lengths compare as unequal instead of reading past
    // the shorter text.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Blank-padded text of a value in a field's width, as the arithmetic writes it there.
template <std::size_t N>
std::array<std::uint8_t, N> in_width(const payments::Number& value) {
    std::array<std::uint8_t, N> out;
    out.fill(formats::kBlank);
    const auto digits = payments::digits_of(value);
    // A value too long for the field leaves the text all blank, so it matches only a blank header
    // field. The digits start at the first place, so the same number right-aligned in the header
    // counts as a mismatch.
    if (digits.size() <= N) std::copy(digits.begin(), digits.end(), out.begin());
    return out;
}

}  // namespace

std::optional<std::span<const std::uint8_t, kCheckedBoxes>> required_boxes(
    std::uint8_t type_class) {
    // The class is a binary number, not a digit character: the character "1" has the value 49 and
    // gets no row.
    if (type_class < 1 || type_class > kRequirementRows.size()) return std::nullopt;
    const auto row = kRequirementRows[type_class - 1u];
    // The span points into a string literal, which lives as long as the program, so callers may
    // keep it.
    return std::span<const std::uint8_t, kCheckedBoxes>(
        reinterpret_cast<const std::uint8_t*>(row.data()), kCheckedBoxes);
}

std::optional<unsigned> check_declaration(const formats::HeaderRecord& header,
                                          std::span<const formats::GoodsItemRecord> items,
                                          CheckReport& report) {
    // Static because the row is only a view: the checker reads this array through it during the
    // whole check. All blanks means that an unknown class requires no box, yet its totals are
    // still compared.
    static constexpr std::array<std::uint8_t, kCheckedBoxes> kNothingRequired = [] {
        std::array<std::uint8_t, kCheckedBoxes> a{};
        a.fill(' ');
        return a;
    }();
    const auto row = required_boxes(header[kHeader.type_class.offset])
                         .value_or(std::span<const std::uint8_t, kCheckedBoxes>(kNothingRequired));
    Checker check(header, report, row);
    check.header_boxes(0, kFirstGoodsBox);
    payments::Number invoices = payments::number({});
    std::uint64_t packages = 0;
    // The sums take in every item, whether or not its boxes are complete, and must be finished
    // before the comparison below.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        invoices =
            payments::add(invoices, formats::field_bytes(item, kGoodsItem.box42_invoice_value));
        packages += payments::integer_part(formats::field_bytes(item, kGoodsItem.box31_packages));
        report.new_line();
        check.goods_boxes(item, static_cast<unsigned>(i + 1));
        // Stopping here skips the last header boxes, the totals and the closing message; errors
        // already reported stay reported.
        if (!report.next_item()) return std::nullopt;
    }
    report.new_line();
    check.header_boxes(kLastHeaderStart, kCheckedBoxes);
    // The condition is evaluated once, before either comparison, so a wrong invoice total does not
    // hide a wrong package count and both can be reported. Without items the header is compared
    // with the starting totals.
    if (check.errors() == 0) {
        if (!equal_text(in_width<kHeader.box22_contract_value.width>(invoices),
                        formats::field_bytes(header, kHeader.box22_contract_value)))
            check.fault(kInvoiceMismatch);
        if (!equal_text(in_width<kHeader.box6_packages.width>(payments::integer_text(packages)),
                        formats::field_bytes(header, kHeader.box6_packages)))
            check.fault(kPackagesMismatch);
    }
    auto closing = kClosing;
    put_digits(std::span(closing).subspan(kCountAt, kCountDigits), check.errors());
    report.closing(closing);
    return check.errors();
}

}  // namespace gtd::editor
