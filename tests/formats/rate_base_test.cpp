/*
 * Checks lookups and edits in a base of duty rates spread over several files. base12.dat holds a
 * 16-byte header and 80-byte records, base13.dat leads from a heading to a record number, and
 * base11.dat and base14.dat are dictionaries of numbers and values that the records refer to by
 * index. A successful search makes a record current, and fields are then read from it or stored
 * into it. Record numbers start at 1, and kNotFoundRecord reports a miss.
 */
#include "formats/rate_base.hpp"

#include <gtest/gtest.h>

#include "fixtures/tariff_fixture.hpp"
#include "formats/bytes.hpp"

namespace gtd::formats {
namespace {

using test::code9;
using test::cp;

std::string str(std::span<const std::uint8_t> s) {
    return {s.begin(), s.end()};
}

// Fields are numbered from 1 but stored from 0, so n must be at least 1. Field 1 is the code,
// which is passed separately.
RateEntry entry(std::string_view code, std::vector<std::pair<int, std::string_view>> fields) {
    RateEntry e{code9(code), {}};
    for (auto [n, value] : fields) e.fields[static_cast<std::size_t>(n - 1)] = cp(value);
    return e;
}

class RateBaseTest : public testing::Test {
  protected:
    // Records are numbered 1 to 4 in this order, with the codes rising. Two of them share heading
    // 8471, which the heading and prefix searches need.
    RateBaseTest() {
        root.put_rate_base(write_rate_base(std::vector{
            entry("010110000", {{2, "166"}, {5, "10"}}),
            entry("847130000", {{2, "796"},
                                {4, "5"},
                                {5, "10"},
                                {10, "Закон 1"},
                                {15, "да "},
                                {25, "да "},
                                {26, "НДС 20%"}}),
            entry("847130100", {{2, "796"}, {4, "5"}, {43, "166"}}),
            entry("847200000", {{2, "166"}, {8, "20"}}),
        }));
    }
    // The buffer starts out full of '#', so a byte that get_field leaves unwritten shows up in the
    // comparison. The length may be larger than the field.
    std::string field(RateBase& base, int n, std::size_t length) {
        std::vector<std::uint8_t> out(length, '#');
        base.get_field(n, out);
        return str(out);
    }
    // The file size shows whether a store shared an entry or appended one; width must be the entry
    // size of that dictionary.
    std::size_t dictionary_entries(std::string_view name, std::size_t width) {
        return root.get(name).size() / width;
    }
    test::TariffRoot root;
};

TEST_F(RateBaseTest, FindsCodesThroughTheHeadingIndex) {
    RateBase base(root.files());
    EXPECT_EQ(base.count(), 4);
    struct Case {
        std::string_view code;
        std::uint16_t record;
    } cases[] = {
        {"847130000", 2},
        {"8471300009", 2},
        {"847130100", 3},
        {"847200000", 4},
        {"010110000", 1},
        {"847130200", kNotFoundRecord},  // heading indexed, code absent
        {"850410000", kNotFoundRecord},  // heading not indexed
    };
    // The ten-digit 8471300009 finds record 2, so the tenth digit plays no part. A missing code in
    // a known heading and an unknown heading give the same answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code));
        EXPECT_EQ(base.find_code(test::cp(c.code)), c.record);
    }
}

TEST_F(RateBaseTest, FieldsReadAsText) {
    RateBase base(root.files());
    ASSERT_EQ(base.find_code(cp("847130000")), 2);
    // The nine-digit code reads as ten digits, with a 0 at the end.
    EXPECT_EQ(field(base, 1, 10), "8471300000");
    EXPECT_EQ(field(base, 2, 3), "796");
    EXPECT_EQ(field(base, 3, 3), "   ");
    EXPECT_EQ(field(base, 4, 7), "5      ");
    EXPECT_EQ(field(base, 6, 7), "       ");
    EXPECT_EQ(field(base, 10, 30), str(cp("Закон 1                       ")));
    EXPECT_EQ(field(base, 15, 3), str(cp("да ")));
    // An unset flag reads as a word, unlike the empty fields 3 and 6, which read as blanks.
    EXPECT_EQ(field(base, 17, 3), str(cp("нет")));
    EXPECT_EQ(field(base, 26, 7), str(cp("НДС 20%")));
    EXPECT_EQ(field(base, 4, 10), "5         ");  // beyond the field's width: blanks
    // Numbers that name no field still fill the whole buffer with blanks.
    EXPECT_EQ(field(base, 45, 5), "     ");
    EXPECT_EQ(field(base, 0, 5), "     ");
}

TEST_F(RateBaseTest, StoringValuesSharesOrAppendsDictionaryEntries) {
    RateBase base(root.files());
    ASSERT_EQ(base.find_code(cp("847200000")), 4);
    const std::size_t values = dictionary_entries("base14.dat", 7);
    const std::size_t numbers = dictionary_entries("base11.dat", 2);

    // The fixture already uses 10 in records 1 and 2, so this record takes over the existing index
    // and the file does not grow.
    EXPECT_EQ(base.set_field(5, cp("10     ")), kStored);  // known value
    EXPECT_EQ(dictionary_entries("base14.dat", 7), values);
    EXPECT_EQ(base.set_field(6, cp("0.75   ")), kStored);  // new value
    EXPECT_EQ(dictionary_entries("base14.dat", 7), values + 1);
    // 796 is in the number dictionary too, so of this store and the next only the 7 adds an entry.
    EXPECT_EQ(base.set_field(3, cp("796")), kStored);
    EXPECT_EQ(base.set_field(43, cp("  7")), kStored);  // blanks count as 0: number 7
    EXPECT_EQ(dictionary_entries("base11.dat", 2), numbers + 1);
    EXPECT_EQ(base.set_field(8, cp("0      ")), kStored);  // "0 " stands for no value
    // The record holds a two-byte index at offset 15 for field 8. It becomes 0, which reads back
    // as blanks.
    EXPECT_EQ(get_u16(base.current_record(), 15), 0);
    EXPECT_EQ(field(base, 8, 7), "       ");
    // A store into field 1 reports kStored but leaves the code alone; a changed code would no
    // longer agree with the heading index.
    EXPECT_EQ(base.set_field(1, cp("0000000000")), kStored);

    // base has not been closed here, so a second RateBase sees the values only if set_field has
    // already written them to the files.
    RateBase again(root.files());
    ASSERT_EQ(again.find_code(cp("847200000")), 4);
    EXPECT_EQ(field(again, 5, 7), "10     ");
    EXPECT_EQ(field(again, 6, 7), "0.75   ");
    EXPECT_EQ(field(again, 3, 3), "796");
    EXPECT_EQ(field(again, 43, 3), "007");
    EXPECT_EQ(field(again, 8, 7), "       ");
    EXPECT_EQ(field(again, 1, 10), "8472000000");  // the code is not changed
}

TEST_F(RateBaseTest, OnlyLowerCaseYesSetsAFlag) {
    RateBase base(root.files());
    ASSERT_EQ(base.find_code(cp("847130000")), 2);
    struct Case {
        std::string_view value;
        bool set;
    } cases[] = {{"да ", true}, {"Да ", false}, {"нет", false}, {"   ", false}, {"дан", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        // The flag is set first, so a value other than the exact "да " has to clear it and not
        // just leave it unset.
        base.set_field(15, cp("да "));
        base.set_field(15, cp(c.value));
        EXPECT_EQ(field(base, 15, 3), str(cp(c.set ? "да " : "нет")));
    }
}

TEST_F(RateBaseTest, PrefixSearchWalksOneHeading) {
    RateBase base(root.files());
    // Three digits are too few to name a four-digit heading. Ten digits find nothing either,
    // although find_code takes them.
    EXPECT_EQ(base.find_first(cp("847")), kNotFoundRecord);
    EXPECT_EQ(base.find_first(cp("8471300001")), kNotFoundRecord);
    EXPECT_EQ(base.find_first(cp("8471")), 2);
    // find_next continues the search begun by the last find_first, so the order of the two calls
    // matters.
    EXPECT_EQ(base.find_next(), 3);
    EXPECT_EQ(base.find_next(), kNotFoundRecord);  // the range end (8472...) is compared too
    // The prefix passes over record 2 (847130000) and stops at record 3 (847130100).
    EXPECT_EQ(base.find_first(cp("8471301")), 3);
    EXPECT_EQ(base.find_next(), kNotFoundRecord);
    EXPECT_EQ(base.find_first(cp("8472")), 4);
    EXPECT_EQ(base.find_first(cp("8504")), kNotFoundRecord);
}

TEST_F(RateBaseTest, NextRecordEndsAfterTheLast) {
    RateBase base(root.files());
    EXPECT_EQ(base.next_record(), kNotFoundRecord);  // no current record yet
    ASSERT_EQ(base.read_record(3), 3);
    // Moves by position and not by heading: record 3 belongs to 8471 and record 4 to 8472.
    EXPECT_EQ(base.next_record(), 4);
    EXPECT_EQ(field(base, 1, 10), "8472000000");
    EXPECT_EQ(base.next_record(), kNotFoundRecord);
    EXPECT_EQ(base.read_record(5), kNotFoundRecord);
}

TEST_F(RateBaseTest, DamagedOrMissingBaseFindsNothing) {
    auto records = root.get("base12.dat");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint16_t count;
    } cases[] = {
        {"cut inside record 3", {records.begin(), records.begin() + 16 + 80 * 2 + 40}, 2},
        {"header only", {records.begin(), records.begin() + 16}, 0},
        {"short header", {records.begin(), records.begin() + 3}, 0},
        {"record size below 80",
         [&] {
             auto b = records;
             put_u16(b, 0, 40);
             return b;
         }(),
         0},
    };
    // Only whole records behind the header count: 16 + 80 * 2 + 40 bytes hold two. A short header
    // or a record size below 80 makes the base count as empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.put("base12.dat", c.bytes);
        RateBase base(root.files());
        EXPECT_EQ(base.count(), c.count);
        EXPECT_EQ(base.find_code(cp("847130100")), kNotFoundRecord);
        // The index still names record 2 for 8471, so the answer depends on whether the base
        // really holds that record.
        EXPECT_EQ(base.find_first(cp("8471")), c.count >= 2 ? 2 : kNotFoundRecord);
    }
    // An index naming records the base does not hold.
    root.put("base12.dat", records);
    // Each index entry takes four bytes, a heading key and a record number. 900 and 3000 are far
    // beyond the four records of the base, so both lookups must end as a miss.
    std::vector<std::uint8_t> index(8);
    put_u16(index, 0, 0x1748);
    put_u16(index, 2, 900);
    put_u16(index, 4, 0x2748);
    put_u16(index, 6, 3000);
    root.put("base13.dat", index);
    RateBase base(root.files());
    EXPECT_EQ(base.find_code(cp("847130000")), kNotFoundRecord);
    EXPECT_EQ(base.find_code(cp("847200000")), kNotFoundRecord);

