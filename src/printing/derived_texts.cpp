/*
 * Fills texts that are worked out from the header, the goods items and the setup: sheet numbers, a
 * party block, weights, a duty code and running totals. They share one byte area, where derived()
 * finds the place of a text by its name and returns a writable view into it. new_derived_area
 * makes the area, and the set functions then overwrite their own texts in it. clear_totals must
 * come before the first add_to_totals of a new run, since the totals accumulate in the area
 * itself.
 */
#include "printing/derived_texts.hpp"

#include <algorithm>

#include "customs/decimal_arithmetic.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::output {

namespace {

using formats::kBlank;
using formats::kGoodsItem;
using formats::kHeader;

constexpr std::uint8_t kCrossOut = 'X';
constexpr auto kKilograms = "кг"_cp;
constexpr std::uint8_t kDutyClassLimit = 6;
constexpr std::size_t kPaymentRowAmount = 25, kPaymentRowWidth = 42;

template <class Record, class F>
ByteSpan bytes_of(const Record& record, const F& field) {
    // A view into the record, not a copy, so the record must outlive it.
    return ByteSpan(record).subspan(field.offset, field.width);
}

void copy_into(MutableBytes to, std::size_t at, ByteSpan from) {
    // What does not fit after `at` is cut off, and target bytes that are not reached keep their
    // old content.
    std::copy_n(from.begin(), std::min(from.size(), to.size() - std::min(at, to.size())),
                to.begin() + static_cast<std::ptrdiff_t>(at));
}

bool blank(ByteSpan b) {
    return std::all_of(b.begin(), b.end(), [](std::uint8_t c) { return c == kBlank; });
}

// Every blank that follows another blank dropped, then blank-padded to the same width.
void compress_blanks(MutableBytes line) {
    // Works in place because `out` never passes `i`. A leading run keeps one blank: "  5   kg"
    // becomes " 5 kg" and three blanks.
    std::size_t out = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == kBlank && out > 0 && line[out - 1] == kBlank) continue;
        line[out++] = line[i];
    }
    std::fill(line.begin() + static_cast<std::ptrdiff_t>(out), line.end(), kBlank);
}

}  // namespace

// An unknown name gives an empty span. Callers here index the result without a test, so the names
// they use must be in the table and wide enough.
MutableBytes derived(DerivedArea& area, std::string_view name) {
    const DerivedText* d = derived_text(name);
    return d ? MutableBytes(area).subspan(d->offset, d->width) : MutableBytes();
}

DerivedArea new_derived_area(const PrinterSetup& setup) {
    DerivedArea area;
    area.fill(kBlank);
    derived(area, "spacing")[0] = setup.line_spacing;
    auto cross = derived(area, "cross");
    std::fill(cross.begin(), cross.end(), kCrossOut);
    return area;
}

void set_sheet_fields(DerivedArea& area, unsigned sheet, const formats::HeaderRecord& header,
                      std::size_t items, bool one_of_one_allowed) {
    auto number = derived(area, "sheet"), count = derived(area, "sheets");
    if (items == 1 && !one_of_one_allowed) {
        std::fill(number.begin(), number.end(), kBlank);
        std::fill(count.begin(), count.end(), kBlank);
        return;
    }
    // Two digits with the tens blank when zero: sheet 7 gives " 7" and 12 gives "12"; from 100 on
    // the hundreds are dropped.
    number[0] = sheet / 10 % 10 ? static_cast<std::uint8_t>('0' + sheet / 10 % 10) : kBlank;
    number[1] = static_cast<std::uint8_t>('0' + sheet % 10);
    copy_into(count, 0, bytes_of(header, kHeader.box3_sheets));
}

