// paytyp run headless: a table of its own with one value typed, one switched by clicks and
// saved with F9 keeping the time stamp; the table the root builder ships taking a typed value.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "formats/payment_table.hpp"
#include "platform/text/cp866.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using PaymentsByType = Scenario;

std::vector<std::uint8_t> read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

formats::PaymentEntry entry_of(const formats::DeclarationType& type, std::uint8_t duty,
                               std::uint8_t excise, std::uint8_t vat) {
    formats::PaymentEntry e;
    e.type = type;
    e.duty = duty;
    e.excise = excise;
    e.vat = vat;
    return e;
}

TEST_F(PaymentsByType, TypedAndSwitchedValuesAreSavedAndTheTimeStampStays) {
    const fs::path table = root() / "dat" / "graf.dat";
    const formats::PaymentEntry entries[] = {
        entry_of("ИМ 040 "_cp, 1, 0, 3),
        entry_of("ЭК 010 "_cp, 0, 2, 1),
        entry_of("ТР 080 "_cp, 3, 3, 1),
    };
    const auto stored = formats::build_payment_table(entries, {});
    {
        std::ofstream out(table, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(stored.data()),
                  static_cast<std::streamsize>(stored.size()));
    }
    // A DOS time stamp counts in two seconds.
    auto old_time = std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() -
                                                             std::chrono::hours(24 * 400));
    old_time -= std::chrono::seconds(old_time.time_since_epoch().count() % 2);
    fs::last_write_time(table, old_time);
    const auto before = fs::last_write_time(table);

    // Three types: the window's frame is on row 8, the types on rows 11-13, value 6 of a line
    // at column 73.
    auto played = play("screen Down \"да \" click 73 13 click 73 13 F9", {"paytyp", "0"});
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 2u);
    const Dump& first = played.dumps.front();
    EXPECT_TRUE(first.contains(" ПЛАТЕЖИ ПО ТИПАМ ДЕКЛАРАЦИЙ ")) << first.text();
    EXPECT_EQ(first.row(11),
              " ║  ИМ  . 0 . 40   │   да    /   нет    │  нет   /   нет    │  да    /   да  ║")
        << first.text();
    EXPECT_TRUE(first.row(24).starts_with(" Помощь  Машина")) << first.text();

    const auto after = read_bytes(table);
    ASSERT_EQ(after.size(), stored.size());
    EXPECT_TRUE(std::equal(after.begin() + formats::kPaymentIndexSize, after.end(),
                           stored.begin() + formats::kPaymentIndexSize));
    const auto index = formats::parse_payment_index(after);
    EXPECT_EQ(index.entry(0).duty, 1);
    EXPECT_EQ(index.entry(1).duty, 1) << "\"да \" typed over \"нет\"";
    EXPECT_EQ(index.entry(2).vat, 3) << "the second VAT value switched by a click";
    EXPECT_EQ(fs::last_write_time(table), before);
}

// The table the root builder ships opens, and a value typed into it is all that changes.
TEST_F(PaymentsByType, TheShippedTableTakesATypedValue) {
    const fs::path table = root() / "dat" / "graf.dat";
    const auto before = read_bytes(table);
    ASSERT_GT(before.size(), formats::kPaymentIndexSize);
    auto expected = formats::parse_payment_index(before);
    ASSERT_GT(expected.entry_count(), 0u);
    auto first = expected.entry(0);
    first.duty |= formats::payment_flag::second;
    expected.set_entry(0, first);

    auto played = play("screen Tab \"да \" F9", {"paytyp", "0"});
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps.front().contains(" ПЛАТЕЖИ ПО ТИПАМ ДЕКЛАРАЦИЙ "))
        << played.dumps.front().text();

    const auto after = read_bytes(table);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(formats::parse_payment_index(after).bytes, expected.bytes);
    EXPECT_TRUE(std::equal(after.begin() + formats::kPaymentIndexSize, after.end(),
                           before.begin() + formats::kPaymentIndexSize));
}

}  // namespace
}  // namespace gtd::test