    std::filesystem::remove(root.root() / "dat" / "base12.dat");
    RateBase missing(root.files());
    EXPECT_EQ(missing.count(), 0);
    EXPECT_EQ(missing.find_code(cp("847130000")), kNotFoundRecord);
    EXPECT_EQ(field(missing, 4, 7), "       ");
    EXPECT_EQ(missing.set_field(4, cp("5")), kNotFoundRecord);
}

TEST_F(RateBaseTest, AFullNumberDictionaryRefusesANewNumber) {
    // A record refers to a number by one byte, counted from 1, so 255 entries are the most it can
    // reach. Value k sits at index k + 1, which puts 200 at 201.
    std::vector<std::uint8_t> numbers(2 * 255);
    for (std::uint16_t k = 0; k < 255; ++k) put_u16(numbers, 2u * k, k);
    root.put("base11.dat", numbers);
    RateBase base(root.files());
    ASSERT_EQ(base.find_code(cp("847130000")), 2);
    const std::uint8_t before = base.current_record()[5];
    // A refused store has to leave both the record and the dictionary as they were.
    EXPECT_EQ(base.set_field(2, cp("999")), kNotFoundRecord);
    EXPECT_EQ(base.current_record()[5], before);
    EXPECT_EQ(root.get("base11.dat").size(), 2u * 255);
    EXPECT_EQ(base.set_field(2, cp("200")), kStored);  // present at index 201
    EXPECT_EQ(base.current_record()[5], 201);
}

}  // namespace
}  // namespace gtd::formats
