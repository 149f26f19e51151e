// The payment table of a new root: an entry for every declaration type, and field marks that
// let the operator fill what is the operator's and keep the program's and the unused apart.
#include "mkroot/payment_table_data.hpp"

#include <gtest/gtest.h>

#include "formats/declaration_form.hpp"
#include "formats/dictionary_file.hpp"
#include "mkroot/declaration_data.hpp"
#include "platform/text/cp866.hpp"
#include "sources_fixture.hpp"

namespace gtd::mkroot {
namespace {

using formats::FieldState;
using formats::kGoodsItem;
using formats::kHeader;
using formats::RecordKind;

constexpr std::string_view kSource = "dat/graf.txt";
// Computed and unused fields carry the same mark and differ only in state, so the tests compare
// the whole pair, not the mark alone.
constexpr FieldState kEditable{1, 0xB0}, kComputed{1, 0xFD}, kNotUsed{2, 0xFD};

// Encodes before copying because a Cyrillic letter takes two bytes in UTF-8 but one in CP866: the
// seven characters of "ИМ 040 " become the seven bytes of a type. Pass all seven, the trailing
// blank included, since the copy takes type.size() bytes whatever the length of the literal.
formats::DeclarationType type_of(std::string_view utf8) {
    auto bytes = cp866::encode(utf8);
    formats::DeclarationType type{};
    std::copy_n(bytes.begin(), type.size(), type.begin());
    return type;
}

// A root with the declaration types built from the shipped sources, and a copy of the sources
// to spoil.
class PaymentTableRoot : public RootWithSources {
  protected:
    // The payment table is checked against the declaration types, so their dictionary has to be in
    // the root before build() runs. A fatal failure here keeps the test body from running.
    void SetUp() override {
        auto built = write_declaration_data(files_, sources_.path());
        ASSERT_TRUE(built.ok()) << built.error.text();
    }

