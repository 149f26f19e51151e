// The box 44 document archive: lines remembered per line number, and F2 on a line choosing
// one of them in the archive window.
#include <gtest/gtest.h>

#include "formats/declaration_goods_item.hpp"
#include "formats/scramble.hpp"
#include "lookup_fixture.hpp"
#include "programs/declar/document_chooser.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_editor_hooks.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// A remembered line: 33 characters of text, 8 of date.
Bytes remembered(std::string_view text, std::string_view date = "01/02/96") {
    // Puts box 44 lines into the goods item or archive files into the test root, then runs the
    // form's hooks for remembering lines and for F2. A line and an archive record are the same 41
    // bytes, text and then date, so the two can be compared byte for byte. Archives are stored
    // scrambled, one file for each line number. Keys and clicks must be queued in the host before
    // the F2 hook is called, since it runs the whole window and returns with it closed.
    Bytes line = cp(text, 33), d = cp(date, 8);
    line.insert(line.end(), d.begin(), d.end());
    return line;
}

// The text field of box 44 line k on the goods screen.
const formats::FieldDescriptor& line_field(int k) {
    // The record kind is compared too, because an offset alone could also match a field of another
    // record.
    for (const auto& f : formats::screen_fields(2))
        if (f.record == formats::RecordKind::goods_item && f.offset == box44_line(k).text.offset)
            return f;
    throw std::logic_error("no such box 44 line");
}

Bytes line_of(const GoodsItemRecord& item, int k) {
    // Reads from the start of the text to the end of the date in one piece, which relies on the
    // date following the text directly.
    return Bytes(item.begin() + box44_line(k).text.offset, item.begin() + box44_line(k).date.end());
}

void put_line(GoodsItemRecord& item, int k, const Bytes& line) {
    // Copies without regard to field widths, so the line must be exactly the 41 bytes that
    // remembered() builds.
    std::copy(line.begin(), line.end(), item.begin() + box44_line(k).text.offset);
}

