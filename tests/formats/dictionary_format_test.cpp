/*
 * Checks the dictionary format on plain images in memory, with no file access or scrambling. Most
 * tests build an image with build_dictionary, patch bytes at offsets from dictionary_header, and
 * see what parse_dictionary_header and the record readers accept. A parsed header is needed before
 * records can be read, because it holds the field offsets and record length. The remaining tests
 * cover case folding, description paths and the limits of building.
 */
#include "formats/dictionary_format.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "formats/bytes.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {
namespace {

using test::bytes;
using namespace std::string_view_literals;
namespace at = dictionary_header;

const std::vector<DictionaryFieldSpec> kFields = {
    {bytes("Код"_cp), 3},
    {bytes("Название"_cp), 10},
};
const std::vector<DictionaryTexts> kCurrencies = {
    {bytes("USD"), bytes("Доллар"_cp)},
    {bytes("DEM"), bytes("Марка"_cp)},
    {bytes("UAH"), bytes("Гривна"_cp)},
};
constexpr std::size_t kH = 96;  // 32 + 32 * 2
constexpr std::size_t kRecord = 14;

std::vector<std::uint8_t> currencies(std::uint8_t order = kOrderAsGiven) {
    return *build_dictionary(kFields, kCurrencies, order);
}

std::vector<std::uint8_t> keys(const DictionaryHeader& header,
                               const std::vector<DictionaryRecord>& records) {
    std::vector<std::uint8_t> out;
    for (const auto& r : records) {
        const auto key = field_text(header, r.bytes, 1);
        out.insert(out.end(), key.begin(), key.end());
    }
    return out;
}

TEST(DictionaryHeader, BuiltFileParsesBack) {
    const auto file = currencies();
    ASSERT_EQ(file.size(), kH + 3 * kRecord);
    const auto header = parse_dictionary_header(file, file.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->live_count, 3u);
    EXPECT_EQ(header->header_length, kH);
    // The record length leaves out the status byte, so records lie 14 bytes apart. Field offsets
    // do count it: the second field starts at 1 + 3 = 4.
    EXPECT_EQ(header->record_length, 13u);
    EXPECT_EQ(header->append_counter, kH + 3 * kRecord);
    EXPECT_EQ(header->order_flag, kOrderAsGiven);
    ASSERT_EQ(header->fields.size(), 2u);
    EXPECT_EQ(header->fields[1].title, bytes("Название"_cp));
    EXPECT_EQ(header->fields[1].width, 10u);
    EXPECT_EQ(header->fields[1].offset, 4u);
    EXPECT_EQ(header->record_offset(3), kH + 2 * kRecord);

    const auto second = record_at(*header, file, 2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->live());
    // Field text comes back at full width with its padding: five letters and five spaces.
    EXPECT_EQ(bytes(field_text(*header, second->bytes, 2)), bytes("Марка     "_cp));
    EXPECT_TRUE(field_text(*header, second->bytes, 3).empty());
    EXPECT_EQ(record_at(*header, file, 4), std::nullopt);
}

TEST(DictionaryHeader, KeyOrderIsStoredSortedAndFlagged) {
    const auto file = currencies(kOrderByKey);
    const auto header = parse_dictionary_header(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->order_flag, kOrderByKey);
    EXPECT_EQ(keys(*header, live_records(*header, file)), bytes("DEMUAHUSD"));
}

TEST(DictionaryHeader, RefusesHeadersThatDoNotFitTheFile) {
    // One damaged header. The bytes at offset are replaced by value, width bytes wide. with_size
    // false withholds the file size: a header length of 2050 would otherwise be refused as longer
    // than the 138-byte file, and the 2048 limit would go untested.
    struct Case {
        const char* what;
        std::size_t offset, width;
        std::uint32_t value;
        bool with_size = true;
    };
    const Case cases[] = {
        {"no fields", at::field_count, 2, 0},
        {"field table beyond H", at::field_count, 2, 3},
        {"widths not adding up to L", at::record_length, 2, 12},
        {"H beyond 2048", at::header_length, 2, 2050, false},
        {"H beyond the file", at::header_length, 2, 200},
        {"more live records than the file holds", at::live_count, 4, 4},
        {"record too long", at::field_table + at::field_width, 2, 3000},
    };
    for (const auto& c : cases) {
        auto file = currencies();
        if (c.width == 2) put_u16(file, c.offset, static_cast<std::uint16_t>(c.value));
        if (c.width == 4) put_u32(file, c.offset, c.value);
        // Widening the first field to 3000 also breaks the sum of the widths. Setting the record
        // length to 3000 + 10 mends the sum, so that the length limit alone is left to refuse the
        // header.
        if (c.offset == at::field_table + at::field_width) {
            put_u16(file, at::record_length, static_cast<std::uint16_t>(c.value + 10));
        }
        const auto size = c.with_size ? std::optional<std::uint64_t>(file.size()) : std::nullopt;
        EXPECT_EQ(parse_dictionary_header(file, size), std::nullopt) << c.what;
    }
    const auto file = currencies();
    // 31 bytes are one short of the fixed part, and 80 end inside the second field entry, which
    // spans 64 to 95. The 96 header bytes alone are enough when no file size is given.
    EXPECT_EQ(parse_dictionary_header(std::span(file).first(31)), std::nullopt);
    EXPECT_EQ(parse_dictionary_header(std::span(file).first(80)), std::nullopt);  // cut table
    EXPECT_TRUE(parse_dictionary_header(std::span(file).first(kH)));
}

// The chooser gets only part of a long header; the field table must be inside it.
TEST(DictionaryHeader, PartOfALongHeaderIsEnough) {
    // The header claims 2048 bytes, but its two field entries end at 96, well inside the 1024
    // passed in. The widths 2 + 3 must still add up to the record length 5.
    std::vector<std::uint8_t> header(2048, 0);
    put_u16(header, at::field_count, 2);
    put_u16(header, at::header_length, 2048);
    put_u16(header, at::record_length, 5);
    put_u16(header, at::field_table + at::field_width, 2);
    put_u16(header, at::field_table + at::field_entry_size + at::field_width, 3);
    const auto parsed = parse_dictionary_header(std::span(header).first(1024));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->bytes.size(), 1024u);
    EXPECT_EQ(parsed->header_length, 2048u);
}

