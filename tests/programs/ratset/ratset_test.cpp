// The rate editor on a small rate base of headings 8471-8474 and 8501: the list's keys, mouse
// and search, one code's screens, the range fill of each group, the report's pages.
#include "programs/ratset/ratset.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/rate_base.hpp"
#include "kit/exit_code.hpp"
#include "programs/ratset/rate_report.hpp"
#include "support/tariff_host.hpp"

namespace gtd::tariff {
namespace {

using formats::rate::kFieldCount;
using test::text;

// Eleven codes in ascending order, one more than the list's ten rows, so the first row shown can
// be only record 1 or record 2. Tests lean on the positions: records 1 to 5 are heading 8471,
// 847130000 is record 2 and 847200000 is record 6. Adding or reordering codes changes those
// expectations.
const std::vector<std::string> kCodes = {
    "847110000", "847130000", "847130100", "847141000", "847149000", "847200000",
    "847290000", "847310000", "847330000", "847410000", "850110000",
};

// The text in the program's one-byte encoding, filled with spaces to a stored field's width. Since
// this is a plain resize, a text longer than the width is cut.
std::vector<std::uint8_t> padded(std::string_view utf8, std::size_t width) {
    auto t = text(utf8);
    t.resize(width, ' ');
    return t;
}

// The array index is one below the field number used by get_field() and field(): fields[3] = "2"
// is read back as field 4, and fields[14] as field 15. Every code gets the same values, so a test
// can tell a changed record from an untouched one.
formats::RateEntry entry(const std::string& code) {
    formats::RateEntry e;
    std::copy(code.begin(), code.end(), e.code.begin());
    e.fields[1] = text("796");
    e.fields[3] = text("2");
    e.fields[4] = text("10");
    e.fields[7] = text("5");
    e.fields[9] = text("Декрет N 1");
    e.fields[14] = text("да ");
    e.fields[15] = text("Лицензия");
    e.fields[42] = text("166");
    return e;
}

// Writes the five files of the base together, because records refer to dictionary entries by index
// and a record file beside older dictionaries would read wrongly. Calling it again puts a changed
// or shortened base back to its starting state.
void write_base(test::FakeHost& host, const std::vector<std::string>& codes) {
    std::vector<formats::RateEntry> entries;
    for (const auto& c : codes) entries.push_back(entry(c));
    const auto base = formats::write_rate_base(entries);
    host.temp_root().write("dat\\base12.dat", base.records);
    host.temp_root().write("dat\\base13.dat", base.headings);
    host.temp_root().write("dat\\base11.dat", base.numbers);
    host.temp_root().write("dat\\base14.dat", base.values);
    host.temp_root().write("dat\\base15.dat", base.texts);
}

class RatsetTest : public testing::Test {
  protected:
    RatsetTest() { write_base(host, kCodes); }

