// The copy's records and tables: the descriptors divide the records into the fields the
// builders write, boxes land where the copy carries them, and the checksum equals one computed
// here from the rules alone.
#include <gtest/gtest.h>

#include "formats/bytes.hpp"
#include "formats/copy_records.hpp"
#include "formats/copy_tables.hpp"
#include "formats/dbase_table.hpp"
#include "printing/copy_checksum.hpp"
#include "printing/copy_fixture.hpp"

namespace gtd::test::copy {
namespace {

using namespace gtd::output;

std::string text_at(const std::vector<std::uint8_t>& record, std::size_t at, std::size_t width) {
    return cp866::decode(std::span(record).subspan(at, width));
}

TEST(CopyTables, DescriptorsDivideTheRecordsIntoTheirFields) {
    const auto declarations = copy_declaration_table_fields();
    const auto goods = copy_goods_table_fields();
    EXPECT_EQ(declarations.size(), kCopyDeclarationFields + 1);
    EXPECT_EQ(goods.size(), kCopyGoodsFields);
    EXPECT_EQ(formats::dbase_record_length(declarations), kCopyDeclarationRecord);
    EXPECT_EQ(formats::dbase_record_length(goods), kCopyGoodsRecord);
    EXPECT_EQ(copy_table_file(declarations).size(), 32u * 96 + 1);
    EXPECT_EQ(copy_table_file(goods).size(), 32u * 68 + 1);
    EXPECT_EQ(declarations.back().length, kChecksumWidth);
    for (const auto& f : declarations)
        if (f.type == 'C') {
            EXPECT_EQ(f.decimals, 0) << f.name;  // readers add C decimals to the length
        }
}

TEST(CopyRecords, BoxesLandWhereTheCopyCarriesThem) {
    const auto d = sample_declaration(17, 2);
    const auto record = copy_declaration_fields(d.header).record();
    ASSERT_EQ(record.size(), kCopyDeclarationRecord - kChecksumWidth);
    const auto item1 =
        copy_goods_fields(d.header, d.items[0], true, {{'9', '8', '0'}, false}).record();
    const auto item2 =
        copy_goods_fields(d.header, d.items[1], false, {{'9', '8', '0'}, false}).record();
    ASSERT_EQ(item1.size(), kCopyGoodsRecord);
    struct Case {
        const std::vector<std::uint8_t>* record;
        std::size_t at, width;
        const char* expected;
    };
    const std::string kBlankRow(54, ' ');
    const Case cases[] = {
        {&record, 0, 1, " "},     // deletion flag
        {&record, 1, 3, " ИМ"},   // two letters move right
        {&record, 4, 4, "40  "},  // box 1 digit and regime
        {&record, 161, 35, "                                   "},
        {&record, 120, 41, "        Отправитель                      "},
        {&record, 304, 5, "12500"},
        {&record, 311, 5, "00017"},                 // declaration number
        {&record, 630, 19, "            1234.50"},  // box 12
        {&record, 743, 8, "19960305"},              // box 14 date
        {&record, 875, 16, "      5.1234    "},     // exchange rate
        {&record, 1043, 8, "        "},             // box 48 left blank
        {&record, 1601, 8, "19960115"},
        {&item1, 8, 5, "00017"},
        {&item1, 13, 8, "Товар 1 "},
        {&item1, 297, 14, "         12.5 "},       // quantity
        {&item1, 311, 2, " 1"},                    // box 32
        {&item1, 313, 9, "847120900"},             // code without its points
        {&item1, 394, 19, "            -250.75"},  // the sign kept, as in the export
        {&item1, 741, 3, " 10"},                   // box 47а line 1 first
        {&item1, 744 + 1, 19, "             125.00"},
        {&item1, 792, 3, "980"},  // its currency
        {&item1, 795, 3, " 20"},  // then the item's own rows
        {&item1, 846, 3, "980"},
        {&item1, 900, 3, "   "},               // an empty row has no currency
        {&item2, 741, 3, " 20"},               // other items: own rows first
        {&item2, 903, 54, kBlankRow.c_str()},  // and a blank fourth row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at));
        EXPECT_EQ(text_at(*c.record, c.at, c.width), c.expected);
    }
}

// The copy's numbers and dates are the export's: leading zeros stay unless the digits fill the
// field, and a two-digit year below 80 is of the 2000s.
TEST(CopyRecords, NumbersAndDatesAsTheExportWritesThem) {
    CopyRecordWriter w;
    w.number(cp866::encode("017"), 5, 0);
    w.number(cp866::encode("00017"), 5, 0);
    w.number({}, 3, 0);
    w.blank_number(4, 0);
    w.date(cp866::encode("15/01/26"));
    w.date(cp866::encode("15/01/96"));
    w.date(cp866::encode("        "));
    EXPECT_EQ(text_at(w.record(), 1, 41), std::string("  017") + "   17" + "  0" + "    " +
                                              "20260115" + "19960115" + "        ");
    EXPECT_EQ(w.columns()[3].type, 'N');  // a blank number is still a number column
}

TEST(CopyChecksum, TextPutsTheSignBeforeTheFirstDigit) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "          "},       {7, "         7"},         {-1, "        -1"},
        {-389427, "   -389427"}, {123456789, " 123456789"},
    };
    for (const auto& [sum, text] : cases) {
        const auto got = checksum_text(sum);
        EXPECT_EQ(std::string(got.begin(), got.end()), text) << sum;
    }
}

