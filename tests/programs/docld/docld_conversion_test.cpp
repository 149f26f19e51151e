// The loader's conversion by field id and its hand-over into the caller's memory.
#include <gtest/gtest.h>

#include <algorithm>

#include "declaration_loader/conversion.hpp"
#include "docld_fixture.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_record.hpp"

namespace gtd::test {
namespace {

using formats::TypeField;
using formats::TypeLayout;
using formats::TypeRecord;
using Record = std::vector<std::uint8_t>;

// A record whose every byte tells its place, so that a byte taken from the wrong offset shows.
Record patterned(std::size_t length, std::uint8_t seed) {
    Record r(length);
    // Values run from 'A' to 'r'. The step of 7 shares no factor with 50, so a value comes back
    // only after 50 bytes, and the seeds keep records apart: at index 0, seeds 1, 2 and 3 give
    // 'B', 'C' and 'D'.
    for (std::size_t i = 0; i < length; ++i)
        r[i] = static_cast<std::uint8_t>('A' + (i * 7 + seed) % 50);
    formats::store_record_crc(r);
    return r;
}

Record text(std::string_view s) {
    return Record(s.begin(), s.end());
}

// A stored header record of layout 7: blanks with the type byte set, then the text from byte 2.
Record stored_header(std::string_view from_byte2) {
    // The text may be at most 18 bytes long, since the copy does not check for the end of the
    // record. No CRC is stored here.
    Record r(20, ' ');
    r[1] = 7;
    std::copy(from_byte2.begin(), from_byte2.end(), r.begin() + 2);
    return r;
}

TEST(DocldConversion, LoadingUnderItsOwnLayoutReproducesEveryByte) {
    LoaderCaller caller;
    const auto layout = LoaderCaller::shipped_layout(39);
    caller.write_layout(39, layout);
    auto header = patterned(formats::kHeaderSize, 0);
    header[1] = 39;
    // Setting byte 1 changed a byte that patterned() had already summed, so the CRC is stored
    // again; the loaded header is compared whole, CRC included.
    formats::store_record_crc(header);
    const std::vector<Record> items = {patterned(formats::kGoodsItemSize, 1),
                                       patterned(formats::kGoodsItemSize, 2),
                                       patterned(formats::kGoodsItemSize, 3)};
    std::vector<Record> file = {header};
    file.insert(file.end(), items.begin(), items.end());
    caller.write_declaration(41, file);

    EXPECT_EQ(caller.load(41, 39), 0);
    EXPECT_EQ(caller.header(formats::kHeaderSize), header);
    // One slot more than there are items is read, so that a write past the third shows.
    // Multiplying by 0x101 repeats the canary byte in both halves of the word, as 0x12 would give
    // 0x1212.
    const auto segments = caller.segments(4);
    EXPECT_EQ(segments[3], kCanary * 0x101) << "the table holds three segments and no more";
    for (std::size_t k = 0; k < items.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(caller.block(segments[k], formats::kGoodsItemSize), items[k]);
        // DOS frees the blocks of a program when it ends, so blocks meant to outlast the loader
        // must belong to the caller's PSP.
        EXPECT_EQ(caller.arena().owner(segments[k]), caller.caller_psp);
        // 0x45 paragraphs are 69 * 16 = 1104 bytes, the item size rounded up to whole paragraphs.
        EXPECT_EQ(caller.arena().paragraphs(segments[k]), 0x45);
    }
    // The caller's work item is left holding the item loaded last.
    EXPECT_EQ(caller.work_item(formats::kGoodsItemSize), items.back());
    EXPECT_TRUE(caller.host.messages.empty());
}

// Stored layout 7 and wanted layout 8 share some ids at other offsets and lengths.
const TypeLayout kStored{
    20, 16, {{1, 4, 2}, {2, 6, 6}, {3, 3, 12}}, {{1, 5, 0}, {9, 4, 5}, {2, 3, 9}}};
// Each triple is id, length, offset: {2, 3, 2} takes bytes 2 to 4. The goods fields end at byte 7,
// which leaves bytes 8 to 11 of the 12 for the CRC.
const TypeLayout kWanted{24, 12, {{2, 3, 2}, {1, 6, 5}, {4, 4, 11}}, {{2, 6, 0}, {1, 2, 6}}};

TEST(DocldConversion, FieldsGoOverByIdCutOrPaddedAndOthersStayBlank) {
    LoaderCaller caller;
    caller.write_layout(7, kStored);
    caller.write_layout(8, kWanted);
    //                        2   6     12
    auto header = stored_header("WXYZabcdefKLM");
    // Id 1 is "12345" and id 2 is "ijk" at offset 9; the underscores between them are id 9, which
    // the wanted layout lacks, so none may turn up in the result.
    auto item = text("12345____ijk____");
    caller.write_declaration(5, {header, item});

    // The call names only the declaration and the wanted layout; the stored layout, 7, is given by
    // byte 1 of the header.
    EXPECT_EQ(caller.load(5, 8), 0);
    // Byte 1 is the wanted type; id 2 cut to 3; id 1 padded to 6; id 4 blank; id 3 dropped.
    auto expected = text(
        " \x08"
        "abc"
        "WXYZ  "
        "   "
        "    "
        "    ");
    // The pieces above add up to 22 bytes and are cut to the 20 before the CRC. The literal is
    // split after \x08 because a, b and c are hex digits and would otherwise be read as part of
    // the escape.
    expected.resize(20, ' ');
    auto got = caller.header(24);
    EXPECT_EQ(Record(got.begin(), got.begin() + 20), expected);
    EXPECT_TRUE(formats::record_crc_matches(got));

    const auto segment = caller.segments(1)[0];
    auto goods = caller.block(segment, 12);
    // Here id 2 grows from 3 bytes to 6 with blanks, and id 1 is cut from 5 to 2.
    EXPECT_EQ(Record(goods.begin(), goods.begin() + 8), text("ijk   12"));
    EXPECT_TRUE(formats::record_crc_matches(goods));
    EXPECT_EQ(caller.arena().paragraphs(segment), 1) << "12 bytes take one paragraph";
}

TEST(DocldConversion, AnOlderLayoutOpensUnderTheEditorsWithItsFieldsInPlace) {
    LoaderCaller caller;
    const auto older = LoaderCaller::shipped_layout(38);
    const auto editor = LoaderCaller::shipped_layout(39);
    caller.write_layout(38, older);
    caller.write_layout(39, editor);
    auto header = patterned(older.header_length, 4);
    header[1] = 38;
    auto item = patterned(older.goods_item_length, 5);
    caller.write_declaration(12, {header, item});

    ASSERT_EQ(caller.load(12, 39), 0);
    const auto loaded = caller.header(editor.header_length);
    const auto loaded_item = caller.block(caller.segments(1)[0], editor.goods_item_length);
    EXPECT_EQ(loaded[1], 39);
    EXPECT_TRUE(formats::record_crc_matches(loaded));
    EXPECT_TRUE(formats::record_crc_matches(loaded_item));

    // Each field of the editor's layout: the older one's bytes as far as they go, then blanks.
    auto check = [](const TypeLayout& from, const TypeLayout& to, TypeRecord kind,
                    const Record& stored, const Record& got) {
        auto from_fields = kind == TypeRecord::header ? from.header_fields : from.goods_fields;
        auto to_fields = kind == TypeRecord::header ? to.header_fields : to.goods_fields;
        int carried = 0, blank = 0;
        for (const auto& f : to_fields) {
            SCOPED_TRACE(f.id);
            auto match = std::find_if(from_fields.begin(), from_fields.end(),
                                      [&](const TypeField& g) { return g.id == f.id; });
            // Starting from blanks covers both a missing field and the tail of one that was
            // shorter in the older layout.
            Record expected(f.length, ' ');
            if (match != from_fields.end()) {
                std::copy_n(stored.begin() + match->offset, std::min(match->length, f.length),
                            expected.begin());
                ++carried;
            } else {
                ++blank;
            }
            EXPECT_EQ(Record(got.begin() + f.offset, got.begin() + f.offset + f.length), expected);
        }
        // Without these two counts the check could pass with no id shared, or with no field left
        // to blank.
        EXPECT_GT(carried, 0);
        EXPECT_GT(blank, 0) << "the older layout lacks some fields";
    };
    check(older, editor, TypeRecord::header, header, loaded);
    check(older, editor, TypeRecord::goods_item, item, loaded_item);
}

TEST(DocldConversion, ADeclarationWithoutGoodsItemsFillsTheHeaderOnly) {
    LoaderCaller caller;
    caller.write_layout(7, kStored);
    caller.write_layout(8, kWanted);
    auto header = stored_header("WXYZabcdefKLM");
    caller.write_declaration(6, {header});
    // Measured after the setup, so that only what the load itself keeps could change it.
    const auto free_before = caller.largest_free();

    EXPECT_EQ(caller.load(6, 8), 0);
    EXPECT_TRUE(formats::record_crc_matches(caller.header(24)));
    // With no items, neither the segment table nor the work item may be touched, so both still
    // hold the canary.
    EXPECT_EQ(caller.segments(1)[0], kCanary * 0x101);
    EXPECT_EQ(caller.work_item(12), Record(12, kCanary));
    EXPECT_EQ(caller.largest_free(), free_before);
}

// Fields that follow one another on both sides are copied as one: the result must be the
// field-by-field copy, also where a record ends inside such a run, where lengths differ, and
// where a later field overwrites an earlier one.
TEST(DocldConversion, JoinedCopiesMoveWhatFieldByFieldCopiesMove) {
    // Ids 1 to 3 fill bytes 0 to 9 without a gap and lie two bytes further on in the wanted
    // layout, so they can move as one run. Id 4 follows them but is cut from 5 bytes to 3.
    const TypeLayout stored{40,
                            4,
                            {{1, 4, 0},
                             {2, 4, 4},
                             {3, 2, 8},
                             {4, 5, 10},
                             {5, 3, 20},
                             {6, 3, 23},
                             {7, 4, 30},
                             {8, 4, 34}},
                            {}};
    // Id 7 lands on bytes 4 to 7, over the end of id 1 and the start of id 2, so it must be copied
    // after them. Ids 7 and 8 adjoin only in the stored layout and cannot be joined.
    const TypeLayout wanted{40,
                            4,
                            {{1, 4, 2},
                             {2, 4, 6},
                             {3, 2, 10},
                             {4, 3, 12},
                             {5, 3, 20},
                             {6, 3, 23},
                             {7, 4, 4},
                             {8, 4, 30}},
                            {}};
    const auto stored_type =
        formats::TypeDescription::decode(formats::encode_type_description(7, stored));
    const auto wanted_type =
        formats::TypeDescription::decode(formats::encode_type_description(8, wanted));
    ASSERT_TRUE(stored_type && wanted_type);
    const docs::FieldConversion conversion(*stored_type, *wanted_type, TypeRecord::header);
    // The short sizes end inside a field: 35 keeps one byte of id 8, 22 two of id 5 and 6 two of
    // id 2. On the wanted side 32 cuts id 8, 21 id 5 and 8 id 2.
    for (std::size_t stored_size : {40u, 35u, 22u, 6u, 0u})
        for (std::size_t wanted_size : {40u, 32u, 21u, 8u}) {
            SCOPED_TRACE(testing::Message() << stored_size << " into " << wanted_size);
            const Record from = patterned(stored_size, 3);
            // The dot lies outside the pattern's letters, and copy_fields must leave it wherever
            // no field byte arrives; blanks are not its task.
            Record got(wanted_size, '.'), expected(wanted_size, '.');
            conversion.copy_fields(from, got);
            // Layout order matters here, because the later id 7 has to win over ids 1 and 2.
            for (const TypeField& to : wanted.header_fields) {
                // The search result is used without a check for the end, so each wanted id must
                // also be in the stored layout.
                const auto source = formats::type_field_bytes(
                    std::span<const std::uint8_t>(from),
                    *std::find_if(stored.header_fields.begin(), stored.header_fields.end(),
                                  [&](const TypeField& f) { return f.id == to.id; }));
                const auto target =
                    formats::type_field_bytes(std::span<std::uint8_t>(expected), to);
                std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
            }
            EXPECT_EQ(got, expected);
        }
}

}  // namespace
}  // namespace gtd::test