    // Every field of every record, as the rate base access gives them.
    std::vector<std::vector<std::vector<std::uint8_t>>> all_fields() {
        // A newly opened base reads what the run left in the files, not anything the editor still
        // held in memory. Records count from 1.
        formats::RateBase base(host.dos().files);
        std::vector<std::vector<std::vector<std::uint8_t>>> records;
        for (std::uint16_t n = 1; n <= base.count(); ++n) {
            base.read_record(n);
            auto& fields = records.emplace_back();
            for (int f = 1; f <= kFieldCount; ++f) {
                // The buffer must have the field's width before get_field() fills it. Field f ends
                // up at index f - 1 of its record.
                fields.emplace_back(formats::rate::field_of(f)->width);
                base.get_field(f, fields.back());
            }
        }
        return records;
    }
    // find_code() also selects the record that get_field() then reads, so the order of the two
    // calls matters. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::vector<std::uint8_t> field(const std::string& code, int n) {
        formats::RateBase base(host.dos().files);
        EXPECT_NE(base.find_code(text(code)), formats::kNotFoundRecord) << code;
        std::vector<std::uint8_t> out(formats::rate::field_of(n)->width);
        base.get_field(n, out);
        return out;
    }
    // The codes whose field n reads `value`.
    std::vector<std::string> codes_with(int n, std::string_view value) {
        // Compares whole padded fields, so "1" does not match "11". It walks kCodes and therefore
        // suits only the base written from that list.
        std::vector<std::string> found;
        for (const auto& c : kCodes)
            if (field(c, n) == padded(value, formats::rate::field_of(n)->width)) found.push_back(c);
        return found;
    }
    // A group screen's range codes typed, then the fields before the one to fill skipped.
    void fill(key::Code group, std::string_view start, std::string_view end, int skip,
              std::string_view value) {
        // Only queues input; nothing happens until run(), so several fills can be lined up before
        // one run. An edit with no text leaves that field as it is. For example, skip 9 queues the
        // group key and then twelve edits: start, end, nine Tabs and the value, ended by F9.
        host.queue_key(group);
        host.queue_edit({text(start), key::Tab});
        host.queue_edit({text(end), key::Tab});
        for (int i = 0; i < skip; ++i) host.queue_edit({std::nullopt, key::Tab});
        host.queue_edit({text(value), key::F9});
    }
    // The program run to the F10 queued last; the list's rows and key line as that key is read.
    int run() {
        // F10 goes to the end of the queue, so a test must queue its own input before calling
        // this. The hook overwrites its copy at each key read, which leaves the screen as it stood
        // when F10 was read.
        host.queue_key(key::F10);
        host.on_read_key = [this] {
            for (int r = 0; r < 10; ++r) rows_[r] = cp866::decode(host.row_text(10 + r, 7, 67));
            for (int k = 0; k < 10; ++k)
                key_labels_[k].assign(host.key_labels[k].begin(), host.key_labels[k].end());
        };
        return ratset_main(host);
    }
    const std::string& row(int n) const { return rows_[n]; }
    test::FakeHost host;
    std::array<std::string, 10> rows_;
    std::array<test::Bytes, 10> key_labels_;
};

TEST_F(RatsetTest, ListShowsTenRowsWithRatesAndUnits) {
    EXPECT_EQ(run(), common::kExitNormal);
    EXPECT_EQ(host.titles.front(), text(" П О Ш Л И Н Ы  -  Р Е Ж И М Ы  -  Н О Р М А Т И В Ы "));
    // The filled columns come from entry(): 2, 10, 5 and the unit 796. The blank ones are rates
    // that entry() does not set.
    EXPECT_EQ(row(0), "847110000│2       │10     │        │       │5      │       │796│   ");
    EXPECT_EQ(row(9).substr(0, 9), "847410000");
    // Labels count from 0, so index 1 belongs to F2 and index 8 to F9.
    EXPECT_EQ(key_labels_[1], text("Печать"));
    EXPECT_EQ(key_labels_[8], text("Режимы"));
}

TEST_F(RatsetTest, KeysAndClicksMoveTheCurrentRecord) {
    const std::uint8_t current = 0x70;
    // Gives the current row an attribute of its own, by which the hook below recognises it.
    host.colours[{4, 0x29}] = current;
    struct Case {
        std::vector<key::Code> keys;
        std::string first_shown;
        // Row on the screen counted from 0, not a record number: with record 2 at the top, row 9
        // is record 11.
        int current_row;
    };
    // From record 1, nine Downs reach row 9 and the tenth scrolls the list by one. After CtrlPgDn
    // the same nine Downs already reach the last record, so the tenth changes nothing. A second
    // PgDn likewise stays at record 2.
    const Case cases[] = {
        {{key::Down, key::Down}, "847110000", 2},
        {{key::Up}, "847110000", 0},
        {{key::CtrlPgDn}, "847130000", 0},  // count - 9 = 2
        {{key::PgDn, key::PgDn}, "847130000", 0},
        {{key::CtrlPgDn, key::PgUp}, "847110000", 0},
        {{key::CtrlPgDn, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
          key::Down, key::Down, key::Down, key::Down},
         "847130000",
         9},                                                      // the last record at the bottom
        {std::vector<key::Code>(10, key::Down), "847130000", 9},  // scrolled by one
    };
    for (const Case& c : cases) {
        for (key::Code k : c.keys) host.queue_key(k);
        host.queue_key(key::F10);
        // The list as it stands when the last key is read.
        std::string first;
        int at = -1;
        host.on_read_key = [&] {
            // Reset at each read, so a row found on an earlier screen cannot stand in for a
            // missing highlight on the last one.
            at = -1;
            first = cp866::decode(host.row_text(10, 7, 9));
            for (int r = 0; r < 10; ++r)
                if (host.attribute(8, 10 + r) == current) at = r;
        };
        ratset_main(host);
        EXPECT_EQ(first, c.first_shown) << c.keys.size();
        EXPECT_EQ(at, c.current_row) << c.keys.size();
    }
}

TEST_F(RatsetTest, SearchFindsTheFirstCodeOfAPrefixOrSaysItIsNot) {
    // Three searches but two messages: 8472 is found, 8475 has no code, and 847 is refused for its
    // length although ten codes begin with it. The two failed searches leave the list where the
    // first one put it.
    host.queue_key(key::F7);
    host.queue_input(text("8472"));
    host.queue_key(key::F7);
    host.queue_input(text("8475"));
    host.queue_key(key::F7);
    host.queue_input(text("847"));  // fewer than 4 digits find nothing
    EXPECT_EQ(run(), common::kExitNormal);
    // 8472 is record 6; fewer than 9 follow it, so the list shows the last ten.
    EXPECT_EQ(row(0).substr(0, 9), "847130000");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], text(" Указанный Вами код не обнаружен "));
}

