// The tariff import on a demo root: a classifier table becomes the nomenclature and the rate
// base the programs read; every bad table is refused at its line and column with the installed
// tariff byte for byte as it was.
#include "imports/tariff_import.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "formats/nomenclature_files.hpp"
#include "formats/rate_base.hpp"
#include "imports/demo_root_suite.hpp"
#include "imports/refused_at.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::imports {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGood =
    "code;level;description;unit;unit2;duty_preferential;duty_full;excise;vat\n"
    "I;section;\"ЖИВЫЕ ЖИВОТНЫЕ; ПРОДУКТЫ ЖИВОТНОГО ПРОИСХОЖДЕНИЯ\";;;;;;\n"
    "01;;Живые животные;;;;;;\n"
    "0101;;Лошади живые;;;;;;\n"
    "010121;;- чистопородные племенные;;;;;;\n"
    "010121000;;-- чистопородные племенные лошади;796;166;0;5;;да\n"
    "010121900;;-- прочие лошади;796;;5;10;;yes\n"
    "II;;ПРОДУКТЫ РАСТИТЕЛЬНОГО ПРОИСХОЖДЕНИЯ;;;;;;\n"
    "09;Група;Кофе, чай, мате и пряности;;;;;;\n"
    "0901;;Кофе;;;;;;\n"
    "090111;;- кофе нежареный, с кофеином;;;;;;\n"
    "090111000;item;-- с кофеином;166;;10,5;20;2.5;ні\n";

