// Declaration files, the number counter and the safety copy layout over a real DOS root.
#include <gtest/gtest.h>

#include "fixtures/sealed_declaration.hpp"
#include "formats/bytes.hpp"
#include "formats/declaration_counter.hpp"
#include "formats/declaration_safety_copy.hpp"
#include "formats/scramble.hpp"
#include "formats/type_description.hpp"
#include "support/fake_host.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// A root with the declaration counter at 00001.
struct CounterRoot {
    // Tests that need another counter, or none, overwrite or remove this one afterwards.
    CounterRoot() { set_counter("00001"); }
    FakeHost host;
    dos::Files& files() { return host.dos().files; }
    // This and the helpers below go to the temporary root directly, not through files(), so a test
    // can look at the disk while a write limit is still set on files().
    Bytes file(std::string_view dos_path) { return host.temp_root().read(dos_path); }
    bool exists(std::string_view dos_path) { return host.temp_root().exists(dos_path); }
    // Writes the text exactly as given, without padding or checking, so that damaged and longer
    // counter files can be set up too.
    void set_counter(std::string_view text) { host.temp_root().write("cnf\\number.cnf", text); }
    std::string counter() { return text(host.temp_root().read("cnf\\number.cnf")); }
};

TEST(DeclarationFile, NamesAreFiveDigitsUnderDoc) {
    // Number 65535 is the largest that 16 bits hold and still fits the five digits. The second
    // argument replaces the extension; $$$ is the one that must not be left behind after a failed
    // store.
    EXPECT_EQ(declaration_path(41), "doc\\00041.imd");
    EXPECT_EQ(declaration_path(65535, "$$$"), "doc\\65535.$$$");
}

TEST(DeclarationFile, RecordsAreScrambledOneAfterAnother) {
    auto d = sealed_declaration(3);
    auto file = encode_declaration(d.header, d.items);
    // 2216 bytes of header and three goods items of 1098 bytes make 5510.
    ASSERT_EQ(file.size(), 5510u);
    // The first byte of the second item, at 2216 + 1098 = 3314. scramble_byte takes no position,
    // so a byte is stored the same way wherever it stands.
    EXPECT_EQ(file[kHeaderSize + kGoodsItemSize], scramble_byte(d.items[1][0]));
    auto back = decode_declaration(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header, d.header);
    EXPECT_EQ(back->items, d.items);
    EXPECT_TRUE(records_sealed(back->header, back->items));
}

TEST(DeclarationFile, DecodingRefusesSizesThatAreNotWholeRecords) {
    auto file = encode_declaration(sealed_declaration(1).header, sealed_declaration(1).items);
    // With one item the sound size is 3314. The header alone is refused because a declaration
    // needs a goods item, and 100 items are refused although they are whole records, so the count
    // has an upper limit as well.
    for (std::size_t size : {std::size_t{0}, kHeaderSize, kHeaderSize + 1, file.size() - 1,
                             file.size() + 1, declaration_file_size(100)}) {
        Bytes bytes(size, 0x20);
        // The bytes are those of a sound file as far as they reach; a longer size is filled up
        // with blanks.
        std::copy_n(file.begin(), std::min(size, file.size()), bytes.begin());
        EXPECT_FALSE(decode_declaration(bytes)) << size;
    }
}

TEST(DeclarationFile, StoringReplacesTheFileOnlyAfterACompleteWrite) {
    CounterRoot root;
    auto first = sealed_declaration(2, 'a');
    ASSERT_EQ(store_declaration(root.files(), 7, first.header, first.items), dos::error::none);
    const auto stored = root.file("doc\\00007.imd");
    ASSERT_EQ(stored.size(), declaration_file_size(2));

    auto second = sealed_declaration(3, 'b');
    // The new file needs 5510 bytes. The budgets stop the write before the first byte, inside the
    // header, right after it, inside the second item and one byte before the end.
    for (std::uint64_t budget : {0, 100, 2216, 4000, 5509}) {
        root.files().limit_writes(budget);
        EXPECT_NE(store_declaration(root.files(), 7, second.header, second.items), dos::error::none)
            << budget;
        // Compared with the limit still set: the old declaration has to be whole at once, not
        // after some later repair, and the temporary file has to be gone.
        EXPECT_EQ(root.file("doc\\00007.imd"), stored) << budget;
        EXPECT_FALSE(root.exists("doc\\00007.$$$")) << budget;
    }
    root.files().limit_writes(std::nullopt);
    ASSERT_EQ(store_declaration(root.files(), 7, second.header, second.items), dos::error::none);
    auto read = read_declaration(root.files(), 7);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value.items, second.items);
}

