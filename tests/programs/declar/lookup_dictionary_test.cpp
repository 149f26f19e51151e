// Dictionary lookups of the form: F2 through the host's chooser, the fee kinds of box 47а
// filtered by the declaration type, and the automatic lookup of a typed key.
#include <gtest/gtest.h>

#include "formats/copy_lists.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "lookup_fixture.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/lookup.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using formats::CopyList;

// Sets up small country, firm, fee and preference dictionaries, then drives the form's two lookup
// hooks and reads the outcome from the declaration. choose_for_field gets its answer from the
// choice queued in the host, while automatic_lookup takes the key typed into the field and
// searches the stored file. Either way parts of the record are copied into the declaration, as the
// copy list of the form field directs. The last test needs no fixture and walks the field tables
// of the screens.
const std::vector<DictionaryField> kCountryFields = {
    {"Наименование", 16}, {"Код (2 буквы)", 2}, {"Код страны", 3},    {"Ставки", 3},
    {"Код (3 буквы)", 3}, {"Группа", 2},        {"НДС при вывозе", 3}};
const std::vector<DictionaryField> kFirmFields = {
    {"Имя 1", 33},    {"Имя 2", 33}, {"Имя 3", 33},  {"Телефон", 15},
    {"ОКПО", 8},      {"Факс", 15},  {"Лицо 1", 35}, {"Лицо 2", 35},
    {"ОКПО лица", 8}, {"МФО", 9},    {"Счет", 16},   {"Инспекция", 4}};
// Type and kind, 9 and 2 wide, open the record, and both are needed to tell one fee from another.
const std::vector<DictionaryField> kFeeFields = {{"Тип", 9},    {"Вид", 2},    {"Наименование", 30},
                                                 {"Ставка", 7}, {"Первый", 7}, {"Доп", 7}};

// The texts of a field of several lines, one behind the other.
Bytes lines(std::initializer_list<Bytes> texts) {
    Bytes all;
    for (const auto& t : texts) all.insert(all.end(), t.begin(), t.end());
    return all;
}

