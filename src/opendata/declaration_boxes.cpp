/*
 * Lists the named boxes of the header and goods records, each with its field's place and the kind
 * of value in it, and converts the raw bytes of such a field into a BoxValue. The two lists are
 * built once, on first use, from macros for the plain fields and name tables for the repeated
 * lines. read_value trims the bytes, splits rates from their units and then checks and converts by
 * kind. Blank fields give a BoxValue left as constructed, while text that does not fit its kind
 * sets the error.
 */
#include "opendata/declaration_boxes.hpp"

#include <algorithm>
#include <array>

#include "formats/calendar_days.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::opendata {

namespace {

using formats::kGoodsItem;
using formats::kHeader;
using K = ValueKind;

// The name of a box is the name of its field in the record layout, so the two cannot part.
#define GTD_HEADER_BOX(field, kind)    \
    HeaderBox {                        \
#field, kHeader.field, K::kind \
    }
// #field makes the name and kGoodsItem.field the place from the same token, so a misspelt field
// does not compile. Both macros are undefined once the two lists are made.
#define GTD_GOODS_BOX(field, kind)        \
    GoodsBox {                            \
#field, kGoodsItem.field, K::kind \
    }

// Box 47а's two payment lines, box B's and box C's four lines, by part.
template <std::size_t N, class Line>
std::array<NamedBox<N>, 7> payment_parts(const char* const (&names)[7], Line line) {
    // The order of names is fixed here: kind, base, rate, rate unit, sum, currency, method. The
    // rate field appears twice, once as K::rate and once as K::rate_unit, and read_value takes a
    // different part of the same bytes for each. The currency name goes with the part called
    // letters.
    return {
        NamedBox<N>{names[0], line.kind, K::code},  NamedBox<N>{names[1], line.base, K::number},
        NamedBox<N>{names[2], line.rate, K::rate},  NamedBox<N>{names[3], line.rate, K::rate_unit},
        NamedBox<N>{names[4], line.sum, K::number}, NamedBox<N>{names[5], line.letters, K::text},
        NamedBox<N>{names[6], line.method, K::text}};
}

// The entries must stay in the order payment_parts expects. A swapped pair would still compile and
// would put a name on the wrong field.
constexpr const char* kBox47a1[7] = {"box47a_1_kind",      "box47a_1_base", "box47a_1_rate",
                                     "box47a_1_rate_unit", "box47a_1_sum",  "box47a_1_currency",
                                     "box47a_1_method"};
constexpr const char* kBox47a2[7] = {"box47a_2_kind",      "box47a_2_base", "box47a_2_rate",
                                     "box47a_2_rate_unit", "box47a_2_sum",  "box47a_2_currency",
                                     "box47a_2_method"};

// The names of one line of box B. These are written out as literals because the fields come from
// box_b_line and not from a macro; literals last for the whole program, so a box can refer to them
// at any time.
struct BoxBNames {
    const char *kind, *mark, *amount, *currency, *account, *text;
};
constexpr BoxBNames kBoxB[4] = {
    {"boxB_1_kind", "boxB_1_mark", "boxB_1_amount", "boxB_1_currency", "boxB_1_account",
     "boxB_1_text"},
    {"boxB_2_kind", "boxB_2_mark", "boxB_2_amount", "boxB_2_currency", "boxB_2_account",
     "boxB_2_text"},
    {"boxB_3_kind", "boxB_3_mark", "boxB_3_amount", "boxB_3_currency", "boxB_3_account",
     "boxB_3_text"},
    {"boxB_4_kind", "boxB_4_mark", "boxB_4_amount", "boxB_4_currency", "boxB_4_account",
     "boxB_4_text"},
};
// The names of one line of box C, matched to the parts that box_c_line returns.
struct BoxCNames {
    const char *kind, *mark, *number, *date;
};
constexpr BoxCNames kBoxC[4] = {
    {"boxC_1_kind", "boxC_1_mark", "boxC_1_number", "boxC_1_date"},
    {"boxC_2_kind", "boxC_2_mark", "boxC_2_number", "boxC_2_date"},
    {"boxC_3_kind", "boxC_3_mark", "boxC_3_number", "boxC_3_date"},
    {"boxC_4_kind", "boxC_4_mark", "boxC_4_number", "boxC_4_date"},
};

// Builds the header list in the order in which header_boxes() hands it out. The kind beside a
// field decides how read_value treats its bytes: a code keeps its leading zeros as text, a count
// must be whole, and a byte is taken as a binary value.
std::vector<HeaderBox> make_header_boxes() {
    std::vector<HeaderBox> boxes = {
        GTD_HEADER_BOX(type_class, byte),
        GTD_HEADER_BOX(layout_number, byte),
        GTD_HEADER_BOX(declaration_number, count),
        GTD_HEADER_BOX(declaration_sheet, count),
        GTD_HEADER_BOX(box1_part1, text),
        GTD_HEADER_BOX(box1_part2, code),
        GTD_HEADER_BOX(box1_part3, text),
        GTD_HEADER_BOX(box3_sheets, count),
        GTD_HEADER_BOX(box2_code, code),
        GTD_HEADER_BOX(box2_name, text),
        GTD_HEADER_BOX(box2_registration, text),
        GTD_HEADER_BOX(box8_code, code),
        GTD_HEADER_BOX(box8_name, text),
        GTD_HEADER_BOX(box8_registration, text),
        GTD_HEADER_BOX(box4_specifications, count),
        GTD_HEADER_BOX(box7_code, code),
        GTD_HEADER_BOX(box7_year_digit, code),
        GTD_HEADER_BOX(box5_items, count),
        GTD_HEADER_BOX(box6_packages, count),
        GTD_HEADER_BOX(box9_code, code),
        GTD_HEADER_BOX(box9_name, text),
        GTD_HEADER_BOX(box9_account_letter, text),
        GTD_HEADER_BOX(box9_account, code),
        GTD_HEADER_BOX(box9_bank_code, code),
        GTD_HEADER_BOX(box9_partner_field12, text),
        GTD_HEADER_BOX(box10_country, code),
        GTD_HEADER_BOX(box11_country_code, code),
        GTD_HEADER_BOX(box11_country_name, text),
        GTD_HEADER_BOX(box14_code, code),
        GTD_HEADER_BOX(box14_name, text),
        GTD_HEADER_BOX(box14_account, code),
        GTD_HEADER_BOX(box14_date, date),
        GTD_HEADER_BOX(box14_licence_letter, text),
        GTD_HEADER_BOX(box14_licence_number, code),
        GTD_HEADER_BOX(box14_last_code, code),
        GTD_HEADER_BOX(box15_country_code, code),
        GTD_HEADER_BOX(box15_country_name, text),
        GTD_HEADER_BOX(box16_country_code, code),
        GTD_HEADER_BOX(box16_country_name, text),
        GTD_HEADER_BOX(box17_country_code, code),
        GTD_HEADER_BOX(box17_country_name, text),
        GTD_HEADER_BOX(box18_transport, text),
        GTD_HEADER_BOX(box18_country, code),
        GTD_HEADER_BOX(box19_container, code),
        GTD_HEADER_BOX(box20_terms_code, code),
        GTD_HEADER_BOX(box20_terms_letters, text),
        GTD_HEADER_BOX(box20_place, text),
        GTD_HEADER_BOX(box20_date, date),
        GTD_HEADER_BOX(box20_payment_form, code),
        GTD_HEADER_BOX(box21_transport, text),
        GTD_HEADER_BOX(box21_country, code),
        GTD_HEADER_BOX(box22_currency_code, code),
        GTD_HEADER_BOX(box22_currency_letters, text),
        GTD_HEADER_BOX(box22_contract_value, number),
        GTD_HEADER_BOX(box22_invoice_total, number),
        GTD_HEADER_BOX(box23_contract_rate, number),
        GTD_HEADER_BOX(box23_dollar_rate, number),
        GTD_HEADER_BOX(national_currency_letters, text),
        GTD_HEADER_BOX(additional_costs_national, number),
        GTD_HEADER_BOX(adjustment_national, number),
        GTD_HEADER_BOX(costs_currency_code, code),
        GTD_HEADER_BOX(costs_rate, number),
        GTD_HEADER_BOX(costs_currency_letters, text),
        GTD_HEADER_BOX(transport_insurance, number),
        GTD_HEADER_BOX(cif_daf_adjustment, number),
        GTD_HEADER_BOX(adjustment_letters, text),
        GTD_HEADER_BOX(box24_transaction, code),
        GTD_HEADER_BOX(box25_border_transport, code),
        GTD_HEADER_BOX(box26_inland_transport, code),
        GTD_HEADER_BOX(box27_loading_place, text),
        GTD_HEADER_BOX(box28_bank_details, text),
        GTD_HEADER_BOX(box29_office_code, code),
        GTD_HEADER_BOX(box29_office_name, text),
        GTD_HEADER_BOX(box30_inspection_place, text),
        GTD_HEADER_BOX(box31_container, text),
        GTD_HEADER_BOX(box37_procedure, code),
        GTD_HEADER_BOX(box41_weight_unit, code),
        GTD_HEADER_BOX(box12_customs_value, number),
        GTD_HEADER_BOX(box13, text),
        GTD_HEADER_BOX(gross_weight_total, count),
        GTD_HEADER_BOX(net_weight_total, count),
        GTD_HEADER_BOX(ecu_rate, number),
    };
    // The two payment lines of box 47a are inserted here, seven boxes each, so that they stand
    // before the other box47a fields in the list.
    for (const auto& part : payment_parts<formats::kHeaderSize>(
             kBox47a1, formats::payment_line_parts(kHeader.box47a_line1)))
        boxes.push_back(part);
    for (const auto& part : payment_parts<formats::kHeaderSize>(
             kBox47a2, formats::payment_line_parts(kHeader.box47a_line2)))
        boxes.push_back(part);
    // A braced list passed to insert keeps its order, so these follow the payment lines as
    // written.
    boxes.insert(boxes.end(), {
                                  GTD_HEADER_BOX(box47a_line2_explanation, text),
                                  GTD_HEADER_BOX(box47a_base_fee, number),
                                  GTD_HEADER_BOX(box47a_percent_rate, number),
                                  GTD_HEADER_BOX(box47a_sheet_fee, number),
                                  GTD_HEADER_BOX(box48_deferment, text),
                                  GTD_HEADER_BOX(box49_warehouse, text),
                                  GTD_HEADER_BOX(box50_principal, text),
                                  GTD_HEADER_BOX(box51_transit_office, text),
                                  GTD_HEADER_BOX(box52_guarantee, text),
                                  GTD_HEADER_BOX(box53_destination_office, text),
                                  GTD_HEADER_BOX(box54_place, text),
                                  GTD_HEADER_BOX(box54_representative, text),
                                  GTD_HEADER_BOX(box54_date, date),
                                  GTD_HEADER_BOX(box_a, text),
                              });
    // box_b_line counts from 1 and the name table from 0: k = 3 takes kBoxB[2], whose names begin
    // with "boxB_3_". The currency name belongs to the part letters and the text name to
    // second_line.
    for (int k = 1; k <= 4; ++k) {
        const auto line = formats::box_b_line(k);
        const auto& n = kBoxB[k - 1];
        boxes.insert(boxes.end(),
                     {HeaderBox{n.kind, line.kind, K::code}, HeaderBox{n.mark, line.mark, K::text},
                      HeaderBox{n.amount, line.amount, K::number},
                      HeaderBox{n.currency, line.letters, K::text},
                      HeaderBox{n.account, line.account, K::text},
                      HeaderBox{n.text, line.second_line, K::text}});
    }
    // The same pairing as for box B. The number is K::text here, so it is passed on as typed, with
    // its leading zeros, and is never refused for holding letters or signs.
    for (int k = 1; k <= 4; ++k) {
        const auto line = formats::box_c_line(k);
        const auto& n = kBoxC[k - 1];
        boxes.insert(
            boxes.end(),
            {HeaderBox{n.kind, line.kind, K::code}, HeaderBox{n.mark, line.mark, K::text},
             HeaderBox{n.number, line.number, K::text}, HeaderBox{n.date, line.date, K::date}});
    }
    boxes.push_back(GTD_HEADER_BOX(box_d, text));
    return boxes;
}

// The names of one document line of box 44: the prefix, the text and the date are separate boxes.
struct DocumentNames {
    const char *prefix, *text, *date;
};
// The size must match the loop over box44_line in make_goods_boxes, which runs from 1 to 8.
constexpr DocumentNames kBox44[8] = {
    {"box44_1_prefix", "box44_1_text", "box44_1_date"},
    {"box44_2_prefix", "box44_2_text", "box44_2_date"},
    {"box44_3_prefix", "box44_3_text", "box44_3_date"},
    {"box44_4_prefix", "box44_4_text", "box44_4_date"},
    {"box44_5_prefix", "box44_5_text", "box44_5_date"},
    {"box44_6_prefix", "box44_6_text", "box44_6_date"},
    {"box44_7_prefix", "box44_7_text", "box44_7_date"},
    {"box44_8_prefix", "box44_8_text", "box44_8_date"},
};
// The names of one charge line of box 47. The member percent holds the name of the rate's unit,
// such as "box47_duty_rate_unit", and is paired with K::rate_unit.
struct ChargeNames {
    const char *kind, *mark, *base, *rate, *percent, *sum, *currency, *method;
};
constexpr ChargeNames kBox47[3] = {
    {"box47_duty_kind", "box47_duty_mark", "box47_duty_base", "box47_duty_rate",
     "box47_duty_rate_unit", "box47_duty_sum", "box47_duty_currency", "box47_duty_method"},
    {"box47_excise_kind", "box47_excise_mark", "box47_excise_base", "box47_excise_rate",
     "box47_excise_rate_unit", "box47_excise_sum", "box47_excise_currency", "box47_excise_method"},
    {"box47_vat_kind", "box47_vat_mark", "box47_vat_base", "box47_vat_rate", "box47_vat_rate_unit",
     "box47_vat_sum", "box47_vat_currency", "box47_vat_method"},
};

// Builds the goods list in the order in which goods_boxes() hands it out. It grows in stages so
// that the lines of boxes 44 and 47 stand between the plain fields before and after them.
std::vector<GoodsBox> make_goods_boxes() {
    std::vector<GoodsBox> boxes = {
        GTD_GOODS_BOX(box32_item_number, count),
        GTD_GOODS_BOX(box33_code, code),
        GTD_GOODS_BOX(box31_description, text),
        GTD_GOODS_BOX(box31_line8, text),
        GTD_GOODS_BOX(box31_packages, count),
        GTD_GOODS_BOX(box31_quantity, number),
        GTD_GOODS_BOX(box31_quantity_unit, text),
        GTD_GOODS_BOX(ecu_quantity, number),
        GTD_GOODS_BOX(ecu_unit_name, text),
        GTD_GOODS_BOX(box34_country_code, code),
        GTD_GOODS_BOX(box34_country_name, text),
        GTD_GOODS_BOX(box34_country_field4, text),
        GTD_GOODS_BOX(box34_country_field6, text),
        GTD_GOODS_BOX(box35_gross_weight, number),
        GTD_GOODS_BOX(box36_preference, code),
        GTD_GOODS_BOX(box36_vat_preference, code),
        GTD_GOODS_BOX(box38_net_weight, number),
        GTD_GOODS_BOX(box39_quota, text),
        GTD_GOODS_BOX(box40_previous_document, text),
        GTD_GOODS_BOX(box41_unit_code, code),
        GTD_GOODS_BOX(box42_invoice_value, number),
        GTD_GOODS_BOX(transport_insurance_share, number),
        GTD_GOODS_BOX(box42_invoice_value_national, number),
        GTD_GOODS_BOX(box43_valuation_method, code),
    };
    // Adds three boxes per line, 24 in all; the line number is one above the index of its names.
    for (int k = 1; k <= 8; ++k) {
        const auto line = formats::box44_line(k);
        const auto& n = kBox44[k - 1];
        boxes.insert(boxes.end(),
                     {GoodsBox{n.prefix, line.prefix, K::text},
                      GoodsBox{n.text, line.text, K::text}, GoodsBox{n.date, line.date, K::date}});
    }
    boxes.insert(boxes.end(), {GTD_GOODS_BOX(box45_customs_value, number),
                               GTD_GOODS_BOX(box46_statistical_value, number)});
    // Adds eight boxes per line. Rate and percent both read line.rate: the first yields the number
    // at its start, the second what follows that number.
    for (int k = 1; k <= 3; ++k) {
        const auto line = formats::box47_line(k);
        const auto& n = kBox47[k - 1];
        boxes.insert(
            boxes.end(),
            {GoodsBox{n.kind, line.kind, K::code}, GoodsBox{n.mark, line.mark, K::text},
             GoodsBox{n.base, line.base, K::number}, GoodsBox{n.rate, line.rate, K::rate},
             GoodsBox{n.percent, line.rate, K::rate_unit}, GoodsBox{n.sum, line.sum, K::number},
             GoodsBox{n.currency, line.letters, K::text},
             GoodsBox{n.method, line.method, K::text}});
    }
    // The remaining fields follow the charges. The two flag fields are K::byte, so their binary
    // value is given as a number even when it is 0.
    boxes.insert(boxes.end(), {
                                  GTD_GOODS_BOX(duty_preferential_percent, number),
                                  GTD_GOODS_BOX(duty_full_percent, number),
                                  GTD_GOODS_BOX(duty_preferential_ecu, number),
                                  GTD_GOODS_BOX(duty_full_ecu, number),
                                  GTD_GOODS_BOX(duty_ecu_unit, code),
                                  GTD_GOODS_BOX(excise_percent, number),
                                  GTD_GOODS_BOX(excise_ecu, number),
                                  GTD_GOODS_BOX(excise_ecu_unit, code),
                                  GTD_GOODS_BOX(ecu_rate_unit, code),
                                  GTD_GOODS_BOX(item_flags, byte),
                                  GTD_GOODS_BOX(unit_flags, byte),
                                  GTD_GOODS_BOX(fee_share_kind, text),
                                  GTD_GOODS_BOX(fee_share, number),
                                  GTD_GOODS_BOX(fee_share_letters, text),
                                  GTD_GOODS_BOX(okpo_rni_code, code),
                              });
    return boxes;
}

#undef GTD_HEADER_BOX
#undef GTD_GOODS_BOX

constexpr std::uint8_t kBlank = formats::kBlank;

// Compares the byte itself, so the result does not depend on the locale and bytes above 7Fh are
// simply no digits.
bool is_digit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

// The bytes without the blanks around them.
std::span<const std::uint8_t> trimmed(std::span<const std::uint8_t> bytes) {
    // Zero bytes count as blanks at both ends, but those between other characters stay. A field of
    // nothing else gives an empty span. The result is a view into the caller's bytes and lives no
    // longer than they do.
    std::size_t begin = 0, end = bytes.size();
    while (begin < end && (bytes[begin] == kBlank || bytes[begin] == 0)) ++begin;
    while (end > begin && (bytes[end - 1] == kBlank || bytes[end - 1] == 0)) --end;
    return bytes.subspan(begin, end - begin);
}

// Used for the error messages of read_value, which show the offending text decoded from code page
// 866.
std::string quoted_utf8(std::span<const std::uint8_t> bytes) {
    return "'" + cp866::decode(bytes) + "'";
}

// Decimal text as a JSON number: an optional minus, digits with at most one point; leading
// zeros dropped, "5." as 5 and ".5" as 0.5.
std::optional<std::string> number_literal(std::span<const std::uint8_t> text) {
    // The number is handled as text throughout, so no digit is lost to rounding. "-007.50" splits
    // into the sign, "007" and "50" and becomes "-7.50"; zeros at the end of the fraction are
    // kept.
    std::string sign, whole, fraction;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t b = text[i];
        // A minus counts only as the first character. A later one, a second point, a comma or an
        // inner blank ends in the refusal below.
        if (b == '-' && i == 0) {
            sign = "-";
        } else if (b == '.' && !point) {
            point = true;
        } else if (is_digit(b)) {
            (point ? fraction : whole) += static_cast<char>(b);
        } else {
            return std::nullopt;
        }
    }
    // A lone "-", "." or "-." has no digit and is no number.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // For "000" find_first_not_of gives npos; min turns that into the full length, so everything
    // is erased and the next line puts back a single "0". The same line supplies the 0 before
    // ".5".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) whole = "0";
    // A zero loses its minus: "-0.00" becomes "0.00". The search also gives npos for an empty
    // fraction, which covers "-0".
    if (whole == "0" && fraction.find_first_not_of('0') == std::string::npos) sign.clear();
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

// Where the unit of a rate begins: after its sign, digits and point.
std::size_t rate_unit_start(std::span<const std::uint8_t> rate) {
    // For "12.5%" this gives 4, for "5 ECU" 1 and for text that starts with a letter 0. Points are
    // not counted, so "1.2.3" passes whole and is left for number_literal to refuse.
    std::size_t at = 0;
    while (at < rate.size() &&
           (is_digit(rate[at]) || rate[at] == '.' || (at == 0 && rate[at] == '-')))
        ++at;
    return at;
}

// Joins a field of several equal lines into one text. With three lines of four bytes, "AB", a
// blank line and "CD" give "AB", an empty line and "CD"; each line loses the blanks on both sides.
std::string text_of_lines(std::span<const std::uint8_t> bytes, std::uint8_t lines) {
    // The max keeps the division valid when lines is 0; the loop then does not run and the text is
    // empty. Since the division rounds down, every subspan stays inside the field.
    const std::size_t width = bytes.size() / std::max<std::uint8_t>(lines, 1);
    std::string out;
    std::size_t pending_breaks = 0;
    for (std::size_t k = 0; k < lines; ++k) {
        const auto line = trimmed(bytes.subspan(k * width, width));
        if (line.empty()) {
            // Blank lines are only counted at first. They are written once a filled line follows,
            // so those at the start and the end of the field vanish and those in between are kept.
            if (!out.empty()) ++pending_breaks;
            continue;
        }
        // One break ends the previous line, and one more stands for each blank line skipped since.
        if (!out.empty()) out.append(pending_breaks + 1, '\n');
        pending_breaks = 0;
        out += cp866::decode(line);
    }
    return out;
}

}  // namespace

