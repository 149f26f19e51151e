// dBASE III tables: the header as written, the checks a table must pass before rows are
// appended, appending through the DOS file API, and the result read by real dBASE readers.
#include "formats/dbase_table.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "fixtures/test_bytes.hpp"
#include "formats/bytes.hpp"
#include "formats/dbase_append.hpp"
#include "platform/text/cp866.hpp"
#include "support/dbase_readers.hpp"

namespace gtd::formats {
namespace {

namespace fs = std::filesystem;

// The fields take 12 + 16 + 20 + 8 + 3 = 59 bytes. row() repeats these widths in the same order
// and kRecordLength adds them up again, so a change here has to be made in all three places.
constexpr DbaseField kFields[] = {
    {"NAME", 'C', 12, 0}, {"AMOUNT", 'N', 16, 2},     {"RATE", 'N', 20, 7},
    {"DAY", 'D', 8, 0},   {"COUNT_OF_IT", 'N', 3, 0},  // a name longer than ten characters is cut
};
// The leading 1 is the record mark that row() puts before the first field, which makes a record 60
// bytes long.
constexpr std::size_t kRecordLength = 1 + 12 + 16 + 20 + 8 + 3;

// Builds one stored record: the live mark, then the five texts in the order of kFields. Texts are
// padded on the right, so callers pass numbers already aligned to the right of their column.
std::vector<std::uint8_t> row(std::string_view name, std::string_view amount, std::string_view rate,
                              std::string_view day, std::string_view count) {
    std::vector<std::uint8_t> r{kDbaseLiveRecord};
    // Encoding comes before the resize because widths count stored bytes: "Доллар США" is 19 bytes
    // in UTF-8 but 10 in CP866, so it gets two blanks to fill NAME. A text that is too long is
    // cut.
    auto add = [&](std::string_view text, std::size_t width) {
        auto t = cp866::encode(text);
        t.resize(width, ' ');
        r.insert(r.end(), t.begin(), t.end());
    };
    add(name, 12), add(amount, 16), add(rate, 20), add(day, 8), add(count, 3);
    return r;
}

TEST(DbaseHeader, DescribesEveryFieldWithZeroPaddedNames) {
    const auto h = encode_dbase_header(kFields, 7, dbase_date(2026, 1, 15));
    ASSERT_EQ(h.size(), 32u * 6 + 1);
    EXPECT_EQ(h[0], 0x03);
    EXPECT_EQ((std::vector<std::uint8_t>{h[1], h[2], h[3]}),
              (std::vector<std::uint8_t>{126, 1, 15}));  // years since 1900
    EXPECT_EQ(h[29], 0);                                 // no language driver unless asked
    EXPECT_EQ(get_u32(h, 4), 7u);
    EXPECT_EQ(get_u16(h, 8), h.size());
    EXPECT_EQ(get_u16(h, 10), kRecordLength);
    EXPECT_EQ(h.back(), 0x0D);
    // Field offsets count from the start of the record, where the mark takes byte 0. The five
    // fields therefore begin at 1, 13, 29, 49 and 57.
    std::size_t offset = 1;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        SCOPED_TRACE(kFields[i].name);
        const auto d = std::span(h).subspan(32 + 32 * i, 32);
        const auto name = kFields[i].name.substr(0, 10);
        EXPECT_EQ(std::string(d.begin(), d.begin() + static_cast<long>(name.size())), name);
        // The name area is 11 bytes, so even a name cut to ten characters, such as COUNT_OF_I, is
        // followed by a zero.
        for (std::size_t k = name.size(); k < 11; ++k) EXPECT_EQ(d[k], 0) << k;
        EXPECT_EQ(d[11], kFields[i].type);
        EXPECT_EQ(get_u16(d, 12), offset);
        EXPECT_EQ(d[16], kFields[i].length);
        EXPECT_EQ(d[17], kFields[i].decimals);
        offset += kFields[i].length;
    }
}

// Each case changes one byte of a header that passes, so a refusal can come from that byte alone.
// The lengths 193 and 60 both fit the low byte of their words, which is why patching one byte is
// enough. Widening NAME to 13 makes the fields and the mark add up to 61 against a stored record
// length of 60.
TEST(DbaseHeader, CheckRefusesWhatDoesNotAgree) {
    const auto sound = encode_dbase_header(kFields, 3, dbase_date(1996, 2, 29));
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        bool passes;
    };
    const Case cases[] = {
        {"sound", 0, 0x03, true},
        {"memo version", 0, 0x83, true},
        {"other version", 0, 0x04, false},
        {"header length not 32n+1", 8, static_cast<std::uint8_t>(sound.size() + 1), false},
        {"no 0Dh before the records", sound.size() - 1, 0x20, false},
        {"record length too short", 10, static_cast<std::uint8_t>(kRecordLength - 1), false},
        {"a field wider than the record", 32 + 16, 13, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = sound;
        h[c.at] = c.value;
        const auto checked = check_dbase_header(h);
        EXPECT_EQ(checked.has_value(), c.passes);
        if (checked) {
            // The header counts three records, so they end at 193 + 3 * 60 = 373. No records
            // follow it here: this check works from the header bytes alone.
            EXPECT_EQ(checked->end_offset(), sound.size() + 3 * kRecordLength);
        }
    }
    // Cut short: the header length points past the bytes given.
    EXPECT_FALSE(check_dbase_header(std::span(sound).first(sound.size() - 1)));
    // Twenty bytes do not even hold the fixed 32-byte part that comes before the field
    // descriptors.
    EXPECT_FALSE(check_dbase_header(std::span(sound).first(20)));
    EXPECT_EQ(dbase_columns(sound).size(), std::size(kFields));
    EXPECT_EQ(dbase_columns(sound)[2].decimals, 7);
}

class DbaseFileTest : public testing::Test {
  protected:
    // The random number in the directory name keeps test processes that run at the same time out
    // of each other's files.
    DbaseFileTest()
        : root_(fs::temp_directory_path() /
                ("gtd-dbase-" + std::to_string(std::random_device{}()))),
          files_(dos::DriveMap{root_, root_ / "a", root_ / "b"}) {
        fs::create_directories(root_);
    }
    ~DbaseFileTest() override { fs::remove_all(root_); }
    // Reads the file with a plain stream instead of files_, so the tests see the bytes as stored.
    // A file that cannot be opened gives an empty vector.
    std::vector<std::uint8_t> on_disk() const {
        std::ifstream in(root_ / "t.dbf", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A failed ASSERT leaves only this helper, not the test that called it. ASSERT also needs a
    // function returning void, which is why check(), with its result, uses EXPECT.
    void create() {
        auto h = files_.create("t.dbf");
        ASSERT_TRUE(h.ok());
        EXPECT_EQ(create_dbase_table(files_, h.value, kFields, dbase_date(1996, 1, 2)),
                  dos::error::none);
        EXPECT_EQ(files_.close(h.value), dos::error::none);
    }
    // The check of a table written as `bytes`.
    DbaseFault check(const std::vector<std::uint8_t>& bytes) {
        EXPECT_EQ(files_.write_file("t.dbf", bytes), dos::error::none);
        auto h = files_.open("t.dbf", dos::OpenMode::read_write);
        EXPECT_TRUE(h.ok());
        // The appender works on a handle that the fixture opened, and the fixture closes it
        // afterwards.
        const auto fault = DbaseAppender(files_, h.value).check();
        EXPECT_EQ(files_.close(h.value), dos::error::none);
        return fault;
    }
    // Goes through a whole session: check() before the first row, finish() after the last one to
    // bring the header up to date, and then the close.
    void append(std::initializer_list<std::vector<std::uint8_t>> rows, DbaseDate date) {
        auto h = files_.open("t.dbf", dos::OpenMode::read_write);
        ASSERT_TRUE(h.ok());
        DbaseAppender t(files_, h.value);
        ASSERT_EQ(t.check(), DbaseFault::none);
        for (const auto& r : rows) ASSERT_EQ(t.append(r), DbaseFault::none);
        ASSERT_EQ(t.finish(date), DbaseFault::none);
        EXPECT_EQ(files_.close(h.value), dos::error::none);
    }
    // Must stay declared before files_, whose drive map is built from it; members are initialised
    // in the order of declaration.
    fs::path root_;
    dos::Files files_;
};

TEST_F(DbaseFileTest, RowsAppendedKeepTheHeaderRightAndRealReadersAgree) {
    create();
    auto fresh = on_disk();
    // A new table is the 193-byte header and the end mark 1Ah.
    EXPECT_EQ(fresh.size(), 32u * 6 + 2);
    EXPECT_EQ(fresh.back(), 0x1A);

    append({row("Доллар США", "         1234.50", "           5.1234567", "19960115", " 12"),
            row("Марка", "           -12.5", "           0.0000001", "        ", "  0")},
           dbase_date(1996, 3, 4));
    // A second session on the same file: its row has to start at 193 + 2 * 60 = 313, where the end
    // mark of the first session stood.
    append({row("третья", "            0.00", "                 0.0", "20011231", "999")},
           dbase_date(2026, 1, 15));
    const auto t = on_disk();
    // 193 + 180 + 1 = 374 bytes leave room for a single end mark, so none may remain between the
    // rows of the two sessions.
    ASSERT_EQ(t.size(), 32u * 6 + 1 + 3 * kRecordLength + 1);
    EXPECT_EQ(get_u32(t, 4), 3u);
    EXPECT_EQ(t[1], 126);
    EXPECT_EQ(t.back(), 0x1A);

    const gtd::test::dbase::Rows names_and_rows = {
        {"NAME", "AMOUNT", "RATE", "DAY", "COUNT_OF_I"},
        {"Доллар США", "1234.50", "5.1234567", "19960115", "12"},
        {"Марка", "-12.5", "0.0000001", "", "0"},
        {"третья", "0.00", "0.0", "20011231", "999"},
    };
    bool ok = false;
    auto read = gtd::test::dbase::dbfread_rows(root_ / "t.dbf", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(read, names_and_rows);

    auto gdal = gtd::test::dbase::gdal_rows(root_ / "t.dbf", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(gdal.size(), 4u);
    EXPECT_EQ(gdal[0], names_and_rows[0]);
    EXPECT_EQ(gdal[1][0], "Доллар США");
    // Amounts are compared as numbers, so the number of decimals GDAL prints does not matter.
    EXPECT_EQ(std::stod(gdal[1][1]), 1234.5);
    EXPECT_EQ(std::stod(gdal[2][1]), -12.5);
    EXPECT_EQ(gdal[1][3], "1996/01/15");
    EXPECT_EQ(gdal[2][3], "");

    auto view = gtd::test::dbase::dbview_rows(root_ / "t.dbf", &ok);
    ASSERT_TRUE(ok);
    ASSERT_GE(view.size(), 3u);
    // The dbview rows come without a line of names, so they sit one index lower than in
    // names_and_rows.
    EXPECT_EQ(view[0], names_and_rows[1]);
    EXPECT_EQ(view[2], names_and_rows[3]);
}

TEST_F(DbaseFileTest, OpeningRefusesATableThatFailsTheCheck) {
    create();
    auto t = on_disk();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        DbaseFault fault;
    };
    auto without_end = t;
    without_end.pop_back();
    auto count_too_large = t;
    // One counted record would need 193 + 60 + 1 = 254 bytes, and the file has 194.
    put_u32(count_too_large, 4, 1);
    auto not_dbase = t;
    not_dbase[0] = 'M';
    const Case cases[] = {
        {"no end mark", without_end, DbaseFault::not_dbase},
        {"more records counted than present", count_too_large, DbaseFault::not_dbase},
        {"not a table", not_dbase, DbaseFault::not_dbase},
        {"empty file", {}, DbaseFault::not_dbase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(check(c.bytes), c.fault);
    }
    // The unchanged bytes pass, which ties the refusals above to the one change made in each.
    EXPECT_EQ(check(t), DbaseFault::none);
}

TEST_F(DbaseFileTest, AFullDiskIsAWriteFaultAndTheCountStays) {
    create();
    auto h = files_.open("t.dbf", dos::OpenMode::read_write);
    ASSERT_TRUE(h.ok());
    DbaseAppender t(files_, h.value);
    ASSERT_EQ(t.check(), DbaseFault::none);
    EXPECT_EQ(t.append(row("x", "1", "1", "19960101", "1")), DbaseFault::none);
    // Thirty bytes is half a record. The limit is set after append() has returned none, so the
    // fault has to show in finish().
    files_.limit_writes(kRecordLength / 2);
    EXPECT_EQ(t.finish(dbase_date(1996, 1, 3)), DbaseFault::write);
    files_.limit_writes(std::nullopt);
    EXPECT_EQ(files_.close(h.value), dos::error::none);
    // The header must not count a row that did not reach the disk whole.
    EXPECT_EQ(get_u32(on_disk(), 4), 0u);
}

}  // namespace
}  // namespace gtd::formats