struct LookupTest : testing::Test {
    void SetUp() override {
        prepare(session, root, 2);  // "ИМ  0 40"
        set_class(7);
        write_dictionary(files(), "dat\\earth.dat", kCountryFields,
                         {{"Старая Украина", "UA", "804", "пол", "UKR", "СН", "Нет"},
                          {"Украина", "UA", "804", "льг", "UKR", "СН", "Да"},
                          {"Россия", "RU", "643", "льг", "RUS", "СН", "нет"}},
                         {1});
    }
    // Writes the class into the header and sets both partner paths anew, because the form holds
    // those as values of its own that a change to the header byte alone would leave as they were.
    // Class 1 gives imp.dat for box 2 and exp.dat for box 8, class 7 the reverse.
    void set_class(std::uint8_t c) {
        session.declaration.header[kHeader.type_class.offset] = c;
        form.box2_dictionary = formats::partner_dictionary(formats::CopyList::box2_partner, c);
        form.box8_dictionary = formats::partner_dictionary(formats::CopyList::box8_partner, c);
    }
    TempRoot& files() { return root.host.temp_root(); }
    // The key pushed back for the form, 0 when none.
    key::Code pushed_key() { return root.host.read_key(false); }

    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

TEST_F(LookupTest, ATypedCountryCodeFillsTheCountrySkippingDeletedRecords) {
    const auto& box15 = field_with(1, formats::CopyList::box15_country);
    // The cases share one declaration and depend on their order: the last two expect the name
    // Россия that the case with 643 left behind. The key of the last one agrees with 643 in two
    // characters, which is not enough for a match.
    struct Case {
        std::string_view typed, name;
        bool found;
    } cases[] = {
        // The deleted record comes first with the same code: the live one counts.
        {"804", "Украина", true},
        {"643", "Россия", true},
        {"999", "Россия", false},  // unknown: the name stays as it was
        {"64 ", "Россия", false},
    };
    for (const auto& c : cases) {
        put_field(session.declaration.header, kHeader.box15_country_code, cp(c.typed));
        EXPECT_EQ(editor::hook::automatic_lookup(form, box15), c.found) << c.typed;
        EXPECT_EQ(field_text(session.declaration.header, kHeader.box15_country_name),
                  cp(c.name, 16))
            << c.typed;
    }
    EXPECT_EQ(pushed_key(), 0) << "the automatic lookup queues no key";
    // An empty file has no header to parse. The key 804 was found above, so the failure here can
    // come from the dictionary alone.
    files().write("dat\\earth.dat", std::string_view{});
    put_field(session.declaration.header, kHeader.box15_country_code, cp("804"));
    EXPECT_FALSE(editor::hook::automatic_lookup(form, box15)) << "a broken dictionary";
}

TEST_F(LookupTest, ChoosingCopiesTheListAndQueuesATabCancellingChangesNothing) {
    const auto& box11 = field_with(1, formats::CopyList::box11_country);
    root.host.queue_choice(std::nullopt);
    editor::hook::choose_for_field(form, box11);
    EXPECT_TRUE(field_is_blank(session.declaration.header, kHeader.box11_country_code));
    EXPECT_EQ(pushed_key(), 0);

    // chosen_record fills the texts not given with blanks, so the record keeps its full length and
    // the copied parts lie at the right offsets.
    root.host.queue_choice(chosen_record(kCountryFields, {"Россия", "RU", "643"}));
    editor::hook::choose_for_field(form, box11);
    EXPECT_EQ(root.host.dictionaries_chosen.back(), "dat\\earth.dat");
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box11_country_code), cp("643"));
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box11_country_name), cp("Россия", 16));
    EXPECT_EQ(pushed_key(), key::Tab);

    // Without its dictionary F2 offers nothing.
    std::filesystem::remove(files().at("dat\\earth.dat"));
    // The host logs the path of each dictionary it is asked to choose from, so an unchanged length
    // shows that the chooser was not opened.
    const auto chooser_calls = root.host.dictionaries_chosen.size();
    editor::hook::choose_for_field(form, box11);
    EXPECT_EQ(root.host.dictionaries_chosen.size(), chooser_calls);
}

TEST_F(LookupTest, BoxesTwoAndEightTakeTheFirmDictionaryOfTheTypesClass) {
    // The chosen firm comes from the queue, but both files must exist, since F2 offers nothing
    // without its dictionary.
    for (auto path : {"dat\\imp.dat", "dat\\exp.dat"})
        write_dictionary(files(), path, kFirmFields,
                         {{"Фирма", "", "", "", "", "", "", "", "", "", "", ""}});
    const auto firm =
        chosen_record(kFirmFields, {"ООО Фирма", "строка 2", "строка 3", "", "12345678", "",
                                    "Петров", "директор", "87654321", "300001", "2600100", "0042"});
    // A choice from imp.dat fills the code, the name and box 9, whichever box it serves: box 2 for
    // class 1, box 8 for class 7. Of the fields checked, a choice from exp.dat fills the name
    // alone.
    struct Case {
        std::uint8_t type_class;
        formats::CopyList list;
        std::string_view dictionary;
        HeaderField code, name;
        bool box9;
    } cases[] = {
        {1, formats::CopyList::box2_partner, "dat\\imp.dat", kHeader.box2_code, kHeader.box2_name,
         true},
        {1, formats::CopyList::box8_partner, "dat\\exp.dat", kHeader.box8_code, kHeader.box8_name,
         false},
        {7, formats::CopyList::box2_partner, "dat\\exp.dat", kHeader.box2_code, kHeader.box2_name,
         false},
        {7, formats::CopyList::box8_partner, "dat\\imp.dat", kHeader.box8_code, kHeader.box8_name,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dictionary) + " class " + std::to_string(c.type_class));
        set_class(c.type_class);
        // Clearing the fields keeps a value left by the case before from passing for one copied
        // now, or from breaking the checks for blanks.
        for (auto f : {kHeader.box2_code, kHeader.box2_name, kHeader.box8_code, kHeader.box8_name,
                       kHeader.box9_code, kHeader.box9_name, kHeader.box9_account})
            blank_field(session.declaration.header, f);
        root.host.queue_choice(firm);
        editor::hook::choose_for_field(form, field_with(1, c.list));
        EXPECT_EQ(root.host.dictionaries_chosen.back(), c.dictionary);
        Bytes name = lines({cp("ООО Фирма", 33), cp("строка 2", 33), cp("строка 3", 33)});
        // Three lines of 33 make 99 characters, which are cut or padded to the width of the name
        // field.
        name.resize(c.name.width, ' ');
        EXPECT_EQ(field_text(session.declaration.header, c.name), name);
        EXPECT_EQ(field_text(session.declaration.header, c.code),
                  c.box9 ? cp("12345678") : cp("", 8));
        EXPECT_EQ(field_text(session.declaration.header, kHeader.box9_code),
                  c.box9 ? cp("87654321") : cp("", 8));
        EXPECT_EQ(field_text(session.declaration.header, kHeader.box9_name),
                  c.box9 ? lines({cp("Петров", 35), cp("директор", 35)}) : cp("", 70));
        // The account is 16 wide in the dictionary and 20 in the header, so 2600100 ends up with
        // 13 blanks behind it.
        EXPECT_EQ(field_text(session.declaration.header, kHeader.box9_account),
                  c.box9 ? cp("2600100", 20) : cp("", 20));
        EXPECT_EQ(pushed_key(), key::Tab);
    }
}

