// The settings-file editor run on a scripted host: what it shows, edits, chooses and saves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/scramble.hpp"
#include "programs/optset/optset_fixture.hpp"

namespace gtd::test {
namespace {

using formats::DictionaryDescription;
using formats::FieldLink;
using formats::LinkKind;
using formats::SettingsEntry;

// cp() gives one byte for each character, so the lengths in these tests can be counted in letters.
SettingsEntry entry(std::string_view name, std::string_view value) {
    return {cp(name), cp(value)};
}

// The length of each value here is also the width of its field: 1, 2 and 3 characters.
const std::vector<SettingsEntry> kThree = {
    entry("Код", "1"),
    entry("Имя", "ab"),
    entry("Город", "xyz"),
};

// Byte after byte of what follows the end marker: the editor must keep it.
const Bytes kTail = {'k', 'e', 'e', 'p', 0x00, 0xFF, 0x01};

TEST_F(OptsetTest, ThreeEntriesShowAWindowOfThreeRowsAndItsFrameAtLeast21Wide) {
    write_settings(kThree);
    host.queue_key(key::Esc);
    EXPECT_EQ(run(), 0);

    // Widest row: "Город" 5 + 1 + 3 = 9, plus 6 is 15, so the least width counts.
    const Rect window{29, 10, 49, 14};
    ASSERT_EQ(host.opened_windows, std::vector<Rect>{window});
    EXPECT_EQ(host.framed_windows, std::vector<Rect>{window});
    EXPECT_EQ(host.frame_colours, std::vector<std::uint8_t>{kWindowColour});
    ASSERT_EQ(host.field_edits.size(), 1u);
    EXPECT_EQ(host.field_edits[0].column, 35);  // frame, blank, "Код", blank
    EXPECT_EQ(host.field_edits[0].row, 11);
    // The field is as wide as the stored value, here the single character of "1".
    EXPECT_EQ(host.field_edits[0].width, 1);
    EXPECT_EQ(host.closed_windows, 1);
}

TEST_F(OptsetTest, RowsShowNameAndValueInTheirColours) {
    write_settings(kThree);
    host.queue_key(key::Esc);
    run();
    // The 19 inner columns run from 30 to 48. The name stands at 31 to 35 and the value at 37 to
    // 39, so columns 36 and 40 are blanks around the value.
    EXPECT_EQ(shown_text(13, 30, 19), cp(" Город xyz         "));
    EXPECT_EQ(shown_attribute(30, 13), kWindowColour);
    EXPECT_EQ(shown_attribute(31, 13), kWindowColour);
    EXPECT_EQ(shown_attribute(37, 13), kValueColour);
    EXPECT_EQ(shown_attribute(39, 13), kValueColour);
    EXPECT_EQ(shown_attribute(40, 13), kWindowColour);
}

TEST_F(OptsetTest, SaveWritesExactlyTheBytesReadWithOnlyTheEditedValues) {
    write_settings(kThree, kTail);
    const std::size_t size = stored().size();
    // The expected text is taken from the file before the run, so a change to any byte outside the
    // two values would show up. Entries are counted from 1 here.
    Bytes expected = plain();
    ASSERT_TRUE(formats::replace_value(expected, 1, cp("Q")));
    ASSERT_TRUE(formats::replace_value(expected, 2, cp("Я")));  // blank-padded to its L of 2

    // The first edit moves on to entry 2 and the second one saves. F9 also ends the run, so no
    // leaving key is queued after it.
    host.queue_edit({cp("Q"), key::Down});
    host.queue_edit({cp("Я"), key::F9});
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(stored().size(), size);
    EXPECT_EQ(plain(), expected);
    // This checks the expected text itself: replacing values must not have moved or changed the
    // tail.
    EXPECT_EQ(Bytes(expected.end() - static_cast<std::ptrdiff_t>(kTail.size()), expected.end()),
              kTail);
    EXPECT_EQ(host.closed_windows, 1);
}

TEST_F(OptsetTest, LeavingWithoutSavingKeepsTheFile) {
    for (key::Code leave : {key::Esc, key::F10}) {
        // The file is written anew for each key, so the second turn does not depend on the first.
        write_settings(kThree, kTail);
        const Bytes before = stored();
        host.queue_edit({cp("Z"), leave});
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(stored(), before) << std::hex << leave;
    }
}

TEST_F(OptsetTest, AMissingSettingsFileEndsWithExitCodeOne) {
    // The exchange buffer names a file, but no test step has written it.
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(host.opened_windows.empty());
    EXPECT_EQ(host.closed_windows, 0) << "no window of its own to close";
}

TEST_F(OptsetTest, AHostTooOldOrMissingEndsWithExitCodeOne) {
    // The settings file is there, so the exit code can come only from the host's version.
    write_settings(kThree);
    host.version = 0;
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(host.opened_windows.empty());
}

// Enter and Down go on, Up goes back, neither beyond the ends.
TEST_F(OptsetTest, MovementStopsAtTheFirstAndTheLastEntry) {
    write_settings(kThree);
    // From row 11, Up stays, Enter goes to 12 and Down to 13, the next Down stays, and Up returns
    // to 12. Each of the six keys ends one edit, which gives six rows.
    host.queue_keys({key::Up, key::Enter, key::Down, key::Down, key::Up, key::Esc});
    run();
    std::vector<int> rows;
    for (const auto& edit : host.field_edits) rows.push_back(edit.row);
    EXPECT_EQ(rows, (std::vector<int>{11, 11, 12, 13, 13, 12}));
}

TEST_F(OptsetTest, TheDescriptionTitleNamesTheWindow) {
    write_settings(kThree);
    // The description holds the title, the dictionary paths and then one link for each entry in
    // order. With the last two empty, no entry is tied to a dictionary.
    write_description({cp(" ПРОБА "), {}, {}});
    host.queue_key(key::Esc);
    run();
    EXPECT_EQ(host.titles, std::vector<Bytes>{cp(" ПРОБА ")});
}

TEST_F(OptsetTest, F2WithoutAChoiceLinkShowsNoHint) {
    write_settings(kThree);
    host.queue_keys({key::F2, key::Esc});
    run();
    EXPECT_EQ(host.messages, std::vector<Bytes>{cp(" НЕТ ПОДСКАЗКИ ")});

    // A dependent entry is filled, not chosen.
    write_description({{}, {"dat\\bank.dat"}, {FieldLink{LinkKind::dependent, 0, 1}}});
    // The fake host collects messages over several runs, so the first run's message must go before
    // the second is checked.
    host.messages.clear();
    host.queue_keys({key::F2, key::Esc});
    run();
    EXPECT_EQ(host.messages, std::vector<Bytes>{cp(" НЕТ ПОДСКАЗКИ ")});
    EXPECT_TRUE(host.dictionaries_chosen.empty());
}

// Adds four entries, two dictionaries and the links between them. The fourth entry has no link.
// Values are wider than the dictionary fields in places, which shows what happens to the
// characters left over.
class OptsetChoice : public OptsetTest {
  protected:
    OptsetChoice() {
        write_settings({entry("Банк", "старый банк"), entry("МФО", "12345678"),
                        entry("Город", "Львов"), entry("Счет", "26001")},
                       kTail);
        // Field widths of 8 and 6 make 14 characters, the length of the text "Демобанк300001" that
        // the tests choose.
        write_dictionary("dat\\bank.dat", {{cp("Наименование"), 8}, {cp("МФО"), 6}},
                         {{cp("Демобанк"), cp("300001")}});
        write_dictionary("dat\\city.dat", {{cp("Город"), 5}}, {{cp("Киев")}});
        // Entry 1 is chosen from the banks, entry 2 follows it; entry 3 follows another
        // dictionary and must stay.
        write_description({{},
                           {"dat\\bank.dat", "dat\\city.dat"},
                           {FieldLink{LinkKind::choice, 0, 1}, FieldLink{LinkKind::dependent, 0, 2},
                            FieldLink{LinkKind::dependent, 1, 1}}});
    }
    // One byte stands ahead of the field texts, so with the bank fields the first text starts at
    // offset 1 and the second at 1 + 8 = 9.
    static Bytes record(std::string_view utf8) {
        Bytes r{1};
        const Bytes text = cp(utf8);
        r.insert(r.end(), text.begin(), text.end());
        return r;
    }
};

TEST_F(OptsetChoice, AChosenRecordFillsTheEntryAndItsDependents) {
    host.queue_choice(record("Демобанк300001"));
    host.queue_keys({key::F2, key::F9});
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(host.dictionaries_chosen, std::vector<std::string>{"dat\\bank.dat"});
    Bytes expected = plain();
    // The chosen entry is blanked first; the dependent one only gets the field's 6 characters.
    ASSERT_TRUE(formats::replace_value(expected, 1, cp("Демобанк")));
    // Six characters go over the first six of "12345678", so its last two, "78", remain.
    ASSERT_TRUE(formats::replace_value(expected, 2, cp("30000178")));
    EXPECT_EQ(plain(), expected);
    // Four entries make a window of six rows with its top at row 9, so the first entry is on row
    // 10. The picture comes from the edit after F2, when the new value is already in place.
    EXPECT_EQ(shown_text(10, 30, 18), cp(" Банк Демобанк    ")) << "the rows are drawn again";
}

TEST_F(OptsetChoice, ACancelledChoiceOrAMissingDictionaryChangesNothing) {
    const Bytes before = stored();
    // An empty choice stands for a user who left the dictionary without picking a record. F9 still
    // saves, and must write the same bytes back.
    host.queue_choice(std::nullopt);
    host.queue_keys({key::F2, key::F9});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(stored(), before);

    // The link still names the dictionary, but its file is gone. F2 then opens no choice and gives
    // no message, unlike an entry without a choice link.
    std::filesystem::remove(host.temp_root().at("dat\\bank.dat"));
    host.dictionaries_chosen.clear();
    host.queue_keys({key::F2, key::F9});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.dictionaries_chosen.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(stored(), before);
}

// A zero byte in a dictionary record would end the settings file where it lands.
TEST_F(OptsetChoice, AZeroByteOfTheRecordBecomesABlank) {
    // The zero takes the place of one character: 4 + 1 + 3 is still the field width of 8. The
    // second field therefore starts where it should, and only the zero itself has to be changed.
    Bytes chosen = record("Демо");
    chosen.push_back(0);
    const Bytes rest = cp("бан300001");
    chosen.insert(chosen.end(), rest.begin(), rest.end());
    host.queue_choice(chosen);
    host.queue_keys({key::F2, key::F9});
    run();
    Bytes expected = plain();
    ASSERT_TRUE(formats::replace_value(expected, 1, cp("Демо бан")));
    ASSERT_TRUE(formats::replace_value(expected, 2, cp("30000178")));
    EXPECT_EQ(plain(), expected);
}

TEST_F(OptsetTest, ClicksMoveToARowChooseOnTheCurrentOneAndPressLabels) {
    write_settings(kThree);
    host.queue_click(35, 13);  // entry 3 becomes current
    host.queue_click(35, 13);  // on the current entry: F2
    host.queue_click(5, 5);    // outside the window: nothing
    // Labels are eight columns wide: 75 / 8 = 9, which is the tenth label counting from 0.
    host.queue_click(75, 24);  // the tenth label: leave
    EXPECT_EQ(run(), 0);
    std::vector<int> rows;
    for (const auto& edit : host.field_edits) rows.push_back(edit.row);
    // The first edit comes before any click. The three clicks after it each lead to a new edit on
    // row 13, and the click on the label ends the run without another one.
    EXPECT_EQ(rows, (std::vector<int>{11, 13, 13, 13}));
    EXPECT_EQ(host.messages, std::vector<Bytes>{cp(" НЕТ ПОДСКАЗКИ ")});
}

TEST_F(OptsetTest, ToolKeysCallTheHost) {
    write_settings(kThree);
    // F1 asks for help and the other five function keys start one tool each, in the order of the
    // list below. The run goes on after each of them until Esc.
    host.queue_keys({key::F1, key::F3, key::F4, key::F5, key::F7, key::F8, key::Esc});
    run();
    EXPECT_EQ(host.tools, (std::vector<std::string>{"calendar", "calculator", "typewriter",
                                                    "windows", "dos_shell"}));
    ASSERT_EQ(host.help_topics.size(), 1u);
    const Bytes topic(host.help_topics[0].begin(), host.help_topics[0].end());
    EXPECT_EQ(topic, cp("test        "));
}

TEST_F(OptsetTest, LabelsAreSetAfterTheKeyBarIsReset) {
    write_settings(kThree);
    host.queue_key(key::Esc);
    run();
    EXPECT_EQ(host.key_bar_resets, 1);
    // Each label is six characters, with a blank behind the shorter words.
    const char* labels[] = {"Помощь", "Выбор ", "Календ", "Вычисл", "Машина",
                            "Печать", "MS-Win", "MS-DOS", "Сохран", "Выход "};
    for (int i = 0; i < 10; ++i) {
        const Bytes label(host.key_labels[i].begin(), host.key_labels[i].end());
        EXPECT_EQ(label, cp(labels[i])) << i + 1;
    }
}

TEST_F(OptsetTest, F6PrintsTheInnerColumnsOfEachRowThenAFormFeed) {
    write_settings(kThree);
    host.queue_keys({key::F6, key::Esc});
    run();
    // Bytes may still be waiting in the port after the run, so they are pushed out before the
    // printer is looked at.
    host.dos().port.flush();
    Bytes expected;
    // A printed row is the 19 columns between the frame's sides, trailing blanks included. The
    // frame is not printed.
    for (auto row : {" Код 1             ", " Имя ab            ", " Город xyz         "}) {
        const Bytes inner = cp(row);
        expected.insert(expected.end(), inner.begin(), inner.end());
        expected.push_back(0x0D);
        expected.push_back(0x0A);
    }
    expected.push_back(0x0C);
    EXPECT_EQ(host.printer.printed, expected);
}

TEST_F(OptsetTest, F6WithThePrinterBusyPrintsNothing) {
    write_settings(kThree);
    host.dos().port.set_offline(true);
    host.queue_keys({key::F6, key::Esc});
    run();
    // The port goes online again before the flush, so that a byte left waiting in it would reach
    // the printer and fail the test.
    host.dos().port.set_offline(false);
    host.dos().port.flush();
    EXPECT_TRUE(host.printer.printed.empty());
}

}  // namespace
}  // namespace gtd::test