TEST(DictionaryHeader, SerialiseChangesOnlyTheCountsAndTheFlag) {
    auto file = currencies();
    // These values belong to no parsed field. They survive only if serialise starts from the bytes
    // it was given instead of composing a new header.
    for (std::size_t i = 15; i < 32; ++i) file[i] = static_cast<std::uint8_t>(0xA0 + i);
    file[at::field_table + 29] = 0x77;  // after the title's zero
    auto header = *parse_dictionary_header(file);
    header.live_count = 0x01020304;
    header.append_counter = 0x0A0B0C0D;
    header.order_flag = kOrderByKey;
    const auto out = header.serialise();
    ASSERT_EQ(out.size(), kH);
    for (std::size_t i = 0; i < kH; ++i) {
        if (i >= at::live_count && i < at::header_length) continue;
        if (i >= at::append_counter && i <= at::order_flag) continue;
        EXPECT_EQ(out[i], file[i]) << i;
    }
    EXPECT_EQ(get_u32(out, at::live_count), 0x01020304u);
    EXPECT_EQ(get_u32(out, at::append_counter), 0x0A0B0C0Du);
    EXPECT_EQ(out[at::order_flag], kOrderByKey);
}

TEST(DictionaryRecords, EnumerationSkipsDeletedRecordsAndKeepsNumbers) {
    auto file = currencies();
    file[kH + kRecord] = kRecordDeleted;  // record 2
    put_u32(file, at::live_count, 2);
    const auto header = *parse_dictionary_header(file, file.size());
    // The live count limits the records returned, not the positions looked at: with a count of 2,
    // record 3 must still be reached past the deleted record 2.
    const auto live = live_records(header, file);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].number, 1u);
    EXPECT_EQ(live[1].number, 3u);
    EXPECT_EQ(keys(header, live), bytes("USDUAH"));
    EXPECT_FALSE(record_at(header, file, 2)->live());

    // No more than the header counts, and no further than the bytes go.
    put_u32(file, at::live_count, 1);
    EXPECT_EQ(live_records(*parse_dictionary_header(file), file).size(), 1u);
    put_u32(file, at::live_count, 3);
    // The 20 bytes after the header hold record 1 and six bytes of the next, so reading ends there
    // although the header counts three.
    EXPECT_EQ(live_records(*parse_dictionary_header(file), std::span(file).first(kH + 20)).size(),
              1u);
}

TEST(DictionaryRecords, SortByKeyIsByteOrderAndStable) {
    // Records 1 and 3 share the key b and must keep that order. The Cyrillic keys sort after the
    // Latin ones only if bytes are compared as unsigned; as signed values, 9Fh and EFh would be
    // negative and come first.
    auto file =
        *build_dictionary(kFields, std::vector<DictionaryTexts>{{bytes("b"), bytes("1")},
                                                                {bytes("a"), bytes("2")},
                                                                {bytes("b"), bytes("3")},
                                                                {bytes("Я"_cp), bytes("4")},
                                                                {bytes("я"_cp), bytes("5")}});
    const auto header = *parse_dictionary_header(file);
    auto records = live_records(header, file);
    sort_by_key(header, records);
    std::vector<std::uint32_t> numbers;
    for (const auto& r : records) numbers.push_back(r.number);
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{2, 1, 3, 4, 5}));  // 9Fh before EFh
}