// A file that does not open says its DOS error; one that opens but is not the layout says so
// with a fault of its own, and no DOS error that the file never had.
TEST(DeclarationFile, ReadersTellAFileThatDoesNotOpenFromOneThatIsDamaged) {
    const auto d = sealed_declaration(2);
    const Bytes declaration = encode_declaration(d.header, d.items);
    const Bytes type = encode_type_description(39, TypeLayout{2216, 1098, {{1, 5, 0}}, {}});
    enum class Stored { nothing, refused, cut_short, whole };
    const struct Case {
        const char* what;
        Stored stored;
        ReadError expected;  // the same for both readers
    } cases[] = {
        {"missing", Stored::nothing, dos::error::file_not_found},
        {"every open refused", Stored::refused, dos::error::access_denied},
        {"cut short", Stored::cut_short, LayoutFault::malformed},
        {"whole", Stored::whole, ReadError{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CounterRoot root;
        // Cut short: a goods item one byte short, a type description inside its header.
        const auto put = [&](std::string_view path, const Bytes& bytes, std::size_t short_size) {
            // short_size counts for the cut_short case alone; the others write the file in full.
            const std::size_t keep = c.stored == Stored::cut_short ? short_size : bytes.size();
            root.host.temp_root().write(path, std::span(bytes).first(keep));
            // The refused file does exist, which is what separates access_denied from
            // file_not_found.
            if (c.stored == Stored::refused) root.files().fail_opens(path);
        };
        // One byte short of 2216 + 2 * 1098 = 4412.
        if (c.stored != Stored::nothing) put("doc\\00007.imd", declaration, declaration.size() - 1);
        const auto read = read_declaration(root.files(), 7);
        EXPECT_EQ(read.error, c.expected);
        // The value is looked at only after a read without an error.
        if (c.stored == Stored::whole) {
            EXPECT_EQ(read.value.items, d.items);
        }

        if (c.stored != Stored::nothing)
            put("dat\\039.dat", type, type_description_layout::size - 1);
        const auto layout = read_type_description(root.files(), 39);
        EXPECT_EQ(layout.error, c.expected);
        if (c.stored == Stored::whole) {
            EXPECT_EQ(layout.value.header_length(), 2216);
        }
    }
}

// Covers where the search starts and how it moves on. With 41 and 42 on disk the counter 00041
// gives 43 and leaves 00044, one past the number handed out. From 65535 the next number is 1, as 0
// is never given. A counter of 99999 does not fit 16 bits and starts again at 1 instead of being
// cut to 34463.
TEST(DeclarationCounter, HandsOutTheCounterAndLeavesTheNextOne) {
    struct Case {
        std::string counter;        // before
        std::vector<int> existing;  // declaration files already there
        int number;                 // handed out
        std::string after;
    } cases[] = {
        {"00041", {}, 41, "00042"},
        {"00041000070000000005", {}, 41, "00042000070000000005"},  // other counters kept
        {"00041", {41, 42}, 43, "00044"},                          // never an existing file
        {"00000", {}, 1, "00002"},
        {"65535", {}, 65535, "00001"},  // numbers are 16-bit values between programs
        {"65535", {65535, 1}, 2, "00003"},
        {"99999", {}, 1, "00002"},
        {"12a45", {}, 1, "00002"},
        {"", {}, 1, "00002"},
    };
    for (const auto& c : cases) {
        CounterRoot root;
        root.set_counter(c.counter);
        // What the file holds does not matter: a file of that name is enough to make the number
        // taken.
        for (int n : c.existing) root.host.temp_root().write(declaration_path(n), "old");
        // Peeking has to go over existing files in the same way as taking, so that the number
        // shown is the number then given. It runs first because taking moves the counter on.
        EXPECT_EQ(peek_declaration_number(root.files()), c.number) << c.counter;
        EXPECT_EQ(root.counter(), c.counter) << "peeking changes nothing";
        auto taken = take_declaration_number(root.files());
        ASSERT_TRUE(taken.ok()) << c.counter;
        EXPECT_EQ(taken.value, c.number) << c.counter;
        EXPECT_EQ(root.counter(), c.after) << c.counter;
    }
}

TEST(DeclarationCounter, AMissingCounterStartsAtOne) {
    CounterRoot root;
    std::filesystem::remove(root.host.temp_root().at("cnf\\number.cnf"));
    EXPECT_EQ(peek_declaration_number(root.files()), 1);
    auto taken = take_declaration_number(root.files());
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken.value, 1);
    // Taking a number also creates the counter file that was missing.
    EXPECT_EQ(root.counter(), "00002");
}

// An archived declaration keeps its number: a new one never takes it, or archiving the new
// one would replace it.
TEST(DeclarationCounter, NumbersUsedInTheArchiveArePassedOver) {
    CounterRoot root;
    std::filesystem::remove(root.host.temp_root().at("cnf\\number.cnf"));
    std::filesystem::create_directories(root.host.temp_root().at("arc"));
    root.host.temp_root().write("arc\\00001.imd", "archived");
    root.host.temp_root().write("arc\\00002.imd", "archived");
    root.host.temp_root().write(declaration_path(3), "working");
    // Starting from 1, the archive holds 1 and 2 and the working directory holds 3, so both places
    // count in one search.
    EXPECT_EQ(peek_declaration_number(root.files()), 4);
    // None of the three files is created in between, so the search has to go on from the number
    // just taken and not find 4 again.
    auto taken = take_declaration_numbers(root.files(), 3);
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken.value, (std::vector<std::uint16_t>{4, 5, 6}));
    EXPECT_EQ(root.counter(), "00007");
    root.host.temp_root().write("arc\\00008.imd", "archived");
    taken = take_declaration_numbers(root.files(), 2);
    ASSERT_TRUE(taken.ok());
    // The numbers of one call need not follow each other: 8 is in the archive, so 7 is followed by
    // 9 and the counter moves to 10.
    EXPECT_EQ(taken.value, (std::vector<std::uint16_t>{7, 9}));
    EXPECT_EQ(root.counter(), "00010");
}

