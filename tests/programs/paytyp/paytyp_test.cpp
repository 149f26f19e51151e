/*
 * Runs the payment table program on a fake host and checks the lines it shows, the places it edits
 * and the bytes it saves. Each declaration type has six yes/no values, two each for duty, excise
 * and VAT, kept in bits 0 and 1 of three flag bytes. A test sets up the index, writes the table
 * file, queues keys, edits or clicks and calls run(). It then compares the host's records and the
 * file with what it expects.
 */
#include "programs/paytyp/paytyp.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/payment_table.hpp"
#include "formats/scramble.hpp"
#include "programs/paytyp/table.hpp"
#include "support/fake_host.hpp"

namespace gtd::tools {
namespace {

using formats::PaymentEntry;
using formats::PaymentIndex;
using test::Bytes;
using test::FakeHost;

constexpr std::string_view kTablePath = "dat\\graf.dat";
constexpr std::uint8_t kTableColour = 0x1E, kCurrentColour = 0x4F;
// With the window's frame corner at (1, 3) the first type line is on row 6 and the values
// start at column 23, ten columns apart.
constexpr Host::Position kWindow{1, 3};
// Two heading lines come between the frame's top row and the first type: 3 + 1 + 2 = 6.
constexpr int kFirstTypeRow = 6, kFirstValueColumn = 23;

// The spare byte, the area offset and the class get values other than zero, so a save that lost
// one of them would be noticed.
PaymentEntry entry_of(const formats::DeclarationType& type, std::uint8_t duty, std::uint8_t excise,
                      std::uint8_t vat) {
    PaymentEntry e;
    e.type = type;
    e.spare = 0x77;
    e.area_offset = 0x12345678;
    e.duty = duty;
    e.excise = excise;
    e.vat = vat;
    e.type_class = 9;
    return e;
}

Bytes text_of(ByteSpan b) {
    return Bytes(b.begin(), b.end());
}

// A payment table of five types, an end entry and fourteen entries behind it that are not
// shown, followed by a field-state area the program must not touch.
struct PaymentTable {
    FakeHost host;
    PaymentIndex index;
    Bytes areas;

    // Gives the five types flags that cover both bits. Nothing is written yet, so a test can
    // change the index first or leave the file out.
    PaymentTable() {
        host.colours[{4, 0x09}] = kTableColour;
        host.colours[{4, 0x29}] = kCurrentColour;
        host.text_window_position = kWindow;
        index.set_entry(0, entry_of("ИМ 040 "_cp, 0x01, 0x00, 0x03));
        index.set_entry(1, entry_of("ЭК 010 "_cp, 0x00, 0x02, 0x01));
        // The high bits are set on purpose. Only bits 0 and 1 count: 0xFD is yes/no, 0xFE is
        // no/yes and 0xFF is yes/yes.
        index.set_entry(2, entry_of("ИМ 070 "_cp, 0xFD, 0xFE, 0xFF));
        index.set_entry(3, entry_of("ТР 080 "_cp, 0x00, 0x00, 0x00));
        index.set_entry(4, entry_of("ЭК 031 "_cp, 0x03, 0x03, 0x03));
        // The filler runs from 0xA0 to 0xC4 and has no zero in it, so the zero set below is the
        // one that ends the index.
        for (std::size_t i = 5 * formats::kPaymentEntrySize; i < index.bytes.size(); ++i)
            index.bytes[i] = static_cast<std::uint8_t>(0xA0 + i % 37);
        // An entry whose first byte is zero ends the list, whatever the rest of it holds.
        index.bytes[5 * formats::kPaymentEntrySize] = 0;  // the end of the index
        // The hundred bytes all differ, because 7 has no common factor with 256. A byte moved or
        // overwritten in the areas would show in a comparison.
        for (int i = 0; i < 100; ++i) areas.push_back(static_cast<std::uint8_t>(i * 7));
    }

    // Only the index goes through build_payment_index. The areas are added behind it just as they
    // are.
    void write_table() {
        auto stored = formats::build_payment_index(index);
        Bytes file(stored.begin(), stored.end());
        file.insert(file.end(), areas.begin(), areas.end());
        host.temp_root().write(kTablePath, file);
    }
    Bytes file() { return host.temp_root().read(kTablePath); }
    PaymentIndex saved() { return formats::parse_payment_index(file()); }

    // Reads the stamp through the host's own DOS file calls, on a handle opened for reading so
    // that the file is not changed.
    dos::FileStamp stamp() {
        auto h = host.dos().files.open(kTablePath, dos::OpenMode::read);
        auto s = host.dos().files.get_stamp(h.value);
        EXPECT_EQ(host.dos().files.close(h.value), dos::error::none);
        return s.value;
    }
    void set_stamp(dos::FileStamp s) {
        auto h = host.dos().files.open(kTablePath, dos::OpenMode::read_write);
        EXPECT_EQ(host.dos().files.set_stamp(h.value, s), dos::error::none);
        EXPECT_EQ(host.dos().files.close(h.value), dos::error::none);
    }