// Both helpers work on the same demo root: tariff() reads the files straight from disk under
// scratch_, while import() stores through files_, so the comparison does not depend on the code
// being tested.
class DemoTariff : public DemoRootSuite<DemoTariff> {
  protected:
    // Every file of the tariff as it stands.
    std::map<std::string, std::string> tariff() const {
        std::map<std::string, std::string> files;
        for (const char* name : {"code.esd", "code.esm", "code.esi", "base11.dat", "base12.dat",
                                 "base13.dat", "base14.dat", "base15.dat"}) {
            // A file that cannot be opened gives an empty string rather than a failure, so a
            // tariff file that disappears shows up as a difference in the map.
            std::ifstream in(scratch_ / "root" / "dat" / name, std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    // What the command does with a table's bytes: read, check, store when it passes.
    std::variant<dos::Error, InputFault> import(std::string_view csv) {
        // Each stage runs only when the one before it passed: a fault in reading or planning
        // returns before store_tariff is reached. A dos::Error in the result therefore comes from
        // the storing step alone, with none meaning success.
        const auto table = read_csv_table(csv);
        if (const auto* fault = std::get_if<InputFault>(&table)) return *fault;
        const auto plan = plan_tariff(std::get<CsvTable>(table));
        if (const auto* fault = std::get_if<InputFault>(&plan)) return *fault;
        return store_tariff(files_, std::get<TariffPlan>(plan));
    }
};

// kGood with line `line` (from 1) replaced by `text`, or removed when text is empty.
std::string good_but(std::size_t line, std::string_view text) {
    std::string csv;
    std::size_t number = 1;
    for (std::string_view rest = kGood; !rest.empty(); ++number) {
        // The length of the row with its newline. Every line of kGood must end in one: without it
        // find gives npos, end wraps to 0 and the loop never shortens rest.
        const auto end = rest.find('\n') + 1;
        const std::string_view row = rest.substr(0, end);
        if (number != line)
            csv += row;
        else if (!text.empty())
            csv += std::string(text) + "\n";
        rest.remove_prefix(end);
    }
    return csv;
}

TEST_F(DemoTariff, BadTablesRefusedAtTheirPlaceChangingNothing) {
    struct Case {
        // The case owns its table, since good_but returns a new string; why need only be a part of
        // the reason given.
        std::string csv;
        std::size_t line, column;
        std::string_view why;
    };
    const std::string long_text(2100, 'x');
    // Columns count characters from 1, not bytes. In the second case the eight names before НДС
    // take 54 characters and 8 semicolons, so it starts at 63 although Cyrillic letters are two
    // bytes each in UTF-8. It is refused because ПДВ has already named the same column.
    const Case cases[] = {
        {good_but(1, "code;level;descripton;unit;unit2;duty_preferential;duty_full;excise;vat"), 1,
         12, "unknown column \"descripton\""},
        {good_but(1, "code;level;description;unit;unit2;Мито пільгове;duty_full;ПДВ;НДС"), 1, 63,
         "named before"},
        {"level;description\nsection;Раздел\n", 1, 1, "no code column"},
        {good_but(6, "01012100;;-- восемь цифр;;;;;;"), 6, 1, "is no code"},
        {good_but(6, "0101210000;;-- десять цифр;;;;;;"), 6, 1, "is no code"},
        {good_but(6, "010131000;;-- чужой родитель;;;;;;"), 6, 1, "no parent of 010131000"},
        {good_but(5, ""), 5, 1, "no parent of 010121000"},
        {good_but(3, "10;;Зерновые;;;;;;"), 3, 1, "chapter 10 is not of section 1"},
        {good_but(7, "010121000;;-- снова;;;;;;"), 7, 1, "do not ascend"},
        {good_but(8, "I;;ещё раз первый;;;;;;"), 8, 1, "sections do not ascend"},
        {good_but(2, ""), 2, 1, "no section before it"},
        {good_but(8, "23;section;Раздел 23;;;;;;"), 8, 1, "is no code of a section"},
        {good_but(4, "0101;heading;;;;;;;"), 4, 14, "no description"},
        {good_but(4, "0101;chapter;Лошади;;;;;;"), 4, 1, "is no code of a chapter"},
        {good_but(4, "0101;уровень 2;Лошади;;;;;;"), 4, 6, "unknown level"},
        {good_but(4, "0101;;" + long_text + ";;;;;;"), 4, 7, "longer than a description holds"},
        {good_but(4, "0101;;Лошади €;;;;;;"), 4, 7, "code page 866 lacks"},
        {good_but(4, "0101;;Лошади;796;;;;;"), 4, 14, "no item"},
        {good_but(6, "010121000;;-- лошади;79;;;;;"), 6, 22, "no unit code of 3 digits"},
        {good_but(6, "010121000;;-- лошади;796;;5%;;;"), 6, 27, "no per cent rate"},
        {good_but(6, "010121000;;-- лошади;796;;1,234;;;"), 6, 27, "no per cent rate"},
        {good_but(6, "010121000;;-- лошади;796;;12345678;;;"), 6, 27, "no per cent rate"},
        {good_but(6, "010121000;;-- лошади;796;;;;;может"), 6, 30, "neither yes nor no"},
        {"code;description\nI;Раздел\n01;Глава\n", 1, 1, "no item"},
        {good_but(6, "010121000;;\"-- лошади;796;;;;;"), 6, 12, "not closed"},
        {good_but(6, "010121000;;-- лошади;796"), 6, 1, ""},
    };
    // One snapshot serves all the cases, which run in turn on the same root; a case that changed a
    // file would fail the later ones too.
    const auto before = tariff();
    for (const Case& c : cases) {
        // A table that got as far as the store fails here as well, because the result then holds
        // no InputFault.
        EXPECT_TRUE(refused_at(import(c.csv), c.line, c.column, c.why)) << c.why;
        EXPECT_EQ(tariff(), before) << c.why;
    }
}

// While another workstation holds the rate base's lock (the rate editor open there), a good
// table is refused and the tariff stays.
TEST_F(DemoTariff, RefusedWhileTheRateEditorHoldsTheLock) {
    // The child reports through ready whether it has the lock, and waits on done until the parent
    // has tried its import.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // held has to live until the read from done returns, so that the lock covers the parent's
        // whole import.
        auto held = files_.lock(formats::RateBasePaths{}.records);
        char byte = held.ok() ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        (void)!read(done[0], &byte, 1);
        // Ends the child without running the fixture's teardown or the test runner's exit code,
        // which belong to the parent.
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child has tried to lock, so the import below cannot run ahead of it.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const auto before = tariff();
    const auto result = import(kGood);
    (void)!write(done[1], &byte, 1);
    int status = 0;
    // The child is reaped before the assertions, so a failing one leaves no process behind.
    waitpid(holder, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    ASSERT_TRUE(std::holds_alternative<dos::Error>(result));
    EXPECT_EQ(std::get<dos::Error>(result), dos::error::lock_violation);
    EXPECT_EQ(tariff(), before);
}

// Fields are padded with blanks to their width; these are dropped so that a field compares with
// its bare value.
std::string text_of(std::span<const std::uint8_t> bytes) {
    std::string text = cp866::decode(bytes);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST_F(DemoTariff, TableBecomesTheTreeAndTheRatesTogether) {
    const auto before = tariff();
    const auto result = import(kGood);
    ASSERT_TRUE(std::holds_alternative<dos::Error>(result))
        << describe("table", std::get<InputFault>(result));
    ASSERT_EQ(std::get<dos::Error>(result), dos::error::none);
    const auto after = tariff();
    // Every one of the eight files must change, so a store that wrote the tree but not the rates,
    // or the reverse, is caught.
    for (const auto& [name, bytes] : after) EXPECT_NE(bytes, before.at(name)) << name;

    formats::NomenclatureFiles tree(files_);
    ASSERT_EQ(tree.open({"dat\\code.esd", "dat\\code.esm", "dat\\code.esi"}),
              formats::NomenclatureFiles::Opened::ok);
    ASSERT_EQ(tree.record_count(), 11u);
    // The root list holds the two sections; the chapter of section II lists its heading.
    formats::NomenclatureList root;
    ASSERT_EQ(tree.read_list(0, root), formats::ListResult::ok);
    EXPECT_EQ(root.records, (std::vector<std::uint32_t>{1, 7}));
    formats::NomenclatureList chapter;
    ASSERT_EQ(tree.child_list(8, 0, chapter), formats::ListResult::ok);
    EXPECT_EQ(chapter.records, (std::vector<std::uint32_t>{9}));
    const auto section = tree.read_record(1);
    ASSERT_TRUE(section);
    const auto lines = tree.description(*section);
    ASSERT_EQ(lines.size(), 1u);
    // The quotes are gone and the semicolon inside them has not split the field.
    EXPECT_EQ(cp866::decode(lines[0]), "ЖИВЫЕ ЖИВОТНЫЕ; ПРОДУКТЫ ЖИВОТНОГО ПРОИСХОЖДЕНИЯ");
    const auto item = tree.read_record(11);
    ASSERT_TRUE(item);
    EXPECT_EQ(formats::record_level(*item), formats::nomenclature::kItemLevel);
    EXPECT_EQ(text_of(formats::record_code(*item)), "090111000");

    formats::RateBase rates(files_);
    // Only the three rows with nine-digit codes carry rates; sections, chapters and headings add
    // no record here.
    EXPECT_EQ(rates.count(), 3);
    struct Expected {
        std::string_view code, unit, unit2, preferential, full, excise, vat;
    };
    // Values come back in one form whatever the table used: 10,5 is stored as 10.5, yes as да and
    // ні as нет.
    for (const Expected& e : {Expected{"010121000", "796", "166", "0", "5", "", "да"},
                              Expected{"010121900", "796", "", "5", "10", "", "да"},
                              Expected{"090111000", "166", "", "10.5", "20", "2.5", "нет"}}) {
        const auto n = rates.find_code(cp866::encode(e.code));
        ASSERT_NE(n, 0xFFFF) << e.code;
        // get_field takes its text from the record read last, so this comes before any call of
        // field.
        rates.read_record(n);
        auto field = [&](int number, std::size_t width) {
            std::vector<std::uint8_t> text(width);
            rates.get_field(number, text);
            return text_of(text);
        };
        EXPECT_EQ(field(2, 3), e.unit) << e.code;
        EXPECT_EQ(field(3, 3), e.unit2) << e.code;
        EXPECT_EQ(field(4, 7), e.preferential) << e.code;
        EXPECT_EQ(field(5, 7), e.full) << e.code;
        EXPECT_EQ(field(8, 7), e.excise) << e.code;
        EXPECT_EQ(field(25, 3), e.vat) << e.code;
    }
}

}  // namespace
}  // namespace gtd::imports
