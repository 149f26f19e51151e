/*
 * Checks how a tree of goods codes is opened, read and walked downwards, with lists of children
 * built on demand. The fixture writes scrambled 32-byte records (code.esd), texts (code.esm) and
 * child lists (code.esi). NomenclatureFiles opens them, and child_list either reads the list a
 * record points to or builds one, appends it to code.esi and stores its offset in the record.
 * Damaged files are put in place before open is called.
 */
#include "formats/nomenclature_files.hpp"

#include <gtest/gtest.h>

#include "fixtures/tariff_fixture.hpp"
#include "formats/bytes.hpp"
#include "formats/scramble.hpp"

namespace gtd::formats {
namespace {

using test::cp;

const NomenclaturePaths kPaths{"dat\\code.esd", "dat\\code.esm", "dat\\code.esi"};

// One list is a four-byte header, four bytes per record number and four 0xFF bytes as the end
// mark, so entries {1, 3} give 4 + 8 + 4 = 16 bytes. Without the mark the list runs into the end
// of the file.
std::vector<std::uint8_t> list_file(std::uint32_t header, std::vector<std::uint32_t> entries,
                                    bool end_mark = true) {
    std::vector<std::uint8_t> bytes(4);
    put_u32(bytes, 0, header);
    for (auto n : entries) {
        bytes.resize(bytes.size() + 4);
        put_u32(bytes, bytes.size() - 4, n);
    }
    if (end_mark) bytes.insert(bytes.end(), 4, 0xFF);
    return bytes;
}

class NomenclatureFilesTest : public testing::Test {
  protected:
    NomenclatureFilesTest() { root.put_nomenclature(write_nomenclature(test::small_tree())); }
    test::TariffRoot root;
};

// Whether `child` is a child of `parent`: one level deeper, parent key = parent bytes 1-9.
bool is_child_of(const NomenclatureRecord& child, const NomenclatureRecord& parent) {
    return record_level(child) == record_level(parent) + 1 &&
           std::equal(
               child.begin() + nomenclature::kParentKey.offset,
               child.begin() + nomenclature::kParentKey.offset + nomenclature::kParentKey.width,
               parent.begin() + 1);
}

TEST_F(NomenclatureFilesTest, WrittenRecordsCarryKeysParentsAndTexts) {
    NomenclatureFiles n(root.files());
    ASSERT_EQ(n.open(kPaths), NomenclatureFiles::Opened::ok);
    EXPECT_EQ(n.record_count(), 11u);
    auto item = n.read_record(8);
    ASSERT_TRUE(item);
    EXPECT_EQ(record_level(*item), 4);
    EXPECT_EQ(record_section(*item), 16);
    // The key is the section 16 followed by the nine-digit code 847130100.
    EXPECT_EQ(std::string(record_key(*item).begin(), record_key(*item).end()), "16847130100");
    // No child list has been built for this record; child_list replaces kNoList when it builds
    // one.
    EXPECT_EQ(record_list_offset(*item), nomenclature::kNoList);
    EXPECT_TRUE(is_child_of(*item, *n.read_record(6)));
    EXPECT_FALSE(is_child_of(*item, *n.read_record(5)));
    EXPECT_TRUE(is_child_of(*n.read_record(4), *n.read_record(3)));
    const DescriptionLines lines = n.description(*item);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], cp("   с батарейным питанием"));
    // Record numbers start at 1, so 0 and 12 lie just outside this tree of 11.
    EXPECT_FALSE(n.read_record(0));
    EXPECT_FALSE(n.read_record(12));
}

TEST_F(NomenclatureFilesTest, FirstDescentBuildsAListAndTheNextReadsIt) {
    NomenclatureFiles n(root.files());
    ASSERT_EQ(n.open(kPaths), NomenclatureFiles::Opened::ok);
    NomenclatureList root_list;
    ASSERT_EQ(n.read_list(0, root_list), ListResult::ok);
    EXPECT_EQ(root_list.records, (std::vector<std::uint32_t>{1, 3}));

    EXPECT_TRUE(n.list_unbuilt(4));
    NomenclatureList chapter;
    // The second argument becomes the header of a newly built list. The root list takes 16 bytes,
    // so this one starts at 16 and, with two children of its own, takes another 16.
    ASSERT_EQ(n.child_list(4, 12, chapter), ListResult::ok);
    EXPECT_EQ(chapter.records, (std::vector<std::uint32_t>{5, 9}));
    EXPECT_EQ(chapter.parent_offset, 12u);
    EXPECT_EQ(chapter.offset, 16u);  // appended after the root list
    const auto after_first = root.get("code.esi");
    EXPECT_EQ(after_first.size(), 16u + 16u);
    EXPECT_EQ(record_list_offset(*n.read_record(4)), 16u);

    NomenclatureList again;
    // The list now exists, so 99 is ignored: the header keeps 12 and the file does not change.
    // Building again would append a duplicate on every visit.
    ASSERT_EQ(n.child_list(4, 99, again), ListResult::ok);
    EXPECT_EQ(again.records, chapter.records);
    EXPECT_EQ(again.parent_offset, 12u);
    EXPECT_EQ(root.get("code.esi"), after_first);

    NomenclatureList leaf;
    // A record without children still gets a list, an empty one, so list_unbuilt turns false for
    // it as well.
    ASSERT_EQ(n.child_list(7, 16, leaf), ListResult::ok);
    EXPECT_TRUE(leaf.records.empty());
    EXPECT_FALSE(n.list_unbuilt(7));
}