// The static vector is filled at the first call and never changed afterwards, so the returned span
// stays valid between calls and the boxes keep their addresses.
std::span<const HeaderBox> header_boxes() {
    static const std::vector<HeaderBox> boxes = make_header_boxes();
    return boxes;
}

std::span<const GoodsBox> goods_boxes() {
    static const std::vector<GoodsBox> boxes = make_goods_boxes();
    return boxes;
}

// Takes exactly eight bytes with slashes at positions 2 and 5: "05/03/96" becomes "1996-03-05". A
// blank in place of a leading zero is refused.
std::optional<std::string> iso_date(std::span<const std::uint8_t> ddmmyy) {
    if (ddmmyy.size() != 8 || ddmmyy[2] != '/' || ddmmyy[5] != '/') return std::nullopt;
    int parts[3] = {};
    for (int p = 0; p < 3; ++p) {
        // Day, month and year start at bytes 0, 3 and 6, hence the step of 3.
        const std::uint8_t high = ddmmyy[p * 3], low = ddmmyy[p * 3 + 1];
        if (!is_digit(high) || !is_digit(low)) return std::nullopt;
        parts[p] = (high - '0') * 10 + (low - '0');
    }
    // Two-digit years cover 1980 to 2079: 80 gives 1980 and 79 gives 2079.
    const int year = parts[2] < 80 ? 2000 + parts[2] : 1900 + parts[2];
    // The month is tested before days_in_month is called, so that function only gets months 1 to
    // 12.
    if (parts[1] < 1 || parts[1] > 12 || parts[0] < 1 ||
        parts[0] > formats::days_in_month(year, parts[1]))
        return std::nullopt;
    // Works for 0 to 99; day and month have been checked by now and are at most 31.
    auto two = [](int n) {
        return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    };
    return std::to_string(year) + "-" + two(parts[1]) + "-" + two(parts[0]);
}

