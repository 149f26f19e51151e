/*
 * Runs DictionaryFile against real files in a temporary directory. The fixture stores a
 * three-record dictionary in scrambled form; a test changes it through DictionaryFile, then reads
 * the raw bytes back and checks them apart from the class, descrambling where it needs the header
 * or keys. Write limits on files_ stand in for a full disk, and a second dos::Files for another
 * workstation. Expected positions come from kH and kRecord, which must stay in step with kFields.
 */
#include "formats/dictionary_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "fixtures/test_bytes.hpp"
#include "formats/bytes.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {
namespace {

using test::bytes;
namespace fs = std::filesystem;

constexpr std::string_view kPath = "dat\\currenc.dat";
// The header is 32 bytes plus 32 for each of the two fields. A record is one status byte plus 3 +
// 10 bytes of text, so record n starts at 96 + 14 * (n - 1).
constexpr std::size_t kH = 96;
constexpr std::size_t kRecord = 14;

const std::vector<DictionaryFieldSpec> kFields = {
    {bytes("Код"_cp), 3},
    {bytes("Название"_cp), 10},
};

// Makes the 13 data bytes that append and rewrite take, without the status byte. The key must be
// exactly three characters, since nothing pads it before the name; a shorter one would shift the
// name into the key field.
std::vector<std::uint8_t> data(std::string_view key, std::span<const std::uint8_t> name) {
    auto out = bytes(key);
    out.insert(out.end(), name.begin(), name.end());
    out.resize(13, ' ');
    return out;
}

class DictionaryFileTest : public testing::Test {
  protected:
    // Each test gets its own directory, because the fixture is constructed anew and the random
    // number keeps runs apart. The records are deliberately not in key order, so a sort is
    // visible.
    DictionaryFileTest()
        : root_(fs::temp_directory_path() /
                ("gtd-dictionary-" + std::to_string(std::random_device{}()))),
          files_(dos::DriveMap{root_, root_ / "a", root_ / "b"}) {
        fs::create_directories(root_ / "dat");
        store(*build_dictionary(kFields, std::vector<DictionaryTexts>{
                                             {bytes("USD"), bytes("Доллар"_cp)},
                                             {bytes("DEM"), bytes("Марка"_cp)},
                                             {bytes("UAH"), bytes("Гривна"_cp)},
                                         }));
    }
    ~DictionaryFileTest() override { fs::remove_all(root_); }

