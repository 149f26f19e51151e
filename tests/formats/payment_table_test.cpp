// The payment table dat\graf.dat: index entries, field-state areas, and files that are short,
// point beyond their end or lack the type.
#include "formats/payment_table.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/test_bytes.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"
#include "support/temp_root.hpp"

namespace gtd::formats {
namespace {

using dos::FileStamp;
using test::Bytes;

// Cyrillic letters take two bytes in UTF-8 but one in CP866, so the text is encoded before its
// first seven bytes are taken. The encoded text must have at least seven, as copy_n reads that
// many; "ИМ 040 " has exactly seven, counting the blank at the end.
DeclarationType type_of(std::string_view utf8) {
    auto bytes = cp866::encode(utf8);
    DeclarationType type{};
    std::copy_n(bytes.begin(), type.size(), type.begin());
    return type;
}

const DeclarationType kImport = type_of("ИМ 040 "), kExport = type_of("ЭК 010 ");

// The area offset stays 0 because build_payment_table fills it in. The three flags differ from one
// another so that a swapped order would show.
PaymentEntry entry(DeclarationType type, std::uint8_t type_class) {
    return {type, 0x5C, 0, 0x01, 0x02, 0x03, type_class};
}

// Fills all three screens with values that tell where they came from: pair 5 of screen 2 with base
// 0x10 is {2, 0x10 + 512 + 5}, that is 0x215. Areas with different bases differ at every pair, so
// reading the wrong area is noticed.
FieldStateArea marks(std::uint16_t base) {
    FieldStateArea area;
    for (int screen = 1; screen <= 3; ++screen)
        for (std::size_t n = 0; n < kFieldStatesPerBlock; ++n)
            area.set(screen, n,
                     {static_cast<std::uint16_t>(1 + n % 2),
                      static_cast<std::uint16_t>(base + screen * 256 + n)});
    return area;
}

// Pins the 16-byte layout: seven type bytes, one single byte, a four-byte offset, three flags and
// the class. The flags are 3, 1, 2 rather than in rising order, so a swap is noticed.
TEST(PaymentEntry, BytesInPlace) {
    PaymentEntry e{kImport, 0x5C, 0x01020304, 0x03, 0x01, 0x02, 7};
    auto bytes = build_payment_entry(e);
    EXPECT_TRUE(std::equal(kImport.begin(), kImport.end(), bytes.begin()));
    EXPECT_EQ(bytes[7], 0x5C);
    EXPECT_EQ(bytes[8], 0x04);  // little-endian
    EXPECT_EQ(bytes[11], 0x01);
    EXPECT_EQ(bytes[12], 0x03);
    EXPECT_EQ(bytes[13], 0x01);
    EXPECT_EQ(bytes[14], 0x02);
    EXPECT_EQ(bytes[15], 7);
    EXPECT_EQ(parse_payment_entry(bytes), e);
}

// Entry 2 is not set, so its zero byte ends the index: the count is 2 and find does not reach
// entry 3. What lies behind the marker still passes through building and parsing unchanged, so
// saving an index does not lose it.
TEST(PaymentIndex, EndsAtTheFirstZeroAndKeepsWhatFollows) {
    PaymentIndex index;
    index.set_entry(0, entry(kExport, 1));
    index.set_entry(1, entry(kImport, 7));
    index.set_entry(3, entry(type_of("ТР 080 "), 11));  // behind the end marker
    EXPECT_EQ(index.entry_count(), 2u);
    EXPECT_EQ(index.find(kImport), 1u);
    EXPECT_EQ(index.find(type_of("ТР 080 ")), std::nullopt);
    EXPECT_EQ(index.find(type_of("ИМ 140 ")), std::nullopt);

    auto stored = build_payment_index(index);
    EXPECT_EQ(stored[0], scramble_byte(index.bytes[0]));
    auto back = parse_payment_index(stored);
    EXPECT_EQ(back.bytes, index.bytes);
    EXPECT_EQ(back.entry(3).type_class, 11);
}

// With every slot in use there is no zero to stop at, so the count has to be bounded by
// kPaymentEntryCount. The slot one past the last is ignored when written and gives an empty entry
// when read.
TEST(PaymentIndex, FullIndexHasNoEndMarker) {
    PaymentIndex index;
    for (std::size_t i = 0; i < kPaymentEntryCount; ++i) index.set_entry(i, entry(kExport, 1));
    EXPECT_EQ(index.entry_count(), kPaymentEntryCount);
    index.set_entry(kPaymentEntryCount, entry(kImport, 7));  // dropped
    EXPECT_EQ(index.entry(kPaymentEntryCount), PaymentEntry{});
}

TEST(PaymentIndex, ShortFileEndsTheIndexEarly) {
    PaymentIndex index;
    index.set_entry(0, entry(kExport, 1));
    index.set_entry(1, entry(kImport, 7));
    auto stored = build_payment_index(index);
    // 16 bytes are exactly one entry. What the file does not supply counts as the end of the
    // index, so the second entry is gone, and an empty span gives no entries at all.
    auto shorter = parse_payment_index(std::span<const std::uint8_t>(stored).first(16));
    EXPECT_EQ(shorter.entry_count(), 1u);
    EXPECT_EQ(shorter.find(kImport), std::nullopt);
    EXPECT_EQ(parse_payment_index({}).entry_count(), 0u);
}

TEST(FieldStateArea, PairsRoundTripAndStayInTheirBlock) {
    auto area = marks(0x10);
    EXPECT_EQ(area.get(2, 5), (FieldState{2, 0x10 + 512 + 5}));
    // pair n of a block is bytes 4n..4n+3, little-endian
    EXPECT_EQ(area.blocks[1][5 * 4], 2);
    // The value 0x215 is split into 0x15 and 0x02. blocks[1] belongs to screen 2, as screens count
    // from 1.
    EXPECT_EQ(area.blocks[1][5 * 4 + 2], 0x15);
    EXPECT_EQ(area.blocks[1][5 * 4 + 3], 0x02);

    // Screens run from 1 to 3 and pairs from 0 to kFieldStatesPerBlock - 1. Writes outside these
    // ranges are dropped and reads outside them give a zero pair, so a wrong number does not spill
    // into a neighbouring pair.
    FieldState before = area.get(3, 0);
    area.set(4, 0, {9, 9});
    area.set(3, kFieldStatesPerBlock, {9, 9});
    EXPECT_EQ(area.get(3, 0), before);
    EXPECT_EQ(area.get(0, 0), FieldState{});
    EXPECT_EQ(area.get(1, kFieldStatesPerBlock), FieldState{});

    auto stored = build_field_state_area(area);
    ASSERT_EQ(stored.size(), kFieldStateAreaSize);
    EXPECT_EQ(stored[0], scramble_byte(area.blocks[0][0]));
    auto back = parse_field_state_area(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->blocks, area.blocks);
    // This is one byte short of a full area, and a partial area is refused as a whole.
    EXPECT_FALSE(parse_field_state_area(std::span<const std::uint8_t>(stored).first(1535)));
}

TEST(PaymentTable, WholeFileLaysTheAreasBehindTheIndex) {
    PaymentEntry entries[] = {entry(kExport, 1), entry(kImport, 7)};
    FieldStateArea areas[] = {marks(0x100), marks(0x200)};
    // Both entries come in with area_offset 0. The builder sets the offsets from the order of the
    // areas, so entries and areas must be passed in the same order.
    auto file = build_payment_table(entries, areas);
    ASSERT_EQ(file.size(), kPaymentIndexSize + 2 * kFieldStateAreaSize);
    auto index = parse_payment_index(file);
    EXPECT_EQ(index.entry_count(), 2u);
    EXPECT_EQ(index.entry(0).area_offset, kPaymentIndexSize);
    EXPECT_EQ(index.entry(1).area_offset, kPaymentIndexSize + kFieldStateAreaSize);
    EXPECT_EQ(index.entry(1).type_class, 7);
    auto second = parse_field_state_area(
        std::span<const std::uint8_t>(file).subspan(index.entry(1).area_offset));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->blocks, areas[1].blocks);
}

class PaymentTableFile : public testing::Test {
  protected:
    void write(const Bytes& bytes) { root_.write("dat\\graf.dat", bytes); }
    // An import_area_offset of 0 keeps the offset the builder worked out. Another value goes into
    // entry 1, the import type, and only the index at the front is rewritten, so the areas stay in
    // place while the entry points elsewhere.
    Bytes table(std::uint32_t import_area_offset = 0) {
        PaymentEntry entries[] = {entry(kExport, 1), entry(kImport, 7)};
        FieldStateArea areas[] = {marks(0x100), marks(0x200)};
        auto file = build_payment_table(entries, areas);
        if (import_area_offset != 0) {
            auto index = parse_payment_index(file);
            auto e = index.entry(1);
            e.area_offset = import_area_offset;
            index.set_entry(1, e);
            auto stored = build_payment_index(index);
            std::copy(stored.begin(), stored.end(), file.begin());
        }
        return file;
    }
    FileStamp stamp() {
        auto h = files_.open("dat\\graf.dat", dos::OpenMode::read);
        auto s = files_.get_stamp(h.value).value;
        EXPECT_EQ(files_.close(h.value), dos::error::none);
        return s;
    }
    void set_stamp(FileStamp s) {
        auto h = files_.open("dat\\graf.dat", dos::OpenMode::read_write);
        EXPECT_EQ(files_.set_stamp(h.value, s), dos::error::none);
        EXPECT_EQ(files_.close(h.value), dos::error::none);
    }

