/*
 * Checks the notepad file, which holds a single page of fixed size scrambled byte by byte. The
 * byte functions are checked first, then the step from file bytes to a page, and last saving and
 * loading through the emulated DOS files, which rely on both.
 */
#include "formats/notepad_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/fake_host.hpp"

namespace gtd::formats {
namespace {

using test::Bytes;

TEST(NotepadScramble, IsItsOwnVariantAndUndoesItself) {
    // 'A': 41h XOR C3h = 82h, rotated right 41h, plus 5Ah = 9Bh; a blank: E3h, F1h, 4Bh.
    EXPECT_EQ(notepad_scramble_byte('A'), 0x9B);
    EXPECT_EQ(notepad_scramble_byte(' '), 0x4B);
    EXPECT_EQ(notepad_descramble_byte(0x9B), 'A');
    EXPECT_NE(notepad_scramble_byte('A'), scramble_byte('A'));
    // The loop marks each scrambled value; with all 256 marked, no two plain bytes share a stored
    // one.
    std::vector<bool> seen(256);
    for (int b = 0; b < 256; ++b) {
        const auto plain = static_cast<std::uint8_t>(b);
        EXPECT_EQ(notepad_descramble_byte(notepad_scramble_byte(plain)), plain) << b;
        seen[notepad_scramble_byte(plain)] = true;
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
}

TEST(NotepadPageOf, TakesThePageFromFilesOfAnyLength) {
    const NotepadPage blank = blank_notepad_page();
    EXPECT_EQ(notepad_page_of({}), blank);

    // Bytes missing from a short file are filled from the blank page.
    const Bytes short_file = {notepad_scramble_byte('x'), notepad_scramble_byte('y')};
    NotepadPage expected = blank;
    expected[0] = 'x';
    expected[1] = 'y';
    EXPECT_EQ(notepad_page_of(short_file), expected);

    NotepadPage page;
    // The values step by 7 and wrap at 256, so neighbouring bytes differ and a shifted page would
    // show.
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(i * 7);
    const NotepadPage stored = stored_notepad_page(page);
    Bytes long_file(stored.begin(), stored.end());
    // Whatever follows the first page is ignored.
    long_file.resize(long_file.size() + 300, 0xAA);
    EXPECT_EQ(notepad_page_of(long_file), page);
}

TEST(NotepadFile, SavesExactlyOnePageAndLoadsItBack) {
    test::FakeHost host;
    auto& files = host.dos().files;
    // A missing file gives no page at all, while empty contents give a blank one.
    EXPECT_FALSE(load_notepad(files));

    NotepadPage page = blank_notepad_page();
    page[0] = 'N';
    page[kNotepadPageSize - 1] = 'Z';
    // The file starts with other contents; after the save its length must be one page, with no old
    // bytes left behind.
    host.temp_root().write("dat\\notepd.dat", Bytes(2000, 0x11));
    ASSERT_EQ(save_notepad(files, page), dos::error::none);
    const Bytes stored = host.temp_root().read("dat\\notepd.dat");
    ASSERT_EQ(stored.size(), kNotepadPageSize);
    EXPECT_EQ(stored.front(), notepad_scramble_byte('N'));
    EXPECT_EQ(load_notepad(files), page);

    // A page that can't be written whole must come back as an error, not as a finished save.
    files.limit_writes(100);
    EXPECT_NE(save_notepad(files, page), dos::error::none);
}

}  // namespace
}  // namespace gtd::formats
