/*
 * Runs the whole notebook program on a scripted host and checks what the host recorded and what is
 * left on disk. A page is plain text in memory and scrambled in the file, so the helpers convert
 * it on the way in and out. The program edits in a loop: each scripted key, edit or click ends one
 * field edit, and the program then leaves, saves, or starts another edit. The number of recorded
 * edits and their resume flag therefore show which way it went. A script has to end with something
 * that leaves the program.
 */
#include "programs/notepd/notepd.hpp"

#include <gtest/gtest.h>

#include <string>

#include "formats/notepad_file.hpp"
#include "support/fake_host.hpp"

namespace gtd::tools {
namespace {

using formats::kNotepadLines;
using formats::kNotepadLineWidth;
using formats::kNotepadPageSize;
using formats::NotepadPage;
using test::Bytes;
using test::FakeHost;

constexpr std::string_view kFile = "dat\\notepd.dat";
// A value the tests choose for colour pair {4, 0x0D}; finding it on the frame shows that the
// program looked that pair up.
constexpr std::uint8_t kFrameColour = 0x3B;
constexpr int kKeyBarRow = 24;

Bytes bytes_of(ByteSpan b) {
    return Bytes(b.begin(), b.end());
}

// The rest of the page stays blank. The bytes are copied unconverted and unchecked, so the text
// must be ASCII and no longer than a page.
NotepadPage page_with(std::string_view first_line) {
    NotepadPage page = formats::blank_notepad_page();
    std::copy(first_line.begin(), first_line.end(), page.begin());
    return page;
}

// A notebook on disk holding one line of text.
struct Notebook {
    FakeHost host;
    // The plain text, kept for comparison; the constructor writes only its scrambled form to disk.
    NotepadPage page = page_with("call the customs office");