TEST_F(LookupTest, FeeKindsAreOfferedAndLookedUpForTheDeclarationsTypeOnly) {
    // Records 2 and 3 qualify for the declaration's type. Record 4 has the type too but is
    // deleted, and 1, 5 and 6 belong to other types.
    write_dictionary(files(), "dat\\dnalg.dat", kFeeFields,
                     {{"ЭК  0 10", "10", "Сбор", "0.2", "30", "10"},
                      {"ИМ  0 40", "10", "Сбор", "0.1", "20", "5"},
                      {"ИМ  0 40", "14", "Сбор в валюте", "", "50", "10"},
                      {"ИМ  0 40", "15", "Удаленный", "", "1", "1"},
                      {"ИМ  1 40", "10", "Сбор", "0.3", "40", "15"},
                      {"ИМ  0 41", "10", "Сбор", "0.4", "50", "15"}},
                     {4});
    const auto& kind = field_with(3, formats::CopyList::box47a_kind);
    root.host.queue_choice(chosen_record(kFeeFields, {"ИМ  0 40", "14", "", "", "50", "10"}));
    editor::hook::choose_for_field(form, kind);
    EXPECT_EQ(root.host.dictionaries_chosen.back(), editor::kFeeKindsPath);

    // The offered file: the live records of the type, behind the header length, no header.
    const auto fees = read_dictionary(files(), "dat\\dnalg.dat").header;
    auto offered = descrambled(files().read(editor::kFeeKindsPath));
    ASSERT_EQ(offered.size(), fees.header_length + 2 * fees.record_size());
    // The header of dnalg.dat supplies the record layout, but it counts five live records, six
    // less the deleted one, where the offered file holds two.
    auto as_offered = fees;
    as_offered.live_count = 2;
    const auto records = live_records(as_offered, offered);
    ASSERT_EQ(records.size(), 2u);
    // Byte 0 is the status; bytes 1 to 11 are the type and the kind. The type has 8 characters in
    // a field of 9, hence the one blank before the kind.
    EXPECT_EQ(Bytes(records[0].bytes.begin() + 1, records[0].bytes.begin() + 12),
              cp("ИМ  0 40 10"));
    EXPECT_EQ(Bytes(records[1].bytes.begin() + 1, records[1].bytes.begin() + 12),
              cp("ИМ  0 40 14"));
    EXPECT_EQ(field_text(session.declaration.header, payment_line_parts(kHeader.box47a_line1).kind),
              cp("14"));
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box47a_base_fee), cp("50", 7));

    // Typing a kind finds the type's own rates, not the first record of that kind.
    put_field(session.declaration.header, payment_line_parts(kHeader.box47a_line1).kind, cp("10"));
    EXPECT_TRUE(editor::hook::automatic_lookup(form, kind));
    // Record 1 also has kind 10, with the rate 0.2, but for another type; the search must pass
    // over it and stop at record 2 with 0.1 and 5.
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box47a_percent_rate), cp("0.1", 7));
    EXPECT_EQ(field_text(session.declaration.header, kHeader.box47a_sheet_fee), cp("5", 7));
    put_field(session.declaration.header, payment_line_parts(kHeader.box47a_line1).kind, cp("15"));
    EXPECT_FALSE(editor::hook::automatic_lookup(form, kind)) << "a deleted kind";
}