struct DocumentArchive : testing::Test {
    void SetUp() override { prepare(session, root); }
    TempRoot& files() { return root.host.temp_root(); }
    std::vector<Bytes> archive(int k) {
        const auto plain = descrambled(files().read("dat\\oldoc" + std::to_string(k) + ".dat"));
        std::vector<Bytes> lines;
        // A tail shorter than 41 bytes is left out, so whole records alone are returned.
        for (std::size_t at = 0; at + 41 <= plain.size(); at += 41)
            lines.emplace_back(plain.begin() + static_cast<std::ptrdiff_t>(at),
                               plain.begin() + static_cast<std::ptrdiff_t>(at + 41));
        return lines;
    }
    void write_archive(int k, std::size_t count) {
        Bytes all;
        for (std::size_t i = 1; i <= count; ++i) {
            auto line = remembered("Документ " + std::to_string(i));
            all.insert(all.end(), line.begin(), line.end());
        }
        files().write("dat\\oldoc" + std::to_string(k) + ".dat", scrambled(all));
    }

    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

TEST_F(DocumentArchive, EachFilledLineIsRememberedOnceInTheFileOfItsNumber) {
    put_line(session.declaration.work_item, 1, remembered("Инвойс N 5"));
    // A text that begins with a blank is not remembered, and no file is made for it.
    put_line(session.declaration.work_item, 2, remembered(" с пробелом впереди"));
    put_line(session.declaration.work_item, 3, remembered("Контракт 12"));
    put_line(session.declaration.work_item, 8, remembered("Восьмая строка"));
    // A file ending in part of a record keeps its whole records in line.
    files().write("dat\\oldoc3.dat", Bytes(10, 0x55));
    editor::hook::remember_box44_lines(form);
    editor::hook::remember_box44_lines(form);
    EXPECT_EQ(archive(1), std::vector<Bytes>{remembered("Инвойс N 5")});
    EXPECT_FALSE(files().exists("dat\\oldoc2.dat"));
    // The new record must start at offset 0. Behind the 10 stray bytes it would be read back
    // shifted, mixed with them.
    EXPECT_EQ(archive(3), std::vector<Bytes>{remembered("Контракт 12")});
    EXPECT_FALSE(files().exists("dat\\oldoc8.dat"));

    // Another date is another record.
    put_line(session.declaration.work_item, 1, remembered("Инвойс N 5", "02/02/96"));
    editor::hook::remember_box44_lines(form);
    EXPECT_EQ(archive(1),
              (std::vector<Bytes>{remembered("Инвойс N 5"), remembered("Инвойс N 5", "02/02/96")}));
}

TEST_F(DocumentArchive, AnEmptyArchiveIsReported) {
    const Bytes message(editor::kEmptyArchive.begin(), editor::kEmptyArchive.end());
    editor::hook::choose_for_field(form, line_field(3));
    ASSERT_EQ(root.host.messages, std::vector<Bytes>{message});
    files().write("dat\\oldoc3.dat", Bytes(40, 0x55));  // less than one record
    editor::hook::choose_for_field(form, line_field(3));
    // 40 bytes hold no whole record of 41, so the message appears a second time.
    EXPECT_EQ(root.host.messages.size(), 2u);
    EXPECT_EQ(root.host.window_depth(), 0);
}

TEST_F(DocumentArchive, TheWindowOffersTheLinesAndTheChosenOneFillsTheLine) {
    write_archive(2, 12);
    struct Case {
        std::vector<key::Code> keys;
        int chosen;  // from 1; 0: the line stays as it was
    } cases[] = {
        {{key::Enter}, 1},
        {{key::Down, key::Down, key::F9}, 3},
        {{key::Up, key::Enter}, 1},
        {{key::PgDn, key::Down, key::Enter}, 12},
        {{key::PgDn, key::Down, key::Down, key::PgUp, key::Enter}, 2},
        {{key::Down, key::Esc}, 0},
        {{key::F1, key::F10}, 0},
    };
    // Neither this text nor this date occurs in the archive, so a line left as it was can't be
    // mistaken for a chosen one.
    const auto before = remembered("Было", "31/12/95");
    for (const auto& c : cases) {
        put_line(session.declaration.work_item, 2, before);
        for (auto k : c.keys) root.host.queue_key(k);
        editor::hook::choose_for_field(form, line_field(2));
        // Keys left over would mean that the window closed too early.
        EXPECT_TRUE(root.host.script_done());
        EXPECT_EQ(line_of(session.declaration.work_item, 2),
                  c.chosen ? remembered("Документ " + std::to_string(c.chosen)) : before)
            << c.chosen;
        EXPECT_EQ(root.host.window_depth(), 0);
    }
    // Ten rows of the twelve, centred above the key line between columns 17 and 64.
    EXPECT_EQ(root.host.opened_windows.back(), (Rect{17, 6, 64, 17}));
    EXPECT_EQ(root.host.titles.back(),
              Bytes(editor::kArchiveTitle.begin(), editor::kArchiveTitle.end()));
    ASSERT_FALSE(root.host.help_topics.empty());
    // The topic was logged by the F1 of the last case.
    const auto topic = root.host.help_topics.back();
    EXPECT_EQ(Bytes(topic.begin(), topic.end()), cp("searc", 12));
}

TEST_F(DocumentArchive, AClickOnARowChoosesItAndTheLabelsComeBack) {
    write_archive(1, 3);
    // This copy is taken before the window opens, to compare with the labels afterwards.
    const auto labels = root.host.key_labels;
    // Three rows: the window stands on rows 9 to 13, the second line on row 11.
    root.host.queue_click(30, 11);
    editor::hook::choose_for_field(form, line_field(1));
    EXPECT_EQ(root.host.opened_windows.back(), (Rect{17, 9, 64, 13}));
    EXPECT_EQ(line_of(session.declaration.work_item, 1), remembered("Документ 2"));
    EXPECT_EQ(root.host.key_labels, labels);
    // A right click leaves.
    root.host.queue_click(30, 11, mouse_button::right);
    editor::hook::choose_for_field(form, line_field(1));
    EXPECT_EQ(line_of(session.declaration.work_item, 1), remembered("Документ 2"));
    // A click on the label of F9 takes the marked line.
    root.host.queue_keys({key::Down, key::Down});
    root.host.queue_click(66, 24);
    editor::hook::choose_for_field(form, line_field(1));
    EXPECT_EQ(line_of(session.declaration.work_item, 1), remembered("Документ 3"));
}

}  // namespace
}  // namespace gtd::test