// lines matters only for K::text, where it is the number of equal lines the field is divided into.
BoxValue read_value(std::span<const std::uint8_t> bytes, ValueKind kind, std::uint8_t lines) {
    BoxValue value;
    // Handled before trimming, because a binary 0 would be trimmed away as a blank and the value
    // lost. An empty span also reads as 0.
    if (kind == K::byte) {
        value.shape = BoxValue::Shape::number;
        value.text = std::to_string(bytes.empty() ? 0 : bytes[0]);
        return value;
    }
    auto text = trimmed(bytes);
    // A blank field is not an error, whatever its kind.
    if (text.empty()) return value;
    // Both kinds get the whole rate field. From "15.5 %" K::rate goes on with "15.5" and
    // K::rate_unit returns "%".
    if (kind == K::rate || kind == K::rate_unit) {
        const std::size_t unit = rate_unit_start(text);
        if (kind == K::rate_unit) {
            const auto letters = trimmed(text.subspan(unit));
            // A rate without a unit keeps the initial shape and an empty text, just like a blank
            // field.
            if (!letters.empty()) value.shape = BoxValue::Shape::text;
            value.text = cp866::decode(letters);
            return value;
        }
        text = trimmed(text.first(unit));
        // A field that starts with its unit has no number, which counts as blank and not as an
        // error.
        if (text.empty()) return value;
    }
    switch (kind) {
        case K::text:
            value.shape = BoxValue::Shape::text;
            // Passes the untrimmed bytes: lines are found by their distance from the field's
            // start, and trimming first would shift them.
            value.text = text_of_lines(bytes, lines);
            return value;
        case K::code:
            value.shape = BoxValue::Shape::text;
            // Codes stay text, so "007" keeps its zeros, which number_literal would drop.
            value.text = cp866::decode(text);
            return value;
        case K::count:
        case K::rate:
        case K::number: {
            const auto literal = number_literal(text);
            // The literal is tested, not the typed text: "5." has become "5" and passes as a
            // count, while "5.0" keeps its point and is refused.
            const bool whole = literal && literal->find('.') == std::string::npos;
            if (!literal || (kind == K::count && !whole)) {
                // On an error shape and text stay as constructed, so a caller has to look at error
                // to tell a bad value from a blank one.
                value.error = quoted_utf8(text) +
                              (kind == K::count ? " is not a whole number" : " is not a number");
                return value;
            }
            value.shape = BoxValue::Shape::number;
            value.text = *literal;
            return value;
        }
        case K::date: {
            // A date field is blank until typed; its slashes alone are no date yet.
            if (std::all_of(text.begin(), text.end(),
                            [](std::uint8_t b) { return b == kBlank || b == '/'; }))
                return value;
            // Gets the whole field, since iso_date expects the slashes at fixed places counted
            // from its start.
            const auto iso = iso_date(bytes);
            if (!iso) {
                value.error = quoted_utf8(text) + " is not a date (dd/mm/yy)";
                return value;
            }
            value.shape = BoxValue::Shape::date;
            value.text = *iso;
            return value;
        }
        // Both kinds have returned above; naming them here keeps the switch complete for compilers
        // that warn about unhandled enumerators.
        case K::byte:
        case K::rate_unit:
            break;
    }
    return value;
}

}  // namespace gtd::opendata
