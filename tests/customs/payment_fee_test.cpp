// The payment calculation over whole declarations: the customs procedures fee of box 47а by
// its kind and sheets, its second line, boxes B and C, the items' fee shares, and fields the
// type makes editable.
#include <gtest/gtest.h>

#include "payment_cases.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// These cases follow the fee from its kind, rates and sheet counts into box 47a, and from there
// into the VAT base, boxes B and C and the items' shares. The sheet fee in dollars is turned into
// national currency and set against the per cent fee. With 3 in box 4 it is 30 + 3 x 10 = 60 USD,
// or 120.00 at the rate of 2.00, and the 2 sheets of box 3 are not added. The two lists before the
// expected values name fields made editable: a box 45 typed as 5000.00 then stands and gives a
// duty of 500.00.
const Case kFeeCases[] = {
    // 60.00 x 2150.00 / 3200.00 and 60.00 x 1050.00 / 3200.00.
    {"host setting 5: the items' shares of the fee",
     2,
     7,
     {0, 0, 0},
     true,
     false,
     join(base_item(1, "1000.00", "1.500", "3", "10"), base_item(2, "500.00", "0.5", "2", "5")),
     {},
     {},
     {g(1, kGoodsItem.fee_share_kind, "10p"), g(1, kGoodsItem.fee_share, "40.31"),
      g(1, kGoodsItem.fee_share_letters, "грн"), g(2, kGoodsItem.fee_share_kind, "10p"),
      g(2, kGoodsItem.fee_share, "19.68")}},

    {"host setting 5 with one item: no shares",
     1,
     7,
     {0, 0, 0},
     true,
     false,
     kOneItem,
     {},
     {},
     {g(1, kGoodsItem.fee_share_kind, "")}},

    // Box 3 is written " 2": 30 + (2 - 1) x 10 = 40 USD.
    {"fee per further sheet by box 3",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kHeader.box3_sheets, " 2")}),
     {},
     {},
     {h(kFee.rate, "  40USD"), h(kFee.sum, "80.00"), g(1, kVat.sum, "500.00"),
      h(kB1.amount, "80.00")}},

    {"fee per goods list sheet counted in box 4",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kHeader.box3_sheets, " 2"), h(kHeader.box4_specifications, "3")}),
     {},
     {},
     {h(kFee.rate, "  60USD"), h(kFee.sum, "120.00"), g(1, kVat.sum, "508.00")}},

    {"per cent fee larger than the sheet fee",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kHeader.box47a_percent_rate, "5"), h(kHeader.box47a_base_fee, "10")}),
     {},
     {},
     {h(kFee.rate, "  5"), h(kFee.sum, "110.00"), h(kFee.method, "10")}},

    // Paid in dollars: the sum is the 50 USD, box B leaves it out.
    {"kind 14: the fee in US dollars",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kFee.kind, "14"), h(kHeader.box47a_percent_rate, ""),
                     h(kHeader.box47a_base_fee, "50")}),
     {},
     {},
     {h(kFee.rate, "  50USD"), h(kFee.sum, "50"), h(kFee.letters, "USD"), h(kFee.method, "20"),
      h(kB1.kind, ""), h(kB1.amount, ""), g(1, kVat.base, "2470.00")}},

    {"kind 17: paid by method 20",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kFee.kind, "17")}),
     {},
     {},
     {h(kFee.sum, "60.00"), h(kFee.letters, "грн"), h(kFee.method, "20"), h(kB1.kind, "17")}},

    // 2 % (44.00) beats 10 USD (20.00): the fee becomes 5 USD, 2.00 x 5.
    {"kind 10 at 2 per cent becomes 5 USD",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kHeader.box47a_percent_rate, "2"), h(kHeader.box47a_base_fee, "10"),
                     h(kHeader.box47a_sheet_fee, "")}),
     {},
     {},
     {h(kFee.rate, "  5"), h(kFee.sum, "10.00"), h(kFee.base, "2200.00")}},

    // Box 12 of 1600.00 + 200.00 is below 2.00 x 1000: the line goes.
    {"kind 10 at 2 per cent below 1000 USD is cleared",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(base_item(1, "800.00", "2.000", "4", "10"),
          {h(kHeader.box47a_percent_rate, "2"), h(kHeader.box47a_base_fee, "10"),
           h(kHeader.box47a_sheet_fee, "")}),
     {},
     {},
     // box 12 comes into the base again after the items
     {h(kFee.kind, "10"), h(kFee.base, "1800.00"), h(kFee.rate, ""), h(kFee.sum, ""),
      h(kFee.letters, ""), h(kFee.method, ""), h(kB1.kind, "")}},

    {"no kind chosen: no fee",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kFee.kind, "")}),
     {},
     {},
     {h(kFee.sum, ""), h(kFee.letters, ""), h(kFee.method, ""), h(kB1.kind, "")}},

    // A deferred fee: box B line 1 shows the rate text.
    {"method 02 puts the rate text into box B",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kFee.method, "02")}),
     {kFee.method},
     {},
     {h(kB1.amount, "30U"), h(kB1.letters, "SD")}},

    // 0.1 x 20 = 2; 2200.00 x 0.1 / 100 = 2.20, into the first free box B line (3).
    {"second line of 47а",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kFee2.rate, "0.1")}),
     {kFee2.rate},
     {},
     {h(kHeader.box47a_line2_explanation, "0.05%x2=0.1"), h(kFee2.kind, "01"),
      h(kFee2.base, "2200.00"), h(kFee2.sum, "2.20"), h(kFee2.letters, "грн"),
      h(kFee2.method, "01"), h(kB3.kind, "01"), h(kB3.amount, "2.20"), h(kB3.separator, "-"),
      h(kC3.kind, "01"), h(kC3.separator, "-")}},

    // The typed 15 stays; 2480.00 x 15 / 100.
    {"a VAT rate the type makes editable",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {g(1, kVat.rate, "15")}),
     {},
     {kVat.rate},
     {g(1, kVat.rate, "15"), g(1, kVat.base, "2480.00"), g(1, kVat.sum, "372.00"),
      h(kB4.amount, "372.00")}},

    {"a box 45 the type makes editable keeps its value",
     1,
     7,
     {1, 0, 0},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.box45_customs_value, "5000.00")}),
     {},
     {kGoodsItem.box45_customs_value},
     {g(1, kGoodsItem.box45_customs_value, "5000.00"),
      g(1, kGoodsItem.box46_statistical_value, "5"), g(1, kDuty.sum, "500.00")}},

    {"no contract value: no invoice total, box 42 takes the share",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.box42_invoice_value, "")}),
     {},
     {},
     {h(kHeader.box22_contract_value, ""), h(kHeader.box22_invoice_total, ""),
      h(kHeader.box12_customs_value, ""), g(1, kGoodsItem.box42_invoice_value_national, "200.00"),
      g(1, kGoodsItem.box45_customs_value, "")}},
};

}  // namespace

// No test body stands here: the rows run through the TEST_P on WholeDeclaration in
// payment_calculation_test.cpp, so both sources must be linked into one test program. The prefix
// Fees keeps these names apart from those under Values. Names are reduced to letters and digits
// and must stay unique after that; in the default C locale the Cyrillic letter of "second line of
// 47а" drops out too, leaving "secondlineof47". Another TEST_P on the same fixture would also run
// for each of these rows.
INSTANTIATE_TEST_SUITE_P(Fees, WholeDeclaration, testing::ValuesIn(kFeeCases), case_name);

}  // namespace gtd::test
