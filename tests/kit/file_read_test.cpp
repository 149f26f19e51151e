/*
 * Reads files of a temporary root into buffers of a given size and checks both the count returned
 * and the bytes left in the buffer.
 */
#include "kit/file_read.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

TEST(ReadWholeFile, ReadsUpToTheBufferAndClosesTheFile) {
    test::FakeHost host;
    host.temp_root().write("cnf\\dekl.cnf", "0123456789");
    std::vector<std::uint8_t> small(4, '#'), large(16, '#');
    EXPECT_EQ(read_whole_file(host, "cnf\\dekl.cnf", small), 4u);
    EXPECT_EQ(test::text(small), "0123");
    // The name is found whatever its case, and bytes past the file's end keep their old value.
    EXPECT_EQ(read_whole_file(host, "CNF\\DEKL.CNF", large), 10u);
    EXPECT_EQ(test::text(large), "0123456789######");
    // Closed each time: the file can be removed afterwards.
    EXPECT_EQ(host.dos().files.remove("cnf\\dekl.cnf"), dos::error::none);
}

TEST(ReadWholeFile, MissingOrOutsideTheRootIsFatal) {
    test::FakeHost host;
    std::vector<std::uint8_t> buffer(8);
    // Writing this file also makes the dat directory, which the last check tries to read as a
    // file.
    host.temp_root().write("dat\\x.dat", "x");
    EXPECT_EQ(read_whole_file(host, "dat\\missing.dat", buffer), std::nullopt);
    EXPECT_EQ(read_whole_file(host, "..\\x.dat", buffer), std::nullopt);
    EXPECT_EQ(read_whole_file(host, "dat", buffer), std::nullopt);  // a directory
}

}  // namespace
}  // namespace gtd::common