    // Compiles from the copied sources, so a line spoilt by a test is what the builder reads. The
    // result goes back unchecked because some tests expect a refusal.
    Built<> build() { return write_payment_table_data(files_, sources_.path()); }
    void append_to_source(std::string_view line) {
        RootWithSources::append_to_source(kSource, line);
    }
    // Takes the line end along with the line, so no blank line stays behind. The text must match
    // the source exactly, or replace_in_source reports a failure.
    void remove_from_source(const std::string& line) {
        replace_in_source(kSource, line + "\n", "");
    }
    // Uses EXPECT because ASSERT needs a function returning void. A type that is not found is
    // reported by name and the caller gets a default value.
    formats::TypeFieldMarks marks_of(std::string_view type) {
        auto found = formats::load_type_field_marks(files_, type_of(type));
        EXPECT_TRUE(found && found->area) << type;
        return found.value_or(formats::TypeFieldMarks{});
    }
};

// Walks the type dictionary and the payment index side by side: entry i of the index must belong
// to live record i of the dictionary, so the order is checked as well as the contents.
TEST_F(PaymentTableRoot, EveryDeclarationTypeHasItsEntryAndClass) {
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();
    auto opened = formats::DictionaryFile::open(files_, "dat\\oldtyp.dat", dos::OpenMode::read);
    ASSERT_TRUE(opened.ok());
    formats::DictionaryFile* types = &opened.value;
    auto records = types->live_records();
    ASSERT_TRUE(records);
    auto read = formats::load_payment_index(files_);
    ASSERT_TRUE(read.ok());
    const formats::PaymentIndex* index = &read.value;
    // Must stop the test when the counts differ, as the loop uses one position for both.
    ASSERT_EQ(index->entry_count(), records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        auto code = formats::field_text(types->header(), (*records)[i].bytes, 1);
        auto type_class = formats::field_text(types->header(), (*records)[i].bytes, 3);
        auto entry = index->entry(i);
        // The dictionary's code text has two more positions than the type: 3 and 5 are skipped.
        // For "ИМ 040 " the letters and a blank come from 0 to 2, the 0 from position 4, and "40 "
        // from 6 to 8.
        const formats::DeclarationType type{code[0], code[1], code[2], code[4],
                                            code[6], code[7], code[8]};
        EXPECT_EQ(entry.type, type) << i;
        // The class is stored as text in the dictionary and as a number in the index, so the text
        // is converted before the two are compared.
        EXPECT_EQ(entry.type_class, std::stoi(std::string(type_class.begin(), type_class.end())))
            << i;
    }
}

TEST_F(PaymentTableRoot, PaymentValuesAsTheSourceSays) {
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();
    struct Case {
        std::string_view type;
        std::uint8_t duty, excise, vat, type_class;
    };
    // The rows differ enough to catch swapped columns or plain yes/no flags: VAT is 3 for "ИМ 053
    // " beside 1 and 0 elsewhere, and the four classes are all different.
    const Case cases[] = {
        {"ИМ 040 ", 1, 1, 1, 7},
        {"ИМ 053 ", 1, 0, 3, 8},
        {"ЭК 010 ", 1, 0, 0, 1},
        {"ТР 080 ", 0, 0, 0, 11},
    };
    for (const auto& c : cases) {
        auto entry = marks_of(c.type).entry;
        EXPECT_EQ(entry.duty, c.duty) << c.type;
        EXPECT_EQ(entry.excise, c.excise) << c.type;
        EXPECT_EQ(entry.vat, c.vat) << c.type;
        EXPECT_EQ(entry.type_class, c.type_class) << c.type;
    }
}

// The (state, mark) of the field of `screen` editing that record run.
FieldState mark_of(const formats::FieldStateArea& area, int screen, RecordKind record,
                   std::uint16_t offset) {
    // A field's position in the screen's list is also its position in the mark area. The record
    // kind is compared along with the offset because one screen can show fields of both the header
    // and the goods item.
    auto fields = formats::screen_fields(screen);
    for (std::size_t n = 0; n < fields.size(); ++n)
        if (fields[n].record == record && fields[n].offset == offset) return area.get(screen, n);
    // Reports the failure without ending the test. The zero pair returned next equals none of the
    // three expected marks, so the caller's comparison fails too.
    ADD_FAILURE() << "no field at " << offset << " on screen " << screen;
    return {};
}

// Holds the marks that do not depend on the type: one table of fields is checked against an
// export, an import and a transit type.
TEST_F(PaymentTableRoot, MarksOfEveryType) {
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();
    constexpr auto H = RecordKind::header, G = RecordKind::goods_item;
    struct Case {
        int screen;
        RecordKind record;
        std::uint16_t offset;
        FieldState mark;
    };
    // Fields of one box can differ, so parts are listed separately. In box 15 the code is editable
    // and the name computed; in the second line of box 47a the rate is editable and the sum
    // computed.
    const Case cases[] = {
        {1, H, kHeader.box1_part1.offset, kComputed},
        {1, H, kHeader.box7_code.offset, kEditable},
        {1, H, kHeader.box2_code.offset, kEditable},
        {1, H, kHeader.box3_sheets.offset, kComputed},
        {1, H, kHeader.box6_packages.offset, kComputed},
        {1, H, kHeader.box12_customs_value.offset, kComputed},
        {1, H, kHeader.box22_contract_value.offset, kComputed},
        {1, H, kHeader.box22_invoice_total.offset, kComputed},
        {1, H, kHeader.box23_contract_rate.offset, kEditable},
        {1, H, kHeader.box15_country_code.offset, kEditable},
        {1, H, kHeader.box15_country_name.offset, kComputed},
        {2, G, kGoodsItem.box33_code.offset, kEditable},
        {2, G, kGoodsItem.box42_invoice_value.offset, kEditable},
        {2, G, kGoodsItem.transport_insurance_share.offset, kComputed},
        {2, G, kGoodsItem.box45_customs_value.offset, kComputed},
        {2, G, kGoodsItem.box46_statistical_value.offset, kComputed},
        {2, H, kHeader.box37_procedure.offset, kEditable},
        {2, H, kHeader.ecu_rate.offset, kEditable},
        {3, H, kHeader.box47a_line1.offset, kEditable},  // the kind, chosen
        {3, H, formats::payment_line_parts(kHeader.box47a_line1).sum.offset, kComputed},
        {3, H, formats::payment_line_parts(kHeader.box47a_line2).rate.offset, kEditable},
        {3, H, formats::payment_line_parts(kHeader.box47a_line2).sum.offset, kComputed},
        {3, H, formats::box_b_line(2).amount.offset, kComputed},
        {3, H, formats::box_b_line(2).account.offset, kEditable},
        {3, H, formats::box_c_line(1).kind.offset, kComputed},
        {3, H, formats::box_c_line(1).number.offset, kEditable},
        {3, H, kHeader.box54_date.offset, kEditable},
        {3, H, kHeader.declaration_number.offset, kComputed},
    };
    for (auto type : {"ЭК 010 ", "ИМ 040 ", "ТР 080 "}) {
        // Copies the area out of the temporary that marks_of returns, so it stays valid for the
        // whole inner loop.
        auto area = *marks_of(type).area;
        for (const auto& c : cases)
            EXPECT_EQ(mark_of(area, c.screen, c.record, c.offset), c.mark)
                << type << " screen " << c.screen << " offset " << c.offset;
    }
}

// Covers the marks that do change with the type: the sums of the three payment lines on screen 2
// and the two transit offices on screen 3.
TEST_F(PaymentTableRoot, UnchargedPaymentsAndTransitBoxesAreNotUsed) {
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();
    auto line = [](int k) { return formats::box47_line(k).sum.offset; };
    struct Case {
        std::string_view type;
        FieldState duty, excise, vat, box51;
    };
    // The marks do not simply follow the payment values. "ЭК 010 " has VAT 0 in its entry, as
    // PaymentValuesAsTheSourceSays shows, yet its VAT line is computed because of its class; "ЭК
    // 031 " gets the unused mark on the same line.
    const Case cases[] = {
        {"ИМ 040 ", kComputed, kComputed, kComputed, kNotUsed},  // all three charged
        {"ИМ 140 ", kNotUsed, kComputed, kNotUsed, kNotUsed},    // excise only
        {"ЭК 010 ", kComputed, kNotUsed, kComputed, kNotUsed},   // class 1 keeps VAT
        {"ЭК 031 ", kNotUsed, kNotUsed, kNotUsed, kNotUsed},     // class 3 does not
        {"ТР 080 ", kNotUsed, kNotUsed, kNotUsed, kEditable},    // transit
    };
    for (const auto& c : cases) {
        auto area = *marks_of(c.type).area;
        EXPECT_EQ(mark_of(area, 2, RecordKind::goods_item, line(1)), c.duty) << c.type;
        EXPECT_EQ(mark_of(area, 2, RecordKind::goods_item, line(2)), c.excise) << c.type;
        EXPECT_EQ(mark_of(area, 2, RecordKind::goods_item, line(3)), c.vat) << c.type;
        EXPECT_EQ(mark_of(area, 3, RecordKind::header, kHeader.box51_transit_office.offset),
                  c.box51)
            << c.type;
        // Boxes 51 and 53 are opened and closed together, so one column serves both.
        EXPECT_EQ(mark_of(area, 3, RecordKind::header, kHeader.box53_destination_office.offset),
                  c.box51)
            << c.type;
    }
}

// Every field gets a real state and one of the two marks the editor acts on, and every screen
// leaves the operator something to fill; pairs behind the last field stay zero.
TEST_F(PaymentTableRoot, EveryFieldIsMarked) {
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();
    auto index = formats::load_payment_index(files_).value;
    // Takes the types from the index itself, so a type added to the sources is covered without a
    // change here.
    for (std::size_t i = 0; i < index.entry_count(); ++i) {
        auto area = *formats::load_type_field_marks(files_, index.entry(i).type)->area;
        for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
            auto count = formats::screen_fields(screen).size();
            int editable = 0;
            for (std::size_t n = 0; n < count; ++n) {
                auto m = area.get(screen, n);
                EXPECT_TRUE(m.state == 1 || m.state == 2) << i << " " << screen << " " << n;
                EXPECT_TRUE(m.mark == 0xB0 || m.mark == 0xFD) << i << " " << screen << " " << n;
                // Adds one only when state and mark both match; a field with the editable mark but
                // state 2 does not count.
                editable += m == kEditable;
            }
            EXPECT_GT(editable, 10) << i << " " << screen;
            // Fields count from 0, so the position equal to the count is the first pair behind the
            // last field.
            EXPECT_EQ(area.get(screen, count), FieldState{});
        }
    }
}

TEST_F(PaymentTableRoot, SourceMustListExactlyTheDeclarationTypes) {
    // With the line gone, the dictionary still has the type "ТР 080 " but the source says nothing
    // of it, which must be an error and not a silent default.
    remove_from_source("ТР | 0 | 80 | нет/нет | нет/нет | нет/нет");
    auto built = build();
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error.text().find("no line for the type"), std::string::npos)
        << built.error.text();