    Notebook() {
        host.colours[{4, 0x0D}] = kFrameColour;
        const NotepadPage stored = formats::stored_notepad_page(page);
        host.temp_root().write(kFile, stored);
    }
    // The raw, still scrambled bytes, for checks of size or of an untouched file; on_disk gives
    // the readable page.
    Bytes file() { return host.temp_root().read(kFile); }
    NotepadPage on_disk() { return formats::notepad_page_of(file()); }
    int run() { return notepd_main(host); }
};

TEST(Notepd, OpensItsWindowAndEditsThePageInIt) {
    Notebook n;
    NotepadPage seen{};
    n.host.on_edit_field = [&](const FieldEdit& f) -> std::optional<FieldEditEnd> {
        // Copied during the edit, while the program's page is in use; after the run only the size
        // of the recorded text is looked at.
        std::copy(f.text.begin(), f.text.end(), seen.begin());
        return FieldEditEnd{key::Esc, false};
    };
    EXPECT_EQ(n.run(), 0);

    EXPECT_EQ(n.host.opened_windows, (std::vector<Rect>{{10, 5, 70, 20}}));
    EXPECT_EQ(n.host.frame_colours, (std::vector<std::uint8_t>{kFrameColour}));
    EXPECT_EQ(n.host.titles, (std::vector<Bytes>{bytes_of(" З А П И С Н А Я  К Н И Ж К А "_cp)}));
    EXPECT_EQ(n.host.shadows, 1);
    EXPECT_EQ(n.host.key_bar_resets, 1);
    ASSERT_EQ(n.host.field_edits.size(), 1u);
    const FieldEdit& edit = n.host.field_edits[0];
    // Column 11 and row 6 are one cell inside the frame corner at 10, 5.
    EXPECT_EQ(edit.column, 11);
    EXPECT_EQ(edit.row, 6);
    EXPECT_EQ(edit.width, kNotepadLineWidth);
    EXPECT_EQ(edit.lines, kNotepadLines);
    EXPECT_EQ(edit.text.size(), kNotepadPageSize);
    EXPECT_FALSE(edit.digits_only);
    // The first edit starts afresh; only an edit that follows another one may resume.
    EXPECT_FALSE(edit.resume);
    EXPECT_EQ(seen, n.page);
    EXPECT_EQ(n.host.window_depth(), 0);
}

TEST(Notepd, SetsItsKeyLabelsWithoutOneForF6) {
    Notebook n;
    std::array<std::array<std::uint8_t, 6>, 10> shown{};
    n.host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        // Taken during the edit, when the program's own labels are on the key bar.
        shown = n.host.key_labels;
        return FieldEditEnd{key::F10, false};
    };
    n.run();
    const std::array<std::array<std::uint8_t, 6>, 10> expected = {
        "Помощь"_cp, "Машина"_cp, "Календ"_cp, "Вычисл"_cp, "Печать"_cp,
        "      "_cp, "MS-WIN"_cp, "MS-DOS"_cp, "Сохран"_cp, "Выход "_cp,
    };
    EXPECT_EQ(shown, expected);
}

// The edit changes the text before the leaving key, so an unchanged file proves that the new text
// was dropped and not merely that nothing was typed.
TEST(Notepd, LeavingWithoutSavingKeepsTheFile) {
    for (key::Code leave : {key::Esc, key::F10}) {
        Notebook n;
        const Bytes before = n.file();
        n.host.queue_edit({bytes_of("scribbled over"_cp), leave});
        EXPECT_EQ(n.run(), 0);
        EXPECT_EQ(n.file(), before) << leave;
        EXPECT_EQ(n.host.window_depth(), 0);
    }
}

// The new line has 14 characters and the old one 23. The expected page is blank from character 15
// on, so a leftover tail of the old line would fail.
TEST(Notepd, F9WritesTheWholePageBlankLinesIncluded) {
    Notebook n;
    n.host.queue_edit({bytes_of("new first line"_cp), key::F9});
    EXPECT_EQ(n.run(), 0);
    const Bytes stored = n.file();
    ASSERT_EQ(stored.size(), kNotepadPageSize);
    EXPECT_EQ(n.on_disk(), page_with("new first line"));
    // The last byte is a scrambled blank, which shows that the file is neither cut after the text
    // nor padded with plain blanks.
    EXPECT_EQ(stored.back(), formats::notepad_scramble_byte(' '));
    EXPECT_EQ(n.host.window_depth(), 0);
}

// Uses a bare FakeHost, since Notebook would create the file. Each half has its own host, so the
// second also starts without one.
TEST(Notepd, MissingNotebookStartsBlankAndIsCreatedOnlyBySaving) {
    {
        FakeHost host;
        host.queue_key(key::Esc);
        EXPECT_EQ(notepd_main(host), 0);
        ASSERT_EQ(host.field_edits.size(), 1u);
        EXPECT_FALSE(host.temp_root().exists(kFile));
    }
    FakeHost host;
    host.queue_key(key::F9);
    EXPECT_EQ(notepd_main(host), 0);
    EXPECT_EQ(host.temp_root().read(kFile).size(), kNotepadPageSize);
    EXPECT_EQ(formats::notepad_page_of(host.temp_root().read(kFile)),
              formats::blank_notepad_page());
}

TEST(Notepd, NotebookThatCannotBeOpenedEndsSilently) {
    FakeHost host;
    // A directory under the file's name exists but can't be opened as a file, which sets this case
    // apart from a missing notebook: no blank page is offered, and the program still returns 0.
    std::filesystem::create_directories(host.temp_root().at(kFile));
    EXPECT_EQ(notepd_main(host), 0);
    EXPECT_TRUE(host.field_edits.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.window_depth(), 0);
}

TEST(Notepd, ShortOrLongNotebookFilesAreReadSafely) {
    for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{5000}}) {
        Notebook n;
        // Scrambling works byte by byte, so one repeated byte gives a file of any length that
        // reads back as q.
        n.host.temp_root().write(kFile, Bytes(size, formats::notepad_scramble_byte('q')));
        NotepadPage seen{};
        n.host.on_edit_field = [&](const FieldEdit& f) -> std::optional<FieldEditEnd> {
            std::copy(f.text.begin(), f.text.end(), seen.begin());
            return FieldEditEnd{key::Esc, false};
        };
        n.run();
        NotepadPage expected = formats::blank_notepad_page();
        // Size 5 gives five q and then blanks, size 0 a blank page; the minimum keeps the fill
        // inside the page when the file is longer than that.
        std::fill_n(expected.begin(), std::min(size, kNotepadPageSize), 'q');
        EXPECT_EQ(seen, expected) << size;
    }
}

// A host version of 0 counts as no answer, and the program must give up with exit code 1 before it
// opens a window.
TEST(Notepd, HostThatDoesNotAnswerEndsTheProgram) {
    Notebook n;
    n.host.version = 0;
    EXPECT_EQ(n.run(), 1);
    EXPECT_TRUE(n.host.opened_windows.empty());
}