TEST_F(NomenclatureFilesTest, AMissingListFileIsBuiltWithTheSections) {
    std::filesystem::remove(root.root() / "dat" / "code.esi");
    NomenclatureFiles n(root.files());
    // no_list_file leaves the object usable: the records can be read, and create_root_list writes
    // the missing file from them. A missing text file, by contrast, makes open fail.
    ASSERT_EQ(n.open(kPaths), NomenclatureFiles::Opened::no_list_file);
    ASSERT_EQ(n.create_root_list(), ListResult::ok);
    EXPECT_EQ(root.get("code.esi"), list_file(0, {1, 3}));
    NomenclatureList list;
    ASSERT_EQ(n.child_list(3, 0, list), ListResult::ok);
    EXPECT_EQ(list.records, (std::vector<std::uint32_t>{4}));

    std::filesystem::remove(root.root() / "dat" / "code.esm");
    NomenclatureFiles without_texts(root.files());
    EXPECT_EQ(without_texts.open(kPaths), NomenclatureFiles::Opened::failed);
}

// Damage to a list as a whole gives ListResult::damaged and no records, while single bad numbers
// are dropped: with 11 records, {1, 0, 77, 3} reads as {1, 3}. The 600-entry list is 4 + 2400
// bytes long and has no mark, so reading has to give up without finding one.
TEST_F(NomenclatureFilesTest, DamagedListsAreReportedNotRead) {
    NomenclatureFiles n(root.files());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> lists;
        std::uint32_t offset;
        ListResult result;
        std::vector<std::uint32_t> records;
    } cases[] = {
        {"no end mark", list_file(0, {1, 3}, false), 0, ListResult::damaged, {}},
        {"offset past the end", list_file(0, {1, 3}), 4000, ListResult::damaged, {}},
        {"cut inside the header", {0, 0}, 0, ListResult::damaged, {}},
        {"records outside the file are passed over",
         list_file(0, {1, 0, 77, 3}),
         0,
         ListResult::ok,
         {1, 3}},
        {"no end mark within a block",
         list_file(0, std::vector<std::uint32_t>(600, 1), false),
         0,
         ListResult::damaged,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.put("code.esi", c.lists);
        // The same object is opened again for each case so that it works on the file just put in
        // place.
        ASSERT_EQ(n.open(kPaths), NomenclatureFiles::Opened::ok);
        NomenclatureList list;
        EXPECT_EQ(n.read_list(c.offset, list), c.result);
        EXPECT_EQ(list.records, c.records);
    }
    // A record whose stored offset points past the list file.
    auto record = *n.read_record(3);
    // 1 << 20 is far past the 2404-byte list file left by the last case. The record does name a
    // list, so child_list tries to read it and reports damage instead of building a new one.
    set_record_list_offset(record, 1 << 20);
    ASSERT_TRUE(n.write_record(3, record));
    NomenclatureList list;
    EXPECT_EQ(n.child_list(3, 0, list), ListResult::damaged);
}

TEST_F(NomenclatureFilesTest, DamagedRecordsAndTextsStayInsideTheFiles) {
    // Records are stored scrambled, so they are edited in plain form and scrambled again. Record r
    // starts at (r - 1) * 32, with its line count at byte 25 and its text offset at byte 26.
    auto records = descrambled(root.get("code.esd"));
    put_u32(records, 7 * 32 + 26, 0x7FFFFF00);  // record 8: text offset past the end
    records[9 * 32 + 25] = 200;                 // record 10: more lines than its text holds
    // 11 * 32 - 5 = 347 bytes hold ten whole records, and the part record is not counted.
    records.resize(records.size() - 5);         // the last record cut short
    root.put("code.esd", scrambled(records));
    NomenclatureFiles n(root.files());
    ASSERT_EQ(n.open(kPaths), NomenclatureFiles::Opened::ok);
    EXPECT_EQ(n.record_count(), 10u);
    EXPECT_TRUE(n.description(*n.read_record(8)).empty());
    EXPECT_TRUE(n.stored_search_text(*n.read_record(8)).empty());
    const auto lines = n.description(*n.read_record(10));
    EXPECT_EQ(lines.size(), 2u);  // its own line and the one after it; the text ends there
    for (const auto& line : lines) EXPECT_LE(line.size(), nomenclature::kLineWidth);
}

TEST_F(NomenclatureFilesTest, TooManyChildrenAreRefusedWithoutWriting) {
    std::vector<NomenclatureNode> nodes = {{0, 16, test::code9(""), {cp("РАЗДЕЛ")}}};
    // One section gets 511 children. The refusal has to come before anything is written, or the
    // section could point to a list that is not complete.
    for (int i = 0; i < 511; ++i) nodes.push_back({1, 16, test::code9("84"), {cp("Глава")}});
    root.put_nomenclature(write_nomenclature(nodes));
    NomenclatureFiles n(root.files());
    ASSERT_EQ(n.open(kPaths), NomenclatureFiles::Opened::ok);
    NomenclatureList list;
    EXPECT_EQ(n.child_list(1, 0, list), ListResult::too_many);
    // 12 bytes are the root list alone: header, section 1 and end mark.
    EXPECT_EQ(root.get("code.esi").size(), 12u);
    EXPECT_TRUE(n.list_unbuilt(1));
}

TEST_F(NomenclatureFilesTest, SearchTextEndsAfterTheRecordsLines) {
    NomenclatureFiles n(root.files());
    ASSERT_EQ(n.open(kPaths), NomenclatureFiles::Opened::ok);
    // stored_search_text returns the bytes still scrambled. The text stops at the CR LF of the
    // record's second line; running on would mix in text that belongs to other records.
    auto text = descrambled(n.stored_search_text(*n.read_record(1)));
    auto expected = cp("ЖИВЫЕ ЖИВОТНЫЕ; ПРОДУКТЫ ЖИВОТНОГО\r\nПРОИСХОЖДЕНИЯ\r\n");
    EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace gtd::formats