    // files_ is built from the paths of root_, and members are initialised in declaration order,
    // so root_ has to stay above it.
    test::TempRoot root_;
    dos::Files files_{dos::DriveMap{root_.path(), root_.at("a"), root_.at("b")}};
};

TEST_F(PaymentTableFile, TypeMarksFoundByTheSevenTypeBytes) {
    write(table());
    auto found = load_type_field_marks(files_, kImport);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->entry.type_class, 7);
    EXPECT_EQ(found->entry.duty, 0x01);
    ASSERT_TRUE(found->area);
    // Base 0x200 shows that the area was found through the import entry's own offset and is not
    // simply the first one.
    EXPECT_EQ(found->area->blocks, marks(0x200).blocks);
    EXPECT_FALSE(load_type_field_marks(files_, type_of("ИМ 140 ")));
}

TEST_F(PaymentTableFile, BadFilesGiveNothingInsteadOfAFault) {
    EXPECT_FALSE(load_type_field_marks(files_, kImport)) << "missing file";
    // A missing file is an error for load_payment_index, while an empty one loads as an index
    // without entries. load_type_field_marks gives nothing in both cases.
    EXPECT_EQ(load_payment_index(files_, kPaymentTablePath).error, dos::error::file_not_found);

    write({});
    EXPECT_FALSE(load_type_field_marks(files_, kImport)) << "empty file";
    ASSERT_TRUE(load_payment_index(files_).ok());
    EXPECT_EQ(load_payment_index(files_).value.entry_count(), 0u);

    // the entry is there, its area is not: the flags count, the built-in marks stay
    for (std::uint32_t offset : {0x7FFFFFF0u, 0xFFFFFFFFu, 320u + 1536u + 1u}) {
        // The last offset is 1857, and 1857 + 1536 = 3393 is one more than the 320 + 2 * 1536 =
        // 3392 bytes of the file. With 0xFFFFFFFF a 32-bit sum would wrap to 1535 and seem to lie
        // inside the file, so the range check must not depend on such a sum.
        write(table(offset));
        auto found = load_type_field_marks(files_, kImport);
        ASSERT_TRUE(found) << offset;
        EXPECT_EQ(found->entry.type_class, 7);
        EXPECT_FALSE(found->area) << offset;
    }

    auto cut = table();
    // The import area is the last in the file, so dropping one byte cuts it short and leaves the
    // index whole.
    cut.resize(cut.size() - 1);
    write(cut);
    auto found = load_type_field_marks(files_, kImport);
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->area) << "area cut short";
}