    // The removed line goes back first, so that the only thing wrong is the second one, a type the
    // dictionary does not have.
    append_to_source("ТР | 0 | 80 | нет/нет | нет/нет | нет/нет");
    append_to_source("ТР | 1 | 80 | нет/нет | нет/нет | нет/нет");
    auto built2 = build();
    EXPECT_FALSE(built2.ok());
    EXPECT_NE(built2.error.text().find("lacks"), std::string::npos) << built2.error.text();
    // Neither refused build may leave a table behind, or a later reader would take it for a
    // finished one.
    EXPECT_FALSE(files_.exists("dat\\graf.dat"));
}

TEST_F(PaymentTableRoot, MalformedLinesAreRefused) {
    const char* lines[] = {
        "ТР | 0 | 80 | нет/нет | нет/нет",              // a column missing
        "ТР | 0 | 80 | может/нет | нет/нет | нет/нет",  // not да or нет
        "ТР | 0 | 80 | нет | нет/нет | нет/нет",        // one value
        "ТРАН | 0 | 80 | нет/нет | нет/нет | нет/нет",  // letters too long
        "ИМ | 0 | 40 | да/нет | да/нет | да/нет",       // listed twice
    };
    for (auto line : lines) {
        // Restores the sources before each case, otherwise the line added by the case before would
        // still be there and could cause the refusal.
        fresh_sources();
        append_to_source(line);
        auto built = build();
        EXPECT_FALSE(built.ok()) << line;
        // The message has to name the source and go on to a line, so that whoever edits the table
        // can find the fault.
        EXPECT_NE(built.error.text().find("graf.txt line"), std::string::npos)
            << built.error.text();
    }
}

}  // namespace
}  // namespace gtd::mkroot