// --- the checksum computed from the rules, independently of the suite's routine

std::uint16_t crc16_bitwise(std::uint16_t crc, const std::vector<std::uint8_t>& bytes) {
    for (auto b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xF13C) : crc >> 1;
    }
    return crc;
}

std::vector<std::uint8_t> rule_normalised(char type, int decimals, std::vector<std::uint8_t> t) {
    const int n = static_cast<int>(t.size());
    if (type == 'D') return {t[6], t[7], '/', t[4], t[5], '/', t[2], t[3]};
    if (type != 'N') return t;
    if (decimals > 0) {
        for (int i = n - decimals; i < n; ++i)
            if (t[i] == ' ') t[i] = '0';
        t[n - decimals - 1] = '.';
    }
    for (int i = 0; i < n - 1; ++i) {
        if (t[i] == ' ') continue;
        if (t[i] != '0') break;
        t[i] = ' ';
    }
    const int units = decimals > 0 ? n - decimals - 2 : n - 1;
    if (t[units] == ' ') t[units] = '0';
    return t;
}

// Sum over the first `fields` fields of a record, the descriptors read from a table header.
std::int32_t rule_sum(std::int32_t s, const std::vector<std::uint8_t>& header,
                      const std::vector<std::uint8_t>& record, std::size_t fields) {
    std::size_t at = 1;
    for (std::size_t i = 0; i < fields; ++i) {
        const auto d = std::span(header).subspan(32 + 32 * i, 32);
        const std::size_t n = d[16];
        std::vector<std::uint8_t> text(record.begin() + static_cast<long>(at),
                                       record.begin() + static_cast<long>(at + n));
        const auto crc = crc16_bitwise(static_cast<std::uint16_t>(s & 0xFFFF),
                                       rule_normalised(static_cast<char>(d[11]), d[17], text));
        s += static_cast<std::int16_t>(crc);
        at += n;
    }
    return s;
}

TEST(CopyChecksum, EqualsTheSumComputedFromTheRules) {
    const auto d = sample_declaration(41, 3);
    const CopySettings settings{{'9', '8', '0'}, false};
    const auto declarations = copy_table_file(copy_declaration_table_fields());
    const auto goods = copy_table_file(copy_goods_table_fields());
    std::int32_t expected = 0;
    for (std::size_t k = 0; k < d.items.size(); ++k)
        expected = rule_sum(expected, goods,
                            copy_goods_fields(d.header, d.items[k], k == 0, settings).record(), 67);
    expected = rule_sum(expected, declarations, copy_declaration_fields(d.header).record(), 94);

    std::int32_t sum = 0;
    const auto dc = formats::dbase_columns(declarations), gc = formats::dbase_columns(goods);
    for (std::size_t k = 0; k < d.items.size(); ++k)
        sum = add_record(sum, copy_goods_fields(d.header, d.items[k], k == 0, settings).record(),
                         gc, 67);
    sum = add_record(sum, copy_declaration_fields(d.header).record(), dc, 94);
    EXPECT_EQ(sum, expected);
    EXPECT_NE(sum, 0);
}

}  // namespace
}  // namespace gtd::test::copy