TEST(CaseBlind, FoldsTheSuiteLetters) {
    // Small Cyrillic letters lie in two runs with different distances to their capitals: A0h to
    // AFh fold down by 20h, E0h to EFh by 50h. From F1h to F7h odd codes fold to the even code
    // before them. B0h and DFh, at the ends of the gap between the runs, must stay unchanged.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'0', '0'},   {0xA0, 0x80}, {0xAF, 0x8F},
        {0xE0, 0x90}, {0xEF, 0x9F}, {0xF1, 0xF0}, {0xF3, 0xF2}, {0xF5, 0xF4}, {0xF7, 0xF6},
        {0xF9, 0xF8}, {0xF0, 0xF0}, {0xF8, 0xF8}, {0xFA, 0xFA}, {0xB0, 0xB0}, {0xDF, 0xDF},
    };
    for (auto [in, out] : cases) EXPECT_EQ(case_blind(in), out) << int(in);

    EXPECT_EQ(compare_case_blind(bytes("Доллар"_cp), bytes("ДОЛЛАР"_cp)), 0);
    EXPECT_EQ(compare_case_blind(bytes("abc"), bytes("ABD")), -1);
    // When one text is the beginning of the other, the longer one is greater.
    EXPECT_EQ(compare_case_blind(bytes("ab"), bytes("A")), 1);
    EXPECT_TRUE(starts_with_case_blind(bytes("Гривна"_cp), bytes("гРИ"_cp)));
    EXPECT_FALSE(starts_with_case_blind(bytes("Гр"_cp), bytes("гри"_cp)));

    // The whole-buffer fold agrees with the byte fold on every byte.
    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    fold_case_blind(all);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], case_blind(static_cast<std::uint8_t>(i))) << i;
}

TEST(DictionaryPaths, ReplaceTheExtensionOfTheFileName) {
    // Only the last dot of the file name starts an extension. The dot in dat.old belongs to the
    // directory, so there the extension is added, not replaced.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"dat\\currenc.dat", "dat\\currenc.ddf"},
        {"cnf\\dekl.cnf", "cnf\\dekl.ddf"},
        {"dat\\noext", "dat\\noext.ddf"},
        {"dat.old\\noext", "dat.old\\noext.ddf"},
        {"a.b.c", "a.b.ddf"},
    };
    for (auto [path, expected] : cases) EXPECT_EQ(description_path(path), expected) << path;
}

TEST(BuildDictionary, RefusesWhatTheFormatCannotHold) {
    const std::vector<DictionaryTexts> none;
    // In order: no fields; 64 fields, whose header of 32 + 64 * 32 = 2080 bytes passes 2048; a
    // title of 30 characters; a title with a zero inside, which sv keeps where a plain literal
    // would end; a width of 0; and widths that make a record of 1 + 2048 bytes.
    const std::vector<DictionaryFieldSpec> field_cases[] = {
        {},
        std::vector<DictionaryFieldSpec>(64, {bytes("f"), 1}),
        {{std::vector<std::uint8_t>(30, 'T'), 3}},
        {{bytes("a\0b"sv), 3}},
        {{bytes("a"), 0}},
        {{bytes("a"), 2047}, {bytes("b"), 1}},
    };
    for (const auto& fields : field_cases) EXPECT_EQ(build_dictionary(fields, none), std::nullopt);
    // The largest sizes that fit: 63 fields give a header of exactly 2048 bytes, and a width of
    // 2047 plus the status byte gives a record of 2048.
    EXPECT_TRUE(build_dictionary(std::vector<DictionaryFieldSpec>(63, {bytes("f"), 1}), none));
    EXPECT_TRUE(build_dictionary(std::vector<DictionaryFieldSpec>{{bytes("a"), 2047}}, none));

    // The first record has one text for two fields, the second a key of four characters for a
    // width of 3. Long text is refused, not cut.
    const std::vector<DictionaryTexts> record_cases[] = {
        {{bytes("USD")}},
        {{bytes("USDX"), bytes("")}},
    };
    for (const auto& records : record_cases) {
        EXPECT_EQ(build_dictionary(kFields, records), std::nullopt);
    }
    // An order flag other than the two known values is refused even when fields and records are
    // good.
    EXPECT_EQ(build_dictionary(kFields, kCurrencies, 2), std::nullopt);
}

}  // namespace
}  // namespace gtd::formats