TEST_F(RatsetTest, ACodesChargesAreStoredOnF9AndForgottenOnEsc) {
    // Down makes 847130000 current and Enter opens its charges. F9 stores the 7 and the cleared
    // reference; the 9 typed later ends with Esc, so field 4 must still read 7.
    host.queue_keys({key::Down, key::Enter});
    host.queue_edit({text("7"), key::Tab});  // preferential duty
    host.queue_edit({std::nullopt, key::Tab});
    host.queue_edit({text(""), key::F9});  // the reference cleared
    host.queue_key(key::F8);
    host.queue_edit({text("9"), key::Esc});
    EXPECT_EQ(run(), common::kExitNormal);
    // Title 0 is the list's own, so the first screen opened from it is title 1.
    EXPECT_EQ(host.titles[1], text(" Редактируются параметры кода 84.71.30.000 "));
    EXPECT_EQ(field("847130000", 4), padded("7", 7));
    EXPECT_EQ(field("847130000", 5), padded("10", 7));
    // A cleared reference is index 0 in the record.
    const auto records = host.temp_root().read("dat\\base12.dat");
    // Skips the file header and the 80 bytes of record 1, then goes 19 bytes into record 2, where
    // the two-byte index of the reference starts.
    const std::size_t at = formats::rate::kHeaderSize + 80 + 19;
    EXPECT_EQ(records[at], 0);
    EXPECT_EQ(records[at + 1], 0);
    EXPECT_TRUE(row(1).starts_with("847130000│7       │10     │")) << row(1);
}

TEST_F(RatsetTest, F9ShowsTheRegimesAndAClickOnTheCurrentRowTheCharges) {
    host.queue_key(key::F9);
    host.queue_edit({text("нет"), key::F9});
    // List rows start at screen row 10, so row 11 is record 2. The first click only makes it
    // current; the second, on a row already current, opens the charges.
    host.queue_click(20, 11);  // second row: current
    host.queue_click(20, 11);  // again: Enter
    host.queue_edit({std::nullopt, key::Esc});
    host.queue_click(74, 20);  // right border, bottom: PgDn
    EXPECT_EQ(run(), common::kExitNormal);
    EXPECT_EQ(field("847110000", 15), text("нет"));
    EXPECT_EQ(field("847110000", 16), padded("Лицензия", 30));
    // Titles so far: the list, the regimes of record 1, then the charges of record 2.
    EXPECT_EQ(host.titles[2], text(" Редактируются параметры кода 84.71.30.000 "));
    EXPECT_EQ(row(0).substr(0, 9), "847130000");
}