TEST_F(LookupTest, AnswersOfTheCountryAndTheVatPreferenceSetTheirItemFlags) {
    write_dictionary(files(), "dat\\ndsfree.dat", {{"Код", 2}, {"Условно", 3}, {"Льгота", 20}},
                     {{"00", "Нет", "Без льгот"}, {"04", "да", "Условно"}});
    const auto flags = kGoodsItem.item_flags.offset;
    // Two bits of the flags follow a yes or no in the record: 0x02 the country's last field, 0x04
    // the preference's second. From 0x01 to 0x03 a yes sets 0x02, from 0x07 to 0x05 a no clears
    // it. The other bits must survive, and a capital in Да or Нет makes no difference.
    struct Case {
        formats::CopyList list;
        GoodsField box;
        std::string_view typed;
        std::uint8_t before, after;
    } cases[] = {
        {formats::CopyList::box34_country, kGoodsItem.box34_country_code, "804", 0x01, 0x03},
        {formats::CopyList::box34_country, kGoodsItem.box34_country_code, "643", 0x07, 0x05},
        {formats::CopyList::box36_vat_preference, kGoodsItem.box36_vat_preference, "04", 0x03,
         0x07},
        {formats::CopyList::box36_vat_preference, kGoodsItem.box36_vat_preference, "00", 0x07,
         0x03},
    };
    for (const auto& c : cases) {
        session.declaration.work_item[flags] = c.before;
        put_field(session.declaration.work_item, c.box, cp(c.typed));
        ASSERT_TRUE(editor::hook::automatic_lookup(form, field_with(2, c.list))) << c.typed;
        EXPECT_EQ(session.declaration.work_item[flags], c.after) << c.typed;
    }
    // The country was last set by the case with 643; the two preference cases after it leave box
    // 34 alone.
    EXPECT_EQ(field_text(session.declaration.work_item, kGoodsItem.box34_country_name),
              cp("Россия", 16));
    EXPECT_EQ(field_text(session.declaration.work_item, kGoodsItem.box34_country_field6), cp("СН"));
}

TEST(CopyLists, EveryDictionaryFieldHasADictionaryAndAListForBothClassRules) {
    for (int screen = 1; screen <= formats::kScreenCount; ++screen)
        for (const auto& f : formats::screen_fields(screen)) {
            if (f.lookup != formats::LookupKind::dictionary) continue;
            for (std::uint8_t type_class : {1, 6}) {
                SCOPED_TRACE("screen " + std::to_string(screen) + " offset " +
                             std::to_string(f.offset) + " class " + std::to_string(type_class));
                // A field without a file of its own must get a path from the class, so it is tried
                // with one class of each rule.
                EXPECT_TRUE(!f.lookup_file.empty() ||
                            !formats::partner_dictionary(f.copy_list, type_class).empty());
                EXPECT_FALSE(editor::copy_entries(f.copy_list, type_class).empty());
            }
        }
}

}  // namespace
}  // namespace gtd::test
