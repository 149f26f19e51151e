// How the list starts and ends: the request, the directory, declarations that cannot be read,
// the host check.
#include <gtest/gtest.h>

#include "programs/dolist/list_run.hpp"

namespace gtd::test::dolist {
namespace {

TEST(ListStart, NoDeclarationEndsWithTheMessageAndAnEmptyList) {
    ListRun list(0);
    list.request(formats::kMarkSeveral, "Выбор");
    std::fill(list.host.exchange_buffer.begin() + 8, list.host.exchange_buffer.begin() + 256, 0xAA);
    EXPECT_EQ(list.run(), 0);
    ASSERT_EQ(list.host.messages.size(), 1u);
    EXPECT_EQ(list.host.messages[0], cp866::encode(" На диске нет ни одного документа "));
    EXPECT_EQ(list.selection(), slots({}));
    EXPECT_TRUE(list.host.opened_windows.empty());
}

TEST(ListStart, TheRequestNamesTheDirectory) {
    struct Case {
        const char* what;
        std::string directory;
        std::uint16_t chosen;
    };
    const Case cases[] = {
        {"archive", "arc", 7},
        {"archive in capitals", "ARC", 7},
        {"declarations", "doc", 4},
        {"another directory lists doc", "dat", 4},
        {"an empty request lists doc", std::string(3, '\0'), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRun list(0);
        write_declaration(list.host.root(), 4);
        write_declaration(list.host.root(), 7, kFullType, "arc");
        list.request(0, "", c.directory);
        list.host.queue_key(key::Enter);
        EXPECT_EQ(list.run(), 0);
        EXPECT_EQ(list.selection(), slots({c.chosen}));
    }
}

// The main-menu job's request over what an earlier program left: doc, one choice, no title.
TEST(ListStart, TheMenuRequestListsDocWithoutTitle) {
    ListRun list(3);
    std::fill(list.host.exchange_buffer.begin(), list.host.exchange_buffer.end(), 0x41);
    std::copy(docs::kMenuListRequest.begin(), docs::kMenuListRequest.end(),
              list.host.exchange_buffer.begin());
    list.host.queue_keys({key::Down, key::Space, key::Enter});
    EXPECT_EQ(list.run(), 0);
    EXPECT_TRUE(list.host.titles.empty());
    EXPECT_EQ(list.selection(), slots({2}));
}

// Only files named by a declaration number are listed: no other name could be handed back.
TEST(ListStart, FilesNotNamedByANumberAreLeftOut) {
    ListRun list(0);
    for (auto name : {"notes.imd", "00000.imd", "123.imd", "99999.imd", "0004a.imd"})
        write_file(list.host.root() / "doc" / name, declaration_file(9, kFullType));
    write_declaration(list.host.root(), 12);
    list.request(0);
    list.host.queue_keys({key::Down, key::Enter});
    EXPECT_EQ(list.run(), 0);
    EXPECT_EQ(list.host.opened_windows.at(0), (Rect{2, 7, 77, 16}));  // one declaration
    EXPECT_EQ(list.selection(), slots({12}));
}

TEST(ListStart, TheSortedEntriesAreInNumberOrder) {
    ListRun list(0);
    for (std::uint16_t n : {31, 4, 17}) write_declaration(list.host.root(), n);
    list.request(0);
    list.host.queue_keys({key::Down, key::Down, key::Enter});
    EXPECT_EQ(list.run(), 0);
    EXPECT_EQ(list.selection(), slots({31}));
}

// A declaration or type description that cannot be read ends the list at once with exit code
// 1, and the caller finds an all-zero list, never the request's bytes taken for numbers.
// A damaged declaration file is listed with its number and a mark instead of ending the list,
// and can be chosen like any other: opening it then gives the loader's read error, deleting
// and archiving it work.
TEST(ListStart, DamagedFilesAreListedWithAMarkAndCanBeChosen) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    const Case cases[] = {
        {"a type without description", declaration_file(2, 99)},  // no dat\099.dat
        {"an empty file", {}},
        {"one byte", {0x41}},
        {"ends inside the header", std::vector<std::uint8_t>(1990, 0x41)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRun shown(3);
        write_file(shown.host.root() / "doc" / "00002.imd", c.file);
        shown.request(formats::kMarkSeveral, "Выбор");
        shown.host.queue_key(key::Down);
        shown.run_until_script_ends();
        EXPECT_EQ(shown.text(10, 3, 37), "00002│        │*** файл поврежден ***");
        EXPECT_EQ(shown.text(9, 3, 5), "00001");
        EXPECT_EQ(shown.text(11, 3, 5), "00003");

        ListRun chosen(3);
        write_file(chosen.host.root() / "doc" / "00002.imd", c.file);
        chosen.request(formats::kMarkSeveral, "Выбор");
        chosen.host.queue_keys({key::Down, key::Space, key::Enter});
        EXPECT_EQ(chosen.run(), 0);
        EXPECT_EQ(chosen.selection(), slots({2}));
    }
}

TEST(ListStart, HostTooOldEndsWithExitCodeOne) {
    ListRun list(2);
    list.request(formats::kMarkSeveral);
    list.host.version = 1;
    EXPECT_EQ(list.run(), 1);
    EXPECT_EQ(list.selection(), slots({}));
    EXPECT_TRUE(list.host.opened_windows.empty());
}

// Type description files come from outside: fields placed past the record or the bytes read
// show blank, and nothing outside the buffers is touched.
TEST(ListStart, TypeDescriptionWithFieldsOutsideTheRecordShowsBlanks) {
    ListRun list(0);
    formats::TypeLayout layout = list_layout(true);
    for (auto& f : layout.header_fields)
        if (f.id == 5) f = {5, 400, 2100};  // runs past the header record's end
    layout.goods_item_length = 4000;        // goods item 1 past the 4096 bytes read
    for (auto& f : layout.goods_fields) f.offset = static_cast<std::uint16_t>(1800 + f.offset);
    write_file(list.host.root() / "dat" / "080.dat", formats::encode_type_description(80, layout));
    write_file(list.host.root() / "doc" / "00001.imd", declaration_file(1, 80));
    list.request(0);
    list.run_until_script_ends();
    EXPECT_EQ(list.text(10, 3, 5), "00001");
    EXPECT_EQ(list.text(12, 39, 38), std::string(38, ' '));
}

}  // namespace
}  // namespace gtd::test::dolist