TEST_F(RatsetTest, RangeFillTouchesExactlyTheRange) {
    struct Case {
        std::string start, end;
        std::vector<std::string> touched;
    };
    // An empty end takes the codes that begin with the start: 847130 gives two. With an end, the
    // range runs through the last code beginning with it, so 84729 still includes 847290000. An
    // end beyond the base, such as 9999, stops at the last record.
    const Case cases[] = {
        {"8471", "", {"847110000", "847130000", "847130100", "847141000", "847149000"}},
        {"847130", "", {"847130000", "847130100"}},
        {"8471",
         "8473",
         {"847110000", "847130000", "847130100", "847141000", "847149000", "847200000", "847290000",
          "847310000", "847330000"}},
        {"847141", "84729", {"847141000", "847149000", "847200000", "847290000"}},
        {"8501", "9999", {"850110000"}},
    };
    // The runs share one base, so each case fills its own value, 11 to 15. None equals the
    // starting 2, and codes_with() cannot pick up a code left from an earlier case.
    int value = 11;
    for (const Case& c : cases) {
        const std::string v = std::to_string(value++);
        fill(key::F4, c.start, c.end, 0, v);
        EXPECT_EQ(run(), common::kExitNormal);
        EXPECT_EQ(codes_with(4, v), c.touched) << c.start << "-" << c.end;
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RatsetTest, AGroupFillChangesOnlyTheFieldsFilledIn) {
    struct Case {
        key::Code group;
        // Screen order is not field number order: on the F4 screen, skip 0 reaches field 4, skip 9
        // field 5 and skip 15 field 43.
        int skip;  // fields before it on the group screen
        int field;
        std::string value;
    };
    const Case cases[] = {
        {key::F4, 0, 4, "3"},     {key::F4, 9, 5, "12"},     {key::F4, 15, 43, "112"},
        {key::F5, 0, 8, "20"},    {key::F5, 2, 11, "Акциз"}, {key::F6, 0, 12, "1"},
        {key::F6, 4, 44, "Литр"}, {key::F3, 0, 15, "нет"},   {key::F3, 11, 26, "НДС"},
    };
    for (const Case& c : cases) {
        // Taken again for each case, since the earlier fills stay in the base.
        const auto before = all_fields();
        fill(c.group, "8471", "", c.skip, c.value);
        EXPECT_EQ(run(), common::kExitNormal);
        const auto after = all_fields();
        for (std::size_t r = 0; r < before.size(); ++r)
            for (int f = 1; f <= kFieldCount; ++f) {
                const auto& was = before[r][f - 1u];
                const auto& is = after[r][f - 1u];
                // Records 0 to 4 here are the five codes of heading 8471. Everything else must
                // match the earlier copy, including the group's other fields, which were left
                // blank on the screen and must not overwrite stored values.
                if (f == c.field && r < 5)
                    EXPECT_EQ(is, padded(c.value, was.size())) << "field " << f;
                else
                    EXPECT_EQ(is, was) << "record " << r + 1 << " field " << f;
            }
    }
}

TEST_F(RatsetTest, AStartNotFoundChangesNothing) {
    const auto before = host.temp_root().read("dat\\base12.dat");
    fill(key::F4, "8475", "", 0, "1");
    // 8474 exists as an end, but a start of three digits finds nothing, so this fill is refused
    // like the one before it.
    fill(key::F4, "847", "8474", 0, "1");
    EXPECT_EQ(run(), common::kExitNormal);
    EXPECT_EQ(host.temp_root().read("dat\\base12.dat"), before);
    EXPECT_EQ(host.messages,
              std::vector<test::Bytes>(2, text(" Указанный Вами код не обнаружен ")));
}

TEST_F(RatsetTest, AValueThatCannotBeStoredLeavesTheRecordAndSaysHowFarTheFillGot) {
    // The number dictionary holds its 255 entries: a new unit cannot be stored.
    host.temp_root().write("dat\\base11.dat", std::vector<std::uint8_t>(255 * 2, 1));
    const auto before = host.temp_root().read("dat\\base12.dat");
    host.queue_key(key::F4);
    // Typed by hand because fill() sets one value and this case needs two: the first can be
    // stored, the last cannot. One edit and fourteen skips lead to the sixteenth field, the same
    // place as skip 15 on this screen.
    host.queue_edit({text("8471"), key::Tab});
    host.queue_edit({std::nullopt, key::Tab});
    host.queue_edit({text("4"), key::Tab});  // stored in the value dictionary
    for (int i = 0; i < 14; ++i) host.queue_edit({std::nullopt, key::Tab});
    host.queue_edit({text("999"), key::F9});  // the unit of the ECU rates
    EXPECT_EQ(run(), common::kExitNormal);
    // The rate 4 could be stored by itself, yet the record must stay as it was: a record is not
    // left half changed when a later field fails.
    EXPECT_EQ(host.temp_root().read("dat\\base12.dat"), before);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              text(" Ошибка записи на диск: изменено кодов 0, код 847110000 не изменен "));
}

