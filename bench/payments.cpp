// The whole payment calculation of a 99-item declaration (import with duty, excise and VAT,
// every field of the form left to the calculation), beside a plain copy of the same records in
// the same run, as the floor any recalculation pays for taking the items out of their blocks
// and back. Budget: well under 1 ms per recalculation, so it can run on every field left: the
// table shows the median of many recalculations against 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "customs/field_marks.hpp"
#include "customs/payment_calculation.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "gtd_run.hpp"
#include "platform/text/cp866.hpp"

namespace {

using namespace gtd;
using formats::kGoodsItem;
using formats::kHeader;

constexpr std::size_t kItems = 99;
constexpr double kRecalculationBudgetMs = 1;
constexpr int kRecalculations = 301;

template <std::size_t N>
void put(std::array<std::uint8_t, N>& record, formats::Field<N> f, const std::string& text) {
    formats::put_field(record, f, cp866::encode(text));
}

struct Declaration {
    formats::HeaderRecord header;
    std::vector<formats::GoodsItemRecord> items;
};

Declaration import_of_99_items() {
    Declaration d;
    formats::blank_record(d.header);
    d.header[kHeader.type_class.offset] = 7;
    put(d.header, kHeader.national_currency_letters, "грн");
    put(d.header, kHeader.box23_contract_rate, "1.78");
    put(d.header, kHeader.box23_dollar_rate, "1.78");
    put(d.header, kHeader.ecu_rate, "2.21");
    put(d.header, kHeader.costs_rate, "1.78");
    put(d.header, kHeader.transport_insurance, "1250.00");
    put(d.header, kHeader.cif_daf_adjustment, "300.00");
    put(d.header, formats::payment_line_parts(kHeader.box47a_line1).kind, "10");
    put(d.header, kHeader.box47a_base_fee, "30");
    put(d.header, kHeader.box47a_percent_rate, "0.2");
    put(d.header, kHeader.box47a_sheet_fee, "10");
    put(d.header, kHeader.box3_sheets, "34");
    d.items.resize(kItems);
    for (std::size_t k = 0; k < kItems; ++k) {
        auto& item = d.items[k];
        formats::blank_record(item);
        put(item, kGoodsItem.box42_invoice_value, std::to_string(100 + k * 7) + ".50");
        put(item, kGoodsItem.box35_gross_weight, std::to_string(10 + k) + ".250");
        put(item, kGoodsItem.box38_net_weight, std::to_string(9 + k) + ".125");
        put(item, kGoodsItem.box31_packages, std::to_string(1 + k % 5));
        put(item, kGoodsItem.box36_preference, "00");
        put(item, kGoodsItem.box36_vat_preference, "00");
        put(item, kGoodsItem.duty_preferential_percent, "10");
        put(item, kGoodsItem.duty_preferential_ecu, "0.5");
        put(item, kGoodsItem.excise_percent, "5");
        put(item, kGoodsItem.ecu_quantity, std::to_string(5 + k));
    }
    return d;
}

editor::PaymentRules import_rules() {
    editor::PaymentRules rules;
    rules.flags = {1, 1, 1};
    rules.vat_rate = {'2', '0', ' ', ' ', ' ', ' ', ' '};
    auto marks = editor::builtin_marks();
    for (auto& screen : marks)
        for (auto& m : screen) m = {formats::field_state::used, formats::field_mark::computed};
    rules.marks = editor::PaymentMarks(marks);
    return rules;
}

// The records copied as the editor takes them out of their blocks and puts them back.
void BM_PlainCopyOf99Items(benchmark::State& state) {
    const Declaration source = import_of_99_items();
    Declaration d = source;
    for (auto _ : state) {
        std::vector<formats::GoodsItemRecord> items = source.items;
        benchmark::DoNotOptimize(items.data());
        std::copy(items.begin(), items.end(), d.items.begin());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopyOf99Items)->Unit(benchmark::kMicrosecond);

void BM_RecalculationOf99Items(benchmark::State& state) {
    const Declaration source = import_of_99_items();
    const editor::PaymentRules rules = import_rules();
    Declaration d = source;
    double ms = 0;
    for (auto _ : state) {
        ms = gtd::bench::median_ms(kRecalculations, [&] {
            std::vector<formats::GoodsItemRecord> items = source.items;
            editor::recalculate_payments(rules, {d.header, items, 0});
            benchmark::DoNotOptimize(items.data());
            std::copy(items.begin(), items.end(), d.items.begin());
            benchmark::ClobberMemory();
        });
    }
    // A calculation that did nothing would leave box 12 blank.
    const auto box12 = std::span(d.header).subspan(kHeader.box12_customs_value.offset,
                                                   kHeader.box12_customs_value.width);
    if (std::all_of(box12.begin(), box12.end(), [](std::uint8_t b) { return b == ' '; }))
        return state.SkipWithError("the recalculation left box 12 blank");
    gtd::bench::report(state, ms, std::nullopt, kRecalculationBudgetMs);
}
BENCHMARK(BM_RecalculationOf99Items)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