TEST_F(PaymentTableFile, SavingKeepsTheFileDateAndTime) {
    write(table());
    // DOS packs the time as hours from bit 11 and minutes from bit 5, and the date as years since
    // 1980 from bit 9, months from bit 5 and days below. The stamp lies well in the past, so a
    // save that let the current time through would show.
    const FileStamp old{10 << 11 | 20 << 5, (1996 - 1980) << 9 | 3 << 5 | 1};
    set_stamp(old);

    auto area = marks(0x300);
    auto offset = load_type_field_marks(files_, kImport)->entry.area_offset;
    EXPECT_EQ(save_field_state_area(files_, offset, area), dos::error::none);
    EXPECT_EQ(stamp(), old);
    EXPECT_EQ(load_type_field_marks(files_, kImport)->area->blocks, area.blocks);
    EXPECT_EQ(load_type_field_marks(files_, kExport)->area->blocks, marks(0x100).blocks);

    // The whole index is written back, so it is loaded first and changed in one entry. Starting
    // from an empty PaymentIndex would wipe the other entries.
    auto index = load_payment_index(files_).value;
    auto e = index.entry(0);
    e.duty = 0;
    index.set_entry(0, e);
    EXPECT_EQ(save_payment_index(files_, index), dos::error::none);
    EXPECT_EQ(stamp(), old);
    EXPECT_EQ(load_type_field_marks(files_, kExport)->entry.duty, 0);
    EXPECT_EQ(load_type_field_marks(files_, kImport)->area->blocks, area.blocks)
        << "the areas behind the index stay";
    EXPECT_EQ(root_.read("dat\\graf.dat").size(), kPaymentIndexSize + 2 * kFieldStateAreaSize);
}

TEST_F(PaymentTableFile, SavingIntoAMissingFileFails) {
    // Saving works only on an existing file. If it created one, the table would have an index but
    // no areas.
    EXPECT_EQ(save_payment_index(files_, PaymentIndex{}), dos::error::file_not_found);
    EXPECT_FALSE(root_.exists("dat\\graf.dat"));
}

}  // namespace
}  // namespace gtd::formats