// The number takes 5 bytes and the two words 2 each, so the header starts at 9 and the items at 9
// + 2216 = 2225. The records are compared as they are, since this copy is not scrambled.
TEST(SafetyCopyLayout, NumberCountsAndRecordsAtTheirPlaces) {
    auto d = sealed_declaration(2);
    auto bytes = encode_safety_copy(0, 2, d.header, d.items);
    ASSERT_EQ(bytes.size(), 2225u + 2 * 1098);
    // Number 0 is stored with a zero byte first, not with the digits 00000.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(get_u16(bytes, 5), 2);
    EXPECT_EQ(get_u16(bytes, 7), 2);
    EXPECT_TRUE(std::equal(d.header.begin(), d.header.end(), bytes.begin() + 9));
    EXPECT_TRUE(std::equal(d.items[1].begin(), d.items[1].end(), bytes.begin() + 2225 + 1098));

    auto numbered = encode_safety_copy(41, 1, d.header, d.items);
    EXPECT_EQ(std::string(numbered.begin(), numbered.begin() + 5), "00041");
    auto back = decode_safety_copy(numbered);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->number, 41);
    EXPECT_EQ(back->current_item, 1);
    EXPECT_EQ(back->declaration.items, d.items);
}

TEST(SafetyCopyLayout, DecodingRefusesCopiesThatDoNotAddUp) {
    auto d = sealed_declaration(2);
    auto good = encode_safety_copy(3, 1, d.header, d.items);
    // Changes one byte in a fresh copy of the good bytes, so the cases do not add up.
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    auto cut = good;
    cut.pop_back();
    // The copy holds two items, so 0 and 3 are out of range in either word. The last case turns
    // the number 00003 into 00x03.
    const Bytes bad[] = {cut,        with(5, 3), with(5, 0),  with(5, 100),
                         with(7, 0), with(7, 3), with(2, 'x')};
    for (const auto& b : bad) EXPECT_FALSE(decode_safety_copy(b));
    // Shows that the bytes every case started from do decode.
    EXPECT_TRUE(decode_safety_copy(good));
}

}  // namespace
}  // namespace gtd::test
