// The sample declarations of a new root carry the boxes the calculation gives them: opened
// and recalculated under their type's rules, nothing changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "customs/payment_calculation.hpp"
#include "customs/payment_type_rules.hpp"
#include "fixtures/record_fields.hpp"
#include "formats/declaration_file.hpp"
#include "mkroot/demo_root.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using namespace gtd::formats;

TEST(SamplePayments, StoredBoxesAgreeWithTheCalculation) {
    std::string pattern = (fs::temp_directory_path() / "gtd-samples-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern;
    // No programs are asked for, since only the data of the root is read here.
    auto built = mkroot::build_demo_root(scratch / "root", fs::path(GTD_SOURCE_DIR) / "data", {});
    ASSERT_TRUE(built.ok()) << built.error.text();
    dos::Files files(dos::DriveMap{scratch / "root", scratch / "a", scratch / "b"});
    int samples = 0;
    // Samples are numbered from 1 without gaps: the loop ends at the first number that has no
    // file, so a sample behind a gap would go unchecked.
    for (std::uint16_t number = 1; files.exists(declaration_path(number)); ++number, ++samples) {
        auto read = read_declaration(files, number);
        ASSERT_TRUE(read.ok()) << number;
        const Declaration* stored = &read.value;
        // Recalculates a copy and keeps the stored declaration for the comparison.
        auto again = *stored;
        const auto rules = editor::stored_type_rules(files, again.header, false, false);
        editor::recalculate_payments(rules, {again.header, again.items, 0});
        // Whole records are compared, so the copy is sealed as well, and only after its last
        // change.
        seal_records(again.header, again.items);
        EXPECT_EQ(again.header, stored->header) << number;
        EXPECT_EQ(again.items, stored->items) << number;
        // Blank boxes on both sides would also agree, so the customs values must be filled in.
        EXPECT_FALSE(field_is_blank(stored->header, kHeader.box12_customs_value)) << number;
        EXPECT_FALSE(field_is_blank(stored->items[0], kGoodsItem.box45_customs_value)) << number;
    }
    // Without this the test would pass on a root with no samples.
    EXPECT_GE(samples, 2);
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace gtd::test