    int run() { return paytyp_main(host); }
    // The (column, row) of each edit of a value, in order.
    std::vector<std::pair<int, int>> edited_places() const {
        std::vector<std::pair<int, int>> places;
        for (const FieldEdit& f : host.field_edits) places.emplace_back(f.column, f.row);
        return places;
    }
};

// The tests get the table's members as their own. PaymentTable stays a plain struct so that a test
// can also make several of them, one for each case.
struct PaymentTableFixture : ::testing::Test, PaymentTable {};

// Both numbers count from 0: place(3, 3) is column 23 + 30 = 53 on row 9.
std::pair<int, int> place(int line, int value) {
    return {kFirstValueColumn + 10 * value, kFirstTypeRow + line};
}

TEST_F(PaymentTableFixture, ShowsTheTypesBeforeTheEndAsLinesOfTheTable) {
    write_table();
    host.queue_key(key::Esc);
    EXPECT_EQ(run(), 0);

    ASSERT_EQ(host.text_windows.size(), 1u);
    std::vector<std::string> lines;
    std::string line;
    // Cuts the text at each CR LF. Whatever is left in the line at the end had no line end of its
    // own.
    for (std::uint8_t ch : host.text_windows[0]) {
        line.push_back(static_cast<char>(ch));
        if (line.ends_with("\r\n")) lines.push_back(line.substr(0, line.size() - 2)), line.clear();
    }
    EXPECT_TRUE(line.empty()) << "every line ends with CR LF";
    auto cp = [](auto literal) { return std::string(literal.begin(), literal.end()); };
    // Two heading lines and five types. The end entry and the filler behind it must add none.
    ASSERT_EQ(lines.size(), 2u + 5u);
    EXPECT_EQ(lines[0],
              cp(" Тип декларации │ Начисление пошлины │ Начисление акциза │ Начисление НДС"_cp));
    EXPECT_EQ(lines[1],
              cp("────────────────┼────────────────────┼───────────────────┼───────────────"_cp));
    // The flags 0x01, 0x00 and 0x03 read as yes/no, no/no and yes/yes: bit 0 is the left value of
    // a pair and bit 1 the right one.
    EXPECT_EQ(lines[2],
              cp(" ИМ  . 0 . 40   │   да    /   нет    │  нет   /   нет    │  да    /   да "_cp));
    EXPECT_EQ(lines[4],
              cp(" ИМ  . 0 . 70   │   да    /   нет    │  нет   /   да     │  да    /   да "_cp));
    // Equal lengths keep the column rules and the value places the same on every line.
    for (const auto& line : lines) EXPECT_EQ(line.size(), 73u);

    EXPECT_EQ(host.titles, std::vector<Bytes>{text_of(" ПЛАТЕЖИ ПО ТИПАМ ДЕКЛАРАЦИЙ "_cp)});
    EXPECT_EQ(text_of(host.key_labels[0]), text_of("Помощь"_cp));
    EXPECT_EQ(text_of(host.key_labels[8]), text_of("Сохран"_cp));
    EXPECT_EQ(text_of(host.key_labels[9]), text_of("Выход "_cp));
    // The first edit is of the first value of the first type, three characters wide.
    ASSERT_FALSE(host.field_edits.empty());
    EXPECT_EQ(edited_places().front(), place(0, 0));
    EXPECT_EQ(host.field_edits.front().width, 3);
}

TEST_F(PaymentTableFixture, ControlBytesOfATypeAreShownAsBlanks) {
    // The zero is the sixth byte of the type, not the first, so the entry does not end the index.
    index.set_entry(0, entry_of({'\r', '\n', 'A', 0x1A, 'B', 0, 'C'}, 0, 0, 0));
    write_table();
    host.queue_key(key::Esc);
    run();
    const Bytes& text = host.text_windows.at(0);
    // Two heading lines and five types give seven line feeds. The type's own line feed would make
    // it eight and break the table's rows.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
    EXPECT_EQ(std::count(text.begin(), text.end(), 0), 0);
}

TEST_F(PaymentTableFixture, SavingRebuildsTheFlagsAndKeepsEverythingElse) {
    write_table();
    // A DOS time keeps seconds in units of two, so the 15 stands for 30 seconds. The date counts
    // its years from 1980.
    const dos::FileStamp old{static_cast<std::uint16_t>(10 << 11 | 20 << 5 | 15),
                             static_cast<std::uint16_t>((1997 - 1980) << 9 | 3 << 5 | 14)};
    // The stamp is set after the table is written, since writing gives a file a new time.
    set_stamp(old);
    const Bytes before = file();
    // Nothing is edited, yet saving still builds the flag bytes again from the values shown.
    host.queue_key(key::F9);
    EXPECT_EQ(run(), 0);

    const Bytes after = file();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(after.begin() + formats::kPaymentIndexSize, after.end(),
                           before.begin() + formats::kPaymentIndexSize))
        << "the field-state areas behind the index stay";
    PaymentIndex saved = this->saved();
    // Bits 2-7 are cleared, bits 0 and 1 kept; the other bytes of shown entries stay.
    PaymentEntry third = index.entry(2);
    // 0xFD, 0xFE and 0xFF keep their two low bits and become 0x01, 0x02 and 0x03.
    third.duty = 0x01, third.excise = 0x02, third.vat = 0x03;
    EXPECT_EQ(saved.entry(2), third);
    // The flags of these entries use no bit above bit 1, so building them again gives the same
    // bytes.
    for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(saved.entry(i), index.entry(i)) << i;
    // The end entry and everything behind it are written back as they were.
    EXPECT_TRUE(std::equal(saved.bytes.begin() + 5 * formats::kPaymentEntrySize, saved.bytes.end(),
                           index.bytes.begin() + 5 * formats::kPaymentEntrySize));
    // Saving puts the old time and date back on the file.
    EXPECT_EQ(stamp(), old);
}

TEST(PaymentTableValues, OnlyTheTextDaCountsAsYes) {
    struct Case {
        Bytes typed;
        bool yes;
    };
    // Blanks behind the word do not matter, but a blank before it does. Capitals, a part of the
    // word, a longer word and an empty field all count as no.
    const Case cases[] = {
        {text_of("да"_cp), true},   {text_of("да "_cp), true},  {text_of("ДА"_cp), false},
        {text_of("д"_cp), false},   {text_of(" да"_cp), false}, {text_of("дат"_cp), false},
        {text_of("нет"_cp), false}, {text_of("yes"_cp), false}, {Bytes{}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new host and file, so an earlier answer cannot carry over.
        PaymentTable t;
        t.write_table();
        // Line 2 (ЭК 010) has its duty values "нет" / "нет": edit the first one.
        t.host.queue_edit({std::nullopt, key::Down});
        t.host.queue_edit({c.typed, key::F9});
        EXPECT_EQ(t.run(), 0);
        // The left duty value is bit 0. The right one stays at no, so the whole byte is 0x01 or
        // 0x00.
        EXPECT_EQ(t.saved().entry(1).duty, c.yes ? 0x01 : 0x00)
            << std::string(c.typed.begin(), c.typed.end());
    }
}

TEST_F(PaymentTableFixture, EscAndF10EndWithoutSaving) {
    for (key::Code end : {key::Esc, key::F10}) {
        write_table();
        const Bytes before = file();
        // The second duty value of the first type, "нет", made "да " and then left.
        host.queue_edit({std::nullopt, key::Tab});
        // Tab ends the edit before the leaving key comes, so the change has been taken into the
        // table but must not reach the file.
        host.queue_edit({text_of("да"_cp), key::Tab});
        host.queue_key(end);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(file(), before);
    }
}

TEST_F(PaymentTableFixture, ArrowsStopAtTheEndsAndTabWrapsAround) {
    write_table();
    // ShiftTab goes from the first value to the sixth of the same line and Tab comes back. Up on
    // the first line and the fifth Down, on the last line, do not move. The last Tab goes from the
    // sixth value to the first without changing the line.
    host.queue_keys({key::ShiftTab, key::Tab, key::Tab, key::Up, key::Down, key::Down, key::Down,
                     key::Down, key::Down, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab,
                     key::Esc});
    run();
    const std::vector<std::pair<int, int>> expected = {
        place(0, 0), place(0, 5), place(0, 0), place(0, 1), place(0, 1),
        place(1, 1), place(2, 1), place(3, 1), place(4, 1), place(4, 1),
        place(4, 2), place(4, 3), place(4, 4), place(4, 5), place(4, 0),
    };
    EXPECT_EQ(edited_places(), expected);
}

TEST_F(PaymentTableFixture, TheCurrentValueIsMarked) {
    write_table();
    std::vector<std::vector<std::uint8_t>> rows;  // attributes of the first type row per edit
    // The colours are read while a value is being edited, as the mark moves with each key.
    // Returning no value lets the queued keys go on.
    host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        std::vector<std::uint8_t> attrs;
        for (int c = 0; c < 80; ++c) attrs.push_back(host.attribute(c, kFirstTypeRow));
        rows.push_back(attrs);
        return std::nullopt;
    };
    host.queue_keys({key::Tab, key::Esc});
    run();
    ASSERT_EQ(rows.size(), 2u);
    auto marked = [](const std::vector<std::uint8_t>& attrs) {
        std::vector<int> columns;
        for (int c = 0; c < 80; ++c)
            if (attrs[static_cast<std::size_t>(c)] == kCurrentColour) columns.push_back(c);
        return columns;
    };
    // The mark covers the three columns of the value, 23 to 25, and one column on each side.
    EXPECT_EQ(marked(rows[0]), (std::vector<int>{22, 23, 24, 25, 26}));
    EXPECT_EQ(marked(rows[1]), (std::vector<int>{32, 33, 34, 35, 36}));
    // The value left behind must get the table's colour back, or two values would look current.
    EXPECT_EQ(rows[1][22], kTableColour);
    EXPECT_EQ(rows[1][26], kTableColour);
}

TEST_F(PaymentTableFixture, ClicksSelectAndSwitchValues) {
    write_table();
    // Value 4 starts at 23 + 3 * 10 = 53. The first click on a value only selects it, so nothing
    // is switched yet.
    host.queue_click(51, kFirstTypeRow + 3);         // type 4, value 4 (from two columns before it)
    host.queue_click(55, kFirstTypeRow + 3);         // the same value again: switched to "да "
    host.queue_click(50, kFirstTypeRow + 5);         // below the last type: nothing
    host.queue_click(20, kFirstTypeRow + 1);         // left of the values: nothing
    // Value 6 starts at 73 and is three columns wide, so this click lies just behind it and still
    // counts.
    host.queue_click(77, kFirstTypeRow + 1);         // type 2, value 6
    host.queue_click(77, kFirstTypeRow + 1);         // switched to "да "
    // Column 8 * 8 + 2 = 66 is in the ninth label, at eight columns a label.
    host.queue_click(8 * 8 + 2, screen::kRows - 1);  // F9 on the key bar
    EXPECT_EQ(run(), 0);
    const std::vector<std::pair<int, int>> expected = {
        place(0, 0), place(3, 3), place(3, 3), place(3, 3), place(3, 3), place(1, 5), place(1, 5),
    };
    EXPECT_EQ(edited_places(), expected);
    // Value 4 is the right one of the excise pair, so bit 1 is set. Value 6 is the right one of
    // VAT, where bit 0 was already on: 0x01 with 0x02 gives 0x03.
    EXPECT_EQ(saved().entry(3).excise, 0x02);
    EXPECT_EQ(saved().entry(1).vat, 0x03);
}

TEST_F(PaymentTableFixture, FunctionKeysStartTheToolsAndTheTableStays) {
    write_table();
    host.queue_keys(
        {key::F1, key::F2, key::F3, key::F4, key::F5, key::F6, key::F7, key::F8, key::Esc});
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(host.help_topics.size(), 1u);
    EXPECT_EQ(text_of(host.help_topics[0]), text_of("epla        "_cp));
    // F2 to F8 are seven keys: five start tools of the host, one an outside program and one a
    // program run by its path.
    EXPECT_EQ(host.tools, (std::vector<std::string>{"typewriter", "calendar", "calculator",
                                                    "windows", "dos_shell"}));
    EXPECT_EQ(host.outside_run, std::vector<std::string>{"nc"});
    EXPECT_EQ(host.programs_run, std::vector<std::string>{"dat\\_notepd.exe"});
    // One edit for each of the nine keys, all at the first value: coming back from a tool does not
    // move the current place.
    EXPECT_EQ(host.field_edits.size(), 9u);
    for (const auto& p : edited_places()) EXPECT_EQ(p, place(0, 0));
}

TEST_F(PaymentTableFixture, AnEmptyIndexShowsNoLinesAndSavesItUnchanged) {
    // The zero makes the first entry the end of the index, so the four types behind it are not
    // shown either.
    index.bytes[0] = 0;
    write_table();
    const Bytes before = file();
    // With no value to edit, the keys are still read: Tab and Down do nothing and F9 saves and
    // ends the run.
    host.queue_keys({key::Tab, key::Down, key::F9});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.field_edits.empty());
    const Bytes& text = host.text_windows.at(0);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // The third entry keeps even its high flag bits, since only entries that are shown have their
    // flags rebuilt.
    EXPECT_EQ(file(), before);
}

TEST_F(PaymentTableFixture, AMissingTableIsReportedAndNothingIsWritten) {
    // A missing table still ends with exit code 0. The user learns of it from the one message.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.text_windows.empty());
    EXPECT_FALSE(host.temp_root().exists(kTablePath));
}

}  // namespace
}  // namespace gtd::tools