    // Replaces the whole file behind the class's back, so a test can plant an image DictionaryFile
    // would not write. It takes plain bytes and scrambles them itself; passing the result of
    // stored() would scramble twice.
    void store(std::span<const std::uint8_t> plain, std::string_view name = "currenc.dat") {
        std::ofstream out(root_ / "dat" / name, std::ios::binary | std::ios::trunc);
        const auto stored = scrambled(plain);
        out.write(reinterpret_cast<const char*>(stored.data()),
                  static_cast<std::streamsize>(stored.size()));
    }
    std::vector<std::uint8_t> stored(std::string_view name = "currenc.dat") const {
        std::ifstream in(root_ / "dat" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::uint8_t> plain() const { return descrambled(stored()); }
    DictionaryHeader header_on_disk() const { return *parse_dictionary_header(plain()); }

    // Needs an open, readable file: the optional from live_records() is dereferenced unchecked.
    std::vector<std::uint32_t> numbers(DictionaryFile& file) {
        std::vector<std::uint32_t> out;
        const auto records = file.live_records();
        for (const auto& r : *records) out.push_back(r.number);
        return out;
    }
    // Joins the first field of the live records in stored order, so one comparison such as
    // USDDEMUAH checks presence, order and alignment together.
    std::vector<std::uint8_t> keys(const std::vector<std::uint8_t>& image) const {
        const auto header = *parse_dictionary_header(image);
        std::vector<std::uint8_t> out;
        for (const auto& r : live_records(header, image)) {
            const auto key = field_text(header, r.bytes, 1);
            out.insert(out.end(), key.begin(), key.end());
        }
        return out;
    }

    // Must be declared before files_, whose drive map is built from it in the constructor.
    fs::path root_;
    dos::Files files_;
};

TEST_F(DictionaryFileTest, OpensAndReadsRecords) {
    auto opened = DictionaryFile::open(files_, kPath);
    ASSERT_TRUE(opened.ok());
    DictionaryFile* file = &opened.value;
    EXPECT_EQ(file->header().live_count, 3u);
    EXPECT_EQ(numbers(*file), (std::vector<std::uint32_t>{1, 2, 3}));
    const auto second = file->read(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(bytes(field_text(file->header(), second->bytes, 1)), bytes("DEM"));
    // Record numbers start at 1, so 0 and 4 lie just outside the three records.
    EXPECT_EQ(file->read(0), std::nullopt);
    EXPECT_EQ(file->read(4), std::nullopt);
}

TEST_F(DictionaryFileTest, DeleteMarksTheRecordAndKeepsLaterNumbers) {
    const auto before = stored();
    {
        auto opened = DictionaryFile::open(files_, kPath);
        ASSERT_TRUE(opened.ok());
        DictionaryFile* file = &opened.value;
        ASSERT_EQ(file->remove(2), dos::error::none);
        EXPECT_EQ(file->remove(2), kNoSuchRecord);
        EXPECT_EQ(file->remove(7), kNoSuchRecord);
        EXPECT_EQ(numbers(*file), (std::vector<std::uint32_t>{1, 3}));
    }
    const auto after = stored();
    ASSERT_EQ(after.size(), before.size());
    // Deleting overwrites the status byte at 96 + 14 = 110 and moves nothing. Stored bytes can be
    // compared directly, because scramble_byte depends on the value and not on the position.
    EXPECT_EQ(after[kH + kRecord], scramble_byte(kRecordDeleted));
    EXPECT_EQ(header_on_disk().live_count, 2u);
    for (std::size_t i = kH; i < after.size(); ++i) {
        if (i != kH + kRecord) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
}

TEST_F(DictionaryFileTest, AppendGrowsTheCountsAndTheFile) {
    {
        auto opened = DictionaryFile::open(files_, kPath);
        ASSERT_TRUE(opened.ok());
        DictionaryFile* file = &opened.value;
        const auto number = file->append(data("PLN", bytes("Злотый"_cp)));
        ASSERT_EQ(number.value, 4u);
        EXPECT_EQ(file->header().live_count, 4u);
        // Data must be exactly 13 bytes long. The refused call leaves no trace: the counts checked
        // below are those of one append.
        EXPECT_EQ(file->append(bytes("short")).error, kBadRecord);
    }
    const auto header = header_on_disk();
    EXPECT_EQ(header.live_count, 4u);
    // The append counter is a byte position, the end of the fourth record: 96 + 4 * 14 = 152.
    EXPECT_EQ(header.append_counter, kH + 4 * kRecord);
    EXPECT_EQ(stored().size(), kH + 4 * kRecord);
    EXPECT_EQ(keys(plain()), bytes("USDDEMUAHPLN"));
}

// A record torn by a full disk is not a record: the next append takes its place.
TEST_F(DictionaryFileTest, AppendAfterATornTailStaysAligned) {
    auto image = plain();
    image.insert(image.end(), 5, 'x');
    store(image);
    {
        auto opened = DictionaryFile::open(files_, kPath);
        ASSERT_TRUE(opened.ok());
        DictionaryFile* file = &opened.value;
        EXPECT_EQ(file->append(data("PLN", {})).value, 4u);
    }
    // The file was 138 + 5 = 143 bytes. The new record starts at 138, over the torn bytes, and
    // ends at 152; starting at 143 would misalign it and everything after it.
    EXPECT_EQ(stored().size(), kH + 4 * kRecord);
    EXPECT_EQ(keys(plain()), bytes("USDDEMUAHPLN"));
}

// The chooser's and the record editor's one-buffer reading gives what the record reader gives:
// deleted records passed over, no more than the header counts, a torn tail left out.
TEST_F(DictionaryFileTest, TheRecordSetHoldsWhatTheRecordReaderReads) {
    const auto original = plain();
    // Builds six records with record 2 deleted, so five are live at most, sets the header's live
    // count freely and returns both readings of that file. It starts from the saved original, so
    // one round does not affect the next.
    const auto set_and_records = [&](std::uint32_t live, std::size_t torn) {
        auto image = original;
        for (const char* key : {"PLN", "GBP", "CHF"}) {
            const auto d = data(key, {});
            image.push_back(1);
            image.insert(image.end(), d.begin(), d.end());
        }
        image[kH + 1 * kRecord] = 0;  // record 2 deleted
        image.insert(image.end(), torn, 'x');
        auto header = *parse_dictionary_header(image);
        header.live_count = live;
        const auto head = header.serialise();
        std::copy(head.begin(), head.end(), image.begin());
        store(image);
        auto file = DictionaryFile::open(files_, kPath, dos::OpenMode::read);
        // ASSERT_TRUE cannot be used here, because it returns void and this lambda returns a
        // value. The failure is recorded instead and an empty pair goes back; without the record,
        // the round expecting 0 live records would pass unnoticed.
        if (!file.ok()) ADD_FAILURE() << "the dictionary did not open";
        return file.ok()
                   ? std::pair(std::move(*file.value.live_record_set()), *file.value.live_records())
                   : std::pair(LiveRecordSet{}, std::vector<DictionaryRecord>{});
    };
    for (std::uint32_t live : {0u, 1u, 3u, 5u})
        for (std::size_t torn : {0u, 5u}) {
            SCOPED_TRACE(testing::Message() << live << " live, " << torn << " torn");
            const auto [set, records] = set_and_records(live, torn);
            ASSERT_EQ(set.size(), records.size());
            // With a count of 3 the readers must stop after records 1, 3 and 4, although 5 and 6
            // are live too.
            EXPECT_EQ(set.size(), live);
            for (std::size_t i = 0; i < set.size(); ++i) {
                EXPECT_EQ(set[i].number, records[i].number);
                EXPECT_EQ(bytes(set[i].bytes), records[i].bytes);
            }
        }
}

TEST_F(DictionaryFileTest, AppendOnAFullDiskLeavesTheHeader) {
    const auto before = stored();
    auto opened = DictionaryFile::open(files_, kPath);
    ASSERT_TRUE(opened.ok());
    DictionaryFile* file = &opened.value;
    // Three bytes are fewer than the 14 a record takes, so the write breaks off inside the record,
    // before the header could count it.
    files_.limit_writes(3);
    EXPECT_EQ(file->append(data("PLN", {})).error, dos::error::disk_full);
    EXPECT_EQ(file->header().live_count, 3u);
    files_.limit_writes(std::nullopt);
    EXPECT_TRUE(file->close().ok());
    EXPECT_EQ(header_on_disk().live_count, 3u);
    // Compares just the first before.size() bytes, since part of the failed record may remain
    // behind them.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), stored().begin()));
}

TEST_F(DictionaryFileTest, RewriteChangesOnlyALiveRecord) {
    auto opened = DictionaryFile::open(files_, kPath);
    ASSERT_TRUE(opened.ok());
    DictionaryFile* file = &opened.value;
    ASSERT_EQ(file->remove(3), dos::error::none);
    // Taken after the removal, so the comparison below sees the effect of the rewrites alone.
    const auto before = stored();
    EXPECT_EQ(file->rewrite(1, data("USD", bytes("Доллар США"_cp))), dos::error::none);
    EXPECT_EQ(file->rewrite(3, data("XXX", {})), kNoSuchRecord);
    EXPECT_EQ(file->rewrite(9, data("XXX", {})), kNoSuchRecord);
    // Record 2 is live; it is the length, 3 bytes instead of 13, that is refused.
    EXPECT_EQ(file->rewrite(2, bytes("DEM")), kBadRecord);
    EXPECT_EQ(bytes(field_text(file->header(), file->read(1)->bytes, 2)), bytes("Доллар США"_cp));
    const auto after = stored();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Bytes 97 to 109, the data of record 1, may differ. Its status byte at 96 and the whole
        // header may not.
        if (i < kH + 1 || i >= kH + kRecord) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
}

TEST_F(DictionaryFileTest, CompactionStoresLiveRecordsInKeyOrder) {
    auto image = plain();
    // Gives header bytes that no count or flag uses recognisable values, to show that compaction
    // carries them into the new file.
    for (std::size_t i = 15; i < 32; ++i) image[i] = static_cast<std::uint8_t>(i);
    store(image);
    {
        auto opened = DictionaryFile::open(files_, kPath);
        ASSERT_TRUE(opened.ok());
        DictionaryFile* file = &opened.value;
        ASSERT_EQ(file->remove(1), dos::error::none);
        // AAA is stored last as record 4 but sorts first, so the result shows both the sort and
        // the dropped record 1.
        ASSERT_TRUE(file->append(data("AAA", {})).ok());
        ASSERT_EQ(file->compact(), dos::error::none);
        EXPECT_EQ(file->live_records(), std::nullopt);  // closed
    }
    for (const auto& entry : fs::directory_iterator(root_ / "dat"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".gtd-new-")) << entry.path();
    const auto compacted = plain();
    const auto header = *parse_dictionary_header(compacted, compacted.size());
    EXPECT_EQ(header.order_flag, kOrderByKey);
    EXPECT_EQ(header.live_count, 3u);
    // The counter stays at 152 from the append, while the file itself shrinks to 96 + 3 * 14 =
    // 138.
    EXPECT_EQ(header.append_counter, kH + 4 * kRecord);  // never decreases
    EXPECT_EQ(compacted.size(), kH + 3 * kRecord);
    EXPECT_EQ(keys(compacted), bytes("AAADEMUAH"));
    for (std::size_t i = 15; i < 32; ++i) EXPECT_EQ(compacted[i], i);
}

// The record editor writes its table's order; nothing it leaves out may be lost.
TEST_F(DictionaryFileTest, CompactionInTableOrderKeepsEveryLiveRecord) {
    {
        auto opened = DictionaryFile::open(files_, kPath);
        ASSERT_TRUE(opened.ok());
        DictionaryFile* file = &opened.value;
        ASSERT_TRUE(file->append(data("AAA", {})).ok());  // record 4
        ASSERT_EQ(file->remove(2), dos::error::none);
        const std::uint32_t table[] = {3, 2, 3, 9, 1};  // 2 deleted, 3 repeated, 9 absent
        ASSERT_EQ(file->compact(table), dos::error::none);
    }
    const auto compacted = plain();
    // Entries 3 and 1 come first in table order, then record 4, which the table does not name.
    // Dropping it would lose a live record.
    EXPECT_EQ(keys(compacted), bytes("UAHUSDAAA"));
    EXPECT_EQ(parse_dictionary_header(compacted)->live_count, 3u);
    EXPECT_EQ(compacted.size(), kH + 3 * kRecord);
}

TEST_F(DictionaryFileTest, CompactionFailureKeepsTheDictionary) {
    const auto before = stored();
    auto opened = DictionaryFile::open(files_, kPath);
    ASSERT_TRUE(opened.ok());
    DictionaryFile* file = &opened.value;
    // Allows 110 bytes, the header and one record out of three, so the failure comes midway
    // through writing the new file.
    files_.limit_writes(kH + kRecord);
    EXPECT_EQ(file->compact(), dos::error::disk_full);
    files_.limit_writes(std::nullopt);
    EXPECT_EQ(stored(), before);
    for (const auto& entry : fs::directory_iterator(root_ / "dat"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".gtd-new-")) << entry.path();
}

// Two workstations with the dictionary open: each append lands after the other's, and once
// one has compacted, the other's stale record numbers are refused instead of written.
TEST_F(DictionaryFileTest, TwoWorkstationsAppendWithoutLosingRecords) {
    dos::Files other_files(dos::DriveMap{root_, {}, {}});
    auto opened_mine = DictionaryFile::open(files_, kPath);
    auto opened_theirs = DictionaryFile::open(other_files, kPath);
    ASSERT_TRUE(opened_mine.ok() && opened_theirs.ok());
    DictionaryFile* mine = &opened_mine.value;
    DictionaryFile* theirs = &opened_theirs.value;
    ASSERT_EQ(mine->append(data("AAA", {})).value, 4u);
    // This handle was opened when there were three records. Getting number 5 shows that append
    // works from the file's present state, not from the header read at opening.
    ASSERT_EQ(theirs->append(data("BBB", {})).value, 5u);
    EXPECT_EQ(keys(plain()), bytes("USDDEMUAHAAABBB"));
    EXPECT_EQ(parse_dictionary_header(plain())->live_count, 5u);
    ASSERT_EQ(theirs->compact(), dos::error::none);
    // After compaction record 1 is AAA, not the USD this handle knew by that number, so going
    // ahead would delete the wrong record.
    EXPECT_EQ(mine->remove(1), dos::error::sharing_violation);
    EXPECT_EQ(parse_dictionary_header(plain())->live_count, 5u);
}

TEST_F(DictionaryFileTest, RefusesHeadersThatDoNotFitTheFile) {
    EXPECT_EQ(DictionaryFile::open(files_, "dat\\missing.dat", dos::OpenMode::read_write).error,
              dos::error::file_not_found);

    auto image = plain();
    // Four live records cannot fit in a file that holds three.
    put_u32(image, dictionary_header::live_count, 4);
    store(image);
    EXPECT_EQ(DictionaryFile::open(files_, kPath, dos::OpenMode::read_write).error, kBadDictionary);

    store(std::span(image).first(20));
    EXPECT_EQ(DictionaryFile::open(files_, kPath, dos::OpenMode::read_write).error, kBadDictionary);
}

TEST_F(DictionaryFileTest, DescriptionFileBesideTheDictionary) {
    EXPECT_TRUE(read_description(files_, kPath).title.empty());
    DictionaryDescription d;
    d.title = bytes("Валюты"_cp);
    d.lookup_paths = {"dat\\earth.dat"};
    d.links = {{LinkKind::choice, 0, 2}};
    const auto file = *build_description(d);
    // Descriptions are stored plain, unlike the dictionary, so the bytes are written unscrambled.
    // The temporary stream closes at the end of this statement, before the file is read below.
    std::ofstream(root_ / "dat" / "currenc.ddf", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const auto read = read_description(files_, kPath);
    EXPECT_EQ(read.title, d.title);
    EXPECT_EQ(read.lookup_path(read.link(1)), "dat\\earth.dat");
}

}  // namespace
}  // namespace gtd::formats
