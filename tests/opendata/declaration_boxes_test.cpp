/*
 * Checks how the bytes of a declaration box become typed values for the export, and that the
 * tables of boxes match the record layouts. The value tests encode text to code page 866 and pass
 * it to read_value, which answers with a shape and either a text or an error. The last test holds
 * the shipped schema file equal to the one that the export code generates.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "opendata/declaration_boxes.hpp"
#include "opendata/declaration_export.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::opendata {
namespace {

using Shape = BoxValue::Shape;

// The lines argument says into how many lines of equal width the field is divided; most kinds need
// just one.
BoxValue value_of(std::string_view utf8, ValueKind kind, std::uint8_t lines = 1) {
    const auto bytes = cp866::encode(utf8);
    return read_value(bytes, kind, lines);
}

TEST(DeclarationBoxes, ValuesByKind) {
    // Shape none has two meanings: with no error the box is blank or lacks the part asked for,
    // with an error its content was refused. A rate box is read twice, so 30USD gives 30 as the
    // rate and USD as the unit. Years from 80 on belong to the 1900s and lower ones to the 2000s,
    // which is why 29/02/00 is a date and 29/02/99 is not.
    const struct {
        std::string_view stored;
        ValueKind kind;
        Shape shape;
        std::string_view text;  // the value, or the fault
    } cases[] = {
        {"   ", ValueKind::number, Shape::none, ""},
        {"  0012.50 ", ValueKind::number, Shape::number, "12.50"},
        {".5", ValueKind::number, Shape::number, "0.5"},
        {"7.", ValueKind::number, Shape::number, "7"},
        {"-0.00", ValueKind::number, Shape::number, "0.00"},
        {"-3.1", ValueKind::number, Shape::number, "-3.1"},
        {"12,5", ValueKind::number, Shape::none, "'12,5' is not a number"},
        {"1.2.3", ValueKind::number, Shape::none, "'1.2.3' is not a number"},
        {" 14   ", ValueKind::count, Shape::number, "14"},
        {"1.5", ValueKind::count, Shape::none, "'1.5' is not a whole number"},
        {"007", ValueKind::code, Shape::text, "007"},
        {"10 %", ValueKind::rate, Shape::number, "10"},
        {"10 %", ValueKind::rate_unit, Shape::text, "%"},
        {"30USD", ValueKind::rate, Shape::number, "30"},
        {"30USD", ValueKind::rate_unit, Shape::text, "USD"},
        {"0.2", ValueKind::rate_unit, Shape::none, ""},
        {"%", ValueKind::rate, Shape::none, ""},
        {"15/01/26", ValueKind::date, Shape::date, "2026-01-15"},
        {"31/12/79", ValueKind::date, Shape::date, "2079-12-31"},
        {"01/01/80", ValueKind::date, Shape::date, "1980-01-01"},
        {"29/02/00", ValueKind::date, Shape::date, "2000-02-29"},
        {"  /  /  ", ValueKind::date, Shape::none, ""},
        {"29/02/99", ValueKind::date, Shape::none, "'29/02/99' is not a date (dd/mm/yy)"},
        {"15.01.26", ValueKind::date, Shape::none, "'15.01.26' is not a date (dd/mm/yy)"},
    };
    for (const auto& c : cases) {
        const BoxValue v = value_of(c.stored, c.kind);
        EXPECT_EQ(v.shape, c.shape) << c.stored;
        // One column serves both outcomes: the error is compared if there is one, otherwise the
        // text.
        EXPECT_EQ(v.error.empty() ? v.text : v.error, c.text) << c.stored;
    }
}

TEST(DeclarationBoxes, LinesOfAFieldAreJoinedWithoutTheirPadding) {
    // four lines of 5: a blank line between two texts stays, blank lines at the end go
    const BoxValue v = value_of("ДЕМО       Киев      ", ValueKind::text, 4);
    EXPECT_EQ(v.text, "ДЕМО\n\nКиев");
}

TEST(DeclarationBoxes, NamesAreUniqueAndEveryFieldLiesInItsRecord) {
    // One set takes the names of both records, so a goods box may not repeat a header name either.
    std::set<std::string_view> names;
    for (const auto& box : header_boxes()) {
        EXPECT_TRUE(names.insert(box.name).second) << box.name;
        // The last four bytes hold the checksum, so a field may end exactly at size - 4 but not
        // beyond.
        EXPECT_LE(box.field.end(), formats::kHeaderSize - 4) << box.name;  // never the CRC
    }
    for (const auto& box : goods_boxes()) {
        EXPECT_TRUE(names.insert(box.name).second) << box.name;
        EXPECT_LE(box.field.end(), formats::kGoodsItemSize - 4) << box.name;
    }
    // every box of the form the layout labels is written out
    std::set<std::string_view> labelled;
    // This is the opposite direction: it starts from the layout's labels and finds a labelled box
    // that the export has left out.
    for (const auto& box : header_boxes()) labelled.insert(box.field.box);
    for (const auto& box : goods_boxes()) labelled.insert(box.field.box);
    for (const auto& f : formats::kHeader.all()) {
        if (f.offset == formats::kHeader.registration_edit.offset) continue;  // the editor's copy
        EXPECT_TRUE(f.box.empty() || labelled.contains(f.box)) << f.box;
    }
    for (const auto& f : formats::kGoodsItem.all())
        EXPECT_TRUE(f.box.empty() || labelled.contains(f.box)) << f.box;
}

// The schema shipped with the data is the one the export follows; GTD_UPDATE_FIXTURES=1 writes
// it anew.
TEST(DeclarationExport, ShippedSchemaIsTheExportsOwn) {
    const std::string shipped =
        std::string(GTD_SOURCE_DIR) + "/data/schema/declarations.schema.json";
    const char* update = std::getenv("GTD_UPDATE_FIXTURES");
    // Rewrites the file when the variable begins with 1. The unnamed stream closes with this
    // statement, so the read below sees the new text and the comparison checks what was just
    // written.
    if (update && *update == '1') std::ofstream(shipped, std::ios::binary) << json_schema();
    std::ifstream in(shipped, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The comparison is byte for byte, so a change in spacing or line ends fails as well as a
    // change of content.
    EXPECT_EQ(text, json_schema());
}

}  // namespace
}  // namespace gtd::opendata