void set_party_block(DerivedArea& area, const formats::HeaderRecord& header, std::size_t items) {
    auto party = derived(area, "party");
    std::fill(party.begin(), party.end(), kBlank);
    if (items <= 1) return;
    // A code counts as present when its first character is not blank; box 2 wins when both are
    // present.
    const bool box2 = header[kHeader.box2_code.offset] != kBlank;
    const bool box8 = header[kHeader.box8_code.offset] != kBlank;
    if (!box2 && !box8) return;
    const auto& code = box2 ? kHeader.box2_code : kHeader.box8_code;
    const auto& name = box2 ? kHeader.box2_name : kHeader.box8_name;
    copy_into(party, 0, bytes_of(header, code));
    copy_into(party, code.width, bytes_of(header, name.line(1)));
    copy_into(party, code.width + name.line_width(), bytes_of(header, name.line(2)));
}

void set_weight_texts(DerivedArea& area, const formats::HeaderRecord& header,
                      const formats::GoodsItemRecord& item, bool net_weight,
                      bool net_weight_setting) {
    auto box41 = derived(area, "box41"), weight = derived(area, "weight");
    std::fill(box41.begin(), box41.end(), kBlank);
    std::fill(weight.begin(), weight.end(), kBlank);
    const ByteSpan unit = bytes_of(header, kHeader.box41_weight_unit);
    const ByteSpan net = bytes_of(item, kGoodsItem.box38_net_weight);
    auto net_weight_and_kilograms = [&] {
        copy_into(weight, 0, net);
        copy_into(weight, net.size() + 1, kKilograms);
    };
    // Puts the weight unit and "/" before the unit code in box41, and the net weight in kilograms
    // and "/" before the quantity in weight.
    if (net_weight) {
        copy_into(box41, 0, unit);
        box41[3] = '/';
        net_weight_and_kilograms();
        weight[net.size() + 1 + kKilograms.size()] = '/';
    }
    copy_into(box41, 4, bytes_of(item, kGoodsItem.box41_unit_code));
    copy_into(weight, 14, bytes_of(item, kGoodsItem.box31_quantity));
    copy_into(weight, 25, bytes_of(item, kGoodsItem.box31_quantity_unit));
    // With net_weight set the line already holds a "/", so this case is for a line where neither
    // the quantity nor its unit was filled in. It must be tested before the net weight is written.
    if (blank(weight) && net_weight_setting) {
        copy_into(box41, 0, unit);
        net_weight_and_kilograms();
    }
    // Comes last, because the parts above are placed at fixed columns and the gaps between them
    // depend on how full the fields are.
    compress_blanks(weight);
}

void set_duty_code(DerivedArea& area, const formats::HeaderRecord& header) {
    auto duty = derived(area, "duty");
    // The class is compared as a byte value, not as a digit character: 5 gives "40" and 6 gives
    // "20".
    const bool low = header[kHeader.type_class.offset] < kDutyClassLimit;
    duty[0] = low ? '4' : '2';
    duty[1] = '0';
}

void set_currency_label(DerivedArea& area, const formats::HeaderRecord& header) {
    copy_into(derived(area, "currency"), 0, bytes_of(header, kHeader.national_currency_letters));
}

void clear_totals(DerivedArea& area) {
    for (auto name : {"total1", "total2", "total3"}) {
        auto total = derived(area, name);
        std::fill(total.begin(), total.end(), kBlank);
    }
}

void add_to_totals(DerivedArea& area, const formats::GoodsItemRecord& item) {
    const std::string_view names[] = {"total1", "total2", "total3"};
    const std::size_t first_row = kGoodsItem.box47_lines.offset;
    for (std::size_t j = 0; j < 3; ++j) {
        auto total = derived(area, names[j]);
        // Rows are 42 bytes apart with the amount 25 bytes in, so the amount for total2 starts 67
        // bytes after the first row does. It is read as wide as the total it goes into.
        const ByteSpan amount = ByteSpan(item).subspan(
            first_row + j * kPaymentRowWidth + kPaymentRowAmount, total.size());
        // The total is both operand and result, so calling this twice for one item counts that
        // item twice.
        common::decimal_calculate(common::kDecimalAdd, total, amount, total);
    }
}

}  // namespace gtd::output
