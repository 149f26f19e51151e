/*
 * Checks that build_description and parse_description undo each other, and what the parser makes
 * of damaged bytes. The tests build the sample from banks() into a byte image, then read it back
 * or first overwrite or cut it at fixed offsets. Parsing has no failure result: unusable links
 * become plain and absent parts empty, whereas building returns nullopt.
 */
#include "formats/dictionary_description.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "formats/bytes.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {
namespace {

using test::bytes;

// links counts from 0 but link(n) from 1, so links[4] is what link(5) returns. Entries 2 and 3
// stay default, which puts plain links between real ones.
DictionaryDescription banks() {
    DictionaryDescription d;
    d.title = bytes("Банки"_cp);
    d.lookup_paths = {"dat\\currenc.dat", "dat\\earth.dat"};
    d.links.resize(5);
    d.links[0] = {LinkKind::choice, 0, 1};
    d.links[1] = {LinkKind::dependent, 0, 2};
    d.links[4] = {LinkKind::choice, 1, 3};
    return d;
}

TEST(DictionaryDescription, BuiltFileParsesBack) {
    const auto file = build_description(banks());
    ASSERT_TRUE(file);
    // Title, signature, path count, two 16-byte paths, then 128 link entries although banks()
    // supplies five: 65 + 32 + 2048 = 2145.
    ASSERT_EQ(file->size(), 62u + 2 + 1 + 2 * 16 + 128 * 16);
    EXPECT_EQ((*file)[62], 0x32);
    EXPECT_EQ((*file)[63], 0x17);

    const auto d = parse_description(*file);
    EXPECT_EQ(d.title, bytes("Банки"_cp));
    EXPECT_EQ(d.lookup_paths, banks().lookup_paths);
    EXPECT_EQ(d.links.size(), kFieldLinkCount);
    EXPECT_EQ(d.link(1), (FieldLink{LinkKind::choice, 0, 1}));
    EXPECT_EQ(d.link(2), (FieldLink{LinkKind::dependent, 0, 2}));
    EXPECT_EQ(d.link(3), FieldLink{});
    EXPECT_EQ(d.link(5), (FieldLink{LinkKind::choice, 1, 3}));
    EXPECT_EQ(d.link(129), FieldLink{});
    EXPECT_EQ(d.lookup_path(d.link(5)), "dat\\earth.dat");
    EXPECT_EQ(d.lookup_path(d.link(3)), "");

    EXPECT_EQ(parse_description(*file, kSettingsFieldLinkCount).links.size(), 64u);
}

TEST(DictionaryDescription, WithoutTheSignatureOnlyTheTitleCounts) {
    auto file = *build_description(banks());
    file[62] = 0;
    const auto d = parse_description(file);
    EXPECT_EQ(d.title, bytes("Банки"_cp));
    EXPECT_TRUE(d.lookup_paths.empty());
    EXPECT_EQ(d.link(1), FieldLink{});

    const auto short_title = bytes("Short");  // no zero, file ends inside the title
    EXPECT_EQ(parse_description(short_title).title, short_title);
    EXPECT_TRUE(parse_description({}).title.empty());
}

TEST(DictionaryDescription, LinksThatCannotWorkCountAsPlain) {
    auto file = *build_description(banks());
    const std::size_t links = 65 + 2 * 16;
    file[links + 16 * 2] = 1;      // field 3: choice ...
    file[links + 16 * 2 + 1] = 7;  // ... from lookup 7, which is not listed
    file[links + 16 * 3] = 9;      // field 4: unknown kind
    const auto d = parse_description(file);
    EXPECT_EQ(d.link(3), FieldLink{});
    EXPECT_EQ(d.link(4), FieldLink{});
    EXPECT_EQ(d.link(5), (FieldLink{LinkKind::choice, 1, 3}));

    // A file cut inside the links keeps the links it holds.
    const auto cut = parse_description(std::span(file).first(links + 16 + 4));
    // The cut leaves 97 + 20 = 117 bytes, so the second link has 4 of its 16 bytes and still
    // counts.
    EXPECT_EQ(cut.links.size(), 2u);
    EXPECT_EQ(cut.link(2), (FieldLink{LinkKind::dependent, 0, 2}));

    // A lookup count larger than the file: the paths present are read, links are absent.
    file[64] = 200;
    // 200 paths would need 65 + 3200 bytes, past the end at 2145, so no link table can follow.
    const auto overcounted = parse_description(file);
    EXPECT_TRUE(overcounted.links.empty());
}

TEST(DictionaryDescription, BuildRefusesWhatTheFileCannotHold) {
    // Each copy breaks one limit: a 62-byte title leaves no zero in its field, a 19-character path
    // exceeds 16 bytes, lookup 2 is past paths 0 and 1, and 129 links exceed 128.
    std::vector<DictionaryDescription> cases(4, banks());
    cases[0].title.assign(62, 'T');
    cases[1].lookup_paths[0] = "dat\\toolongname.dat";
    cases[2].links[1].lookup = 2;
    cases[3].links.resize(129);
    for (const auto& d : cases) EXPECT_EQ(build_description(d), std::nullopt);
}

}  // namespace
}  // namespace gtd::formats