// The rate file loses its records from the fourth on while the group screen is open: the fill
// changes the three it can read and says so instead of ending as if the range were done. The
// report of the same range says it too.
TEST_F(RatsetTest, ARecordThatCannotBeReadIsSaidWithHowFarTheFillGot) {
    const auto records = host.temp_root().at("dat\\base12.dat");
    const auto header = host.temp_root().read("dat\\base12.dat");
    // The record size is a two-byte number, low byte first; the shift is done before the OR.
    const std::size_t record_size = header[0] | header[1] << 8;
    // Without the cut these ranges hold five and nine codes; with it, both must stop after three.
    for (const char* end : {"", "8473"}) {
        SCOPED_TRACE(end);
        // The previous pass shortened the file and changed its records, so the base is written
        // afresh.
        write_base(host, kCodes);
        host.messages.clear();
        bool cut = false;
        // Runs as a field edit begins, when the group screen is already open, and cuts the file
        // once, keeping the header and three records. Returning nullopt lets the queued edit go
        // ahead.
        host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
            if (!cut)
                std::filesystem::resize_file(records, formats::rate::kHeaderSize + 3 * record_size);
            cut = true;
            return std::nullopt;
        };
        fill(key::F4, "8471", end, 0, "1");
        host.queue_key(key::F2);  // the report
        host.queue_edit({text("8471"), key::Tab});
        host.queue_edit({text(end), key::F9});
        EXPECT_EQ(run(), common::kExitNormal);
        for (const char* code : {"847110000", "847130000", "847130100"})
            EXPECT_EQ(field(code, 4), padded("1", 7)) << code;
        EXPECT_EQ(host.messages,
                  (std::vector<test::Bytes>{
                      text(" Ошибка чтения файла dat\\base12.dat: изменено кодов 3 "),
                      text(" Ошибка чтения файла dat\\base12.dat ")}));
    }
}

class RatsetReportTest : public RatsetTest {
  protected:
    // Replaces the base class's records with 847100000 to 847100056 and one code of the next
    // heading. The zeros keep each code at nine digits: 5 gives 847100005 and 56 gives 847100056.
    // At 56 lines a page, 57 codes are the fewest that need a second page.
    RatsetReportTest() {
        std::vector<std::string> codes;
        for (int i = 0; i < 57; ++i)
            codes.push_back("8471" + std::string(i < 10 ? "0000" : "000") + std::to_string(i));
        codes.push_back("847200000");
        write_base(host, codes);
    }
    void report(std::string_view start, std::string_view end) {
        host.queue_key(key::F2);
        host.queue_edit({text(start), key::Tab});
        host.queue_edit({text(end), key::F9});
    }
    std::size_t lines_of(const test::Bytes& page, std::size_t header) {
        return (page.size() - header - 4) / 79;
    }
};