// Each key runs its tool and editing goes on: where it was, or from the start after F4.
TEST(Notepd, ToolKeysRunTheirToolAndEditingGoesOn) {
    struct Case {
        key::Code key;
        std::vector<std::string> tools;
        bool resume;
    };
    // F6 and Enter have no tool, and F1 goes to the help topics, so their lists are empty. Only F4
    // is followed by an edit that does not resume.
    const Case cases[] = {
        {key::F2, {"typewriter"}, true},  {key::F3, {"calendar"}, true},
        {key::F4, {"calculator"}, false}, {key::F7, {"windows"}, true},
        {key::F8, {"dos_shell"}, true},   {key::F6, {}, true},
        {key::Enter, {}, true},           {key::F1, {}, true},
    };
    for (const Case& c : cases) {
        Notebook n;
        n.host.queue_keys({c.key, key::Esc});
        n.run();
        EXPECT_EQ(n.host.tools, c.tools) << c.key;
        // Exactly two edits: the first ended by the key under test, the second by Esc. The
        // assertion also guards the access to element 1 below.
        ASSERT_EQ(n.host.field_edits.size(), 2u) << c.key;
        EXPECT_EQ(n.host.field_edits[1].resume, c.resume) << c.key;
    }
}

TEST(Notepd, F1ShowsTheNotebookHelp) {
    Notebook n;
    n.host.queue_keys({key::F1, key::Esc});
    n.run();
    const auto topic = "notepd      "_cp;
    EXPECT_EQ(n.host.help_topics, (std::vector<std::array<std::uint8_t, 12>>{topic}));
}

TEST(Notepd, MouseClicks) {
    {  // the right button leaves without saving
        Notebook n;
        const Bytes before = n.file();
        // Enter ends the first edit with the text changed, and the click ends the second, hence
        // two edits below.
        n.host.queue_edit({bytes_of("lost"_cp), key::Enter, false});
        n.host.queue_click(30, 10, mouse_button::right);
        n.run();
        EXPECT_EQ(n.file(), before);
        EXPECT_EQ(n.host.field_edits.size(), 2u);
    }
    {  // a click on the key bar is the key clicked: F9 saves
        Notebook n;
        n.host.queue_edit({bytes_of("kept"_cp), key::Enter, false});
        // Each label takes eight columns: 8 * 8 + 2 is column 66, and 66 / 8 is 8, the ninth label
        // counted from 0, so F9.
        n.host.queue_click(8 * 8 + 2, kKeyBarRow);
        n.run();
        EXPECT_EQ(n.on_disk(), page_with("kept"));
    }
    {  // a click in the page resumes editing
        Notebook n;
        // Column 20, row 8 lies inside the frame and off the key bar, so the click neither leaves
        // nor saves.
        n.host.queue_click(20, 8);
        n.host.queue_key(key::Esc);
        n.run();
        ASSERT_EQ(n.host.field_edits.size(), 2u);
        EXPECT_TRUE(n.host.field_edits[1].resume);
    }
}

// Every line is printed, blank ones too, at full width: ten blanks, the line and CR LF. One form
// feed follows the last line.
TEST(Notepd, F5PrintsThePageIndentedWithAFormFeed) {
    Notebook n;
    n.host.queue_keys({key::F5, key::Esc});
    n.run();
    Bytes expected;
    for (std::size_t line = 0; line < kNotepadLines; ++line) {
        expected.insert(expected.end(), 10, ' ');
        // The page has no line ends of its own; line n simply starts at n times the line width.
        const auto from = n.page.begin() + static_cast<std::ptrdiff_t>(line * kNotepadLineWidth);
        expected.insert(expected.end(), from, from + kNotepadLineWidth);
        expected.insert(expected.end(), {0x0D, 0x0A});
    }
    expected.push_back(0x0C);
    EXPECT_EQ(n.host.printer.printed, expected);
}

TEST(Notepd, F5WithThePrinterBusyPrintsNothingAndKeepsEditing) {
    Notebook n;
    // Set before the run, so the printer is already busy when F5 is pressed.
    n.host.dos().port.set_offline(true);
    n.host.queue_keys({key::F5, key::Esc});
    n.run();
    EXPECT_TRUE(n.host.printer.printed.empty());
    ASSERT_EQ(n.host.field_edits.size(), 2u);
    EXPECT_TRUE(n.host.field_edits[1].resume);
}

TEST(Notepd, PageThatCannotBeWrittenStaysInTheWindow) {
    Notebook n;
    // From here on no byte can be written; the notebook itself is already on disk, as the
    // constructor stored it.
    n.host.dos().files.limit_writes(0);
    n.host.queue_edit({bytes_of("unsaved"_cp), key::F9});
    n.host.queue_key(key::Esc);
    n.run();
    EXPECT_EQ(n.host.messages,
              (std::vector<Bytes>{bytes_of(" Ошибка записи записной книжки dat\\notepd.dat "_cp)}));
    // A failed F9 must not end the program as a successful one does: the second edit resumes, so
    // the text isn't lost, and Esc then leaves.
    ASSERT_EQ(n.host.field_edits.size(), 2u);
    EXPECT_TRUE(n.host.field_edits[1].resume);
}

}  // namespace
}  // namespace gtd::tools