TEST_F(RatsetReportTest, FiftySevenCodesMakeTwoPagesEachWithItsHeader) {
    struct Case {
        std::uint8_t bits;
        std::size_t header;
        std::vector<std::uint8_t> head, tail;
    };
    const Case cases[] = {
        {0x00, 388, {0x1B, '3', 36}, {0x1B, '3', 24, 0x0C}},
        {0x02, 388, {0x1B, '3', 30}, {0x1B, '3', 20, 0x0C}},
        {0x04, 384, {' ', ' ', ' '}, {'\r', '\n', 0x0C}},
    };
    for (const Case& c : cases) {
        // Jobs from the previous case would spoil the count of two pages.
        host.spooled.clear();
        host.printer_block_bytes[0] = c.bits;
        EXPECT_EQ(report_header(c.bits).size(), c.header);
        report("8471", "");
        EXPECT_EQ(run(), common::kExitNormal);
        ASSERT_EQ(host.spooled.size(), 2u);
        // With bit 4 set, the page adds just the form feed; the CR and LF expected before it
        // belong to the last code line. Otherwise a three-byte line spacing command comes before
        // the form feed, making four.
        const std::size_t tail = c.bits & 4 ? 1 : 4;
        for (const auto& job : host.spooled) {
            EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), job.bytes.begin()));
            // Compared backwards from the end, so the check does not depend on the page's length.
            EXPECT_TRUE(std::equal(c.tail.rbegin(), c.tail.rend(), job.bytes.rbegin()));
            EXPECT_EQ(std::vector(job.bytes.begin(), job.bytes.begin() + c.header),
                      report_header(c.bits));
        }
        // For bits 0 this is 388 + 56 * 79 + 4 = 4816 bytes, and the second page is 388 + 79 + 4 =
        // 471.
        EXPECT_EQ(host.spooled[0].bytes.size(), c.header + 56 * 79 + tail);
        EXPECT_EQ(host.spooled[1].bytes.size(), c.header + 1 * 79 + tail);
    }
    // The jobs left are those of the last case, whose header is 384 bytes, so the code line starts
    // there. Its 79 bytes are 77 printed cells and CR LF. Reordering the cases would break this
    // offset.
    const auto& last = host.spooled[1].bytes;
    EXPECT_EQ(cp866::decode(std::vector(last.begin() + 384, last.begin() + 384 + 79)),
              "  847100056│2       │10     │        │       │5      │       │       │       \r\n");
}

TEST_F(RatsetReportTest, APrinterNotReadyOrNoBufferPrintsNothing) {
    host.printer_ready_answer = 1;
    host.queue_key(key::F2);
    EXPECT_EQ(run(), common::kExitNormal);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.opened_windows.size(), 1u);  // the list's alone

    host.printer_ready_answer = 0;
    std::vector<std::uint16_t> taken;  // the memory all given to others
    // Takes blocks of each size until none is left, then halves it: 0x8000, 0x4000 and so on down
    // to 1. Once a request for 1 fails, the arena has nothing to give. Halving 1 gives 0, which
    // ends the loop.
    for (std::uint16_t size = 0x8000; size >= 1; size /= 2)
        while (true) {
            auto got = host.dos().arena.allocate(size);
            if (!got.ok()) break;
            taken.push_back(got.value);
        }
    host.queue_key(key::F2);
    EXPECT_EQ(run(), common::kExitNormal);
    EXPECT_EQ(host.messages,
              std::vector<test::Bytes>{text(" Недостаточно памяти для распечатки ")});
    EXPECT_TRUE(host.spooled.empty());
    // The blocks are held until the run is over, and each must still be free to return without an
    // error.
    for (auto s : taken) EXPECT_EQ(host.dos().arena.free(s), dos::error::none);
}

TEST_F(RatsetReportTest, ARangeEndingOnAnotherHeadingPrintsItAndAnUnknownStartNothing) {
    report("847100050", "8472");
    report("8475", "");
    EXPECT_EQ(run(), common::kExitNormal);
    ASSERT_EQ(host.spooled.size(), 1u);
    // Codes 847100050 to 847100056 make seven lines and 847200000 the eighth: 388 + 632 + 4 = 1024
    // bytes. The second report adds a message but no job.
    EXPECT_EQ(host.spooled[0].bytes.size(), 388 + 8 * 79 + 4);
    EXPECT_EQ(host.messages, std::vector<test::Bytes>{text(" Указанный Вами код не обнаружен ")});
}

}  // namespace
}  // namespace gtd::tariff
