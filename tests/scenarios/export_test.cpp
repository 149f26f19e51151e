// gtd export through the binary: declarations made for the test, written as JSON and CSV and
// read back by Python's json and csv modules and the JSON Schema validator; every refused
// input says where it lies and leaves the output file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures/made_declaration.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using formats::kGoodsItem;
using formats::kHeader;

// Taken from the source tree through a compile-time path, so the tests check the export against
// the repository's own schema whatever folder they run in.
const fs::path kSchema = fs::path(GTD_SOURCE_DIR) / "data/schema/declarations.schema.json";

// Reads the file byte for byte. A file that cannot be opened gives an empty string, so a deleted
// output also fails a comparison with "old".
std::string text_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Declaration 41 in doc with two goods items, 42 in arc with one.
void make_declarations(const fs::path& root) {
    // The values are picked so that a plain copy of the stored text would fail the Python checks:
    // "  01234.50" has to come out as 1234.5 in JSON and 1234.50 in CSV, 15/01/26 as 2026-01-15,
    // and 01/02/96 as 1996-02-01, which puts the two-digit years in different centuries. Box 12
    // stays unset and is expected as null.
    MadeDeclaration(2)
        .header(kHeader.box1_part1, "ИМ")
        .header(kHeader.box1_part2, "0")
        .header(kHeader.box1_part3, "40")
        .header(kHeader.box2_code, "00123456")
        .header(kHeader.box2_name.line(1), "ТОВ \"Ромашка\", Київ")
        .header(kHeader.box2_name.line(2), "вул. Сонячна, 7")
        .header(kHeader.box22_contract_value, "  01234.50")
        .header(kHeader.box54_date, "15/01/26")
        .header(kHeader.box14_date, "01/02/96")
        .item(1, kGoodsItem.box33_code, "84.71.30.000")
        .item(1, kGoodsItem.box31_description.line(1), "Ноутбуки")
        .item(1, kGoodsItem.box38_net_weight, "12.500")
        .item(1, formats::box47_line(1).rate, "10 %")
        .item(2, kGoodsItem.box33_code, "94.03.10.510")
        .item(2, kGoodsItem.box31_packages, "3")
        .store(root, 41);
    // Sets no date, so its CSV row shows what an unset box becomes: an empty cell.
    MadeDeclaration(1).header(kHeader.box8_name.line(1), "Archive GmbH").store(root, 42, "arc");
}

// Python reads the export back: prints "ok" or fails with the reason.
constexpr const char* kReadJson = R"(
import json, sys, jsonschema
data = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.validate(data, json.load(open(sys.argv[2])), cls=jsonschema.Draft202012Validator)
assert [(d["folder"], d["file_number"]) for d in data] == [("doc", 41), ("arc", 42)], data
h, items = data[0]["declaration"], data[0]["goods_items"]
assert h["box2_name"] == 'ТОВ "Ромашка", Київ\nвул. Сонячна, 7', h["box2_name"]
assert h["box2_code"] == "00123456" and h["box22_contract_value"] == 1234.5
assert h["box54_date"] == "2026-01-15" and h["box14_date"] == "1996-02-01"
assert h["box5_items"] == 2 and h["box12_customs_value"] is None
assert items[0]["box33_code"] == "84.71.30.000" and items[0]["box38_net_weight"] == 12.5
assert items[0]["box47_duty_rate"] == 10 and items[0]["box47_duty_rate_unit"] == "%"
assert items[1]["box32_item_number"] == 2 and items[1]["box31_packages"] == 3
assert data[1]["declaration"]["box8_name"] == "Archive GmbH"
print("ok")
)";

// The CSV has one row per goods item with the header boxes repeated, so 41 gives two rows and 42
// one. Opening with newline="" leaves line breaks to the csv module, which the two-line sender
// name inside its quotes depends on. Values arrive as text here, hence "1234.50" where the JSON
// check compares a number.
constexpr const char* kReadCsv = R"(
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="", encoding="utf-8")))
assert [(r["folder"], r["file_number"], r["box32_item_number"]) for r in rows] == \
    [("doc", "41", "1"), ("doc", "41", "2"), ("arc", "42", "1")], rows
assert rows[0]["box2_name"] == 'ТОВ "Ромашка", Київ\nвул. Сонячна, 7'
assert rows[1]["box2_name"] == rows[0]["box2_name"] and rows[1]["box33_code"] == "94.03.10.510"
assert rows[0]["box22_contract_value"] == "1234.50" and rows[0]["box54_date"] == "2026-01-15"
assert rows[2]["box54_date"] == "" and rows[0]["box47_duty_rate"] == "10"
print("ok")
)";

using ExportScenario = Scenario;

TEST_F(ExportScenario, JsonAndCsvReadBackByPythonAndTheSchema) {
    make_declarations(root());
    const fs::path json = scratch_.path() / "out.json";
    auto made = run_gtd({"export", "--root", root().string(), "--format", "json", "--output",
                         json.string(), "41", "42"});
    ASSERT_EQ(made.status, 0) << made.err;
    // With -c the arguments after the script start at sys.argv[1], so the order here must match
    // the script: export first, schema second. A failed assert prints no "ok" and leaves its
    // traceback in read.err, which the expectation shows.
    auto read = run_process({"python3", "-c", kReadJson, json.string(), kSchema.string()});
    EXPECT_EQ(read.out, "ok\n") << read.err;

    // to standard output; an arc number is found there
    auto csv = run_gtd({"export", "--root", root().string(), "--format", "csv", "41", "42"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const fs::path csv_file = scratch_.path() / "out.csv";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Python opens it. Binary mode keeps the line ends as gtd wrote them.
    std::ofstream(csv_file, std::ios::binary) << csv.out;
    read = run_process({"python3", "-c", kReadCsv, csv_file.string()});
    EXPECT_EQ(read.out, "ok\n") << read.err;
}

// Uses the installation's own declarations as well as the made ones, so the schema is tried on
// records that were not written with this test in mind.
TEST_F(ExportScenario, EveryDeclarationOfTheDemoAndTheSchemaAgree) {
    make_declarations(root());
    const fs::path json = scratch_.path() / "all.json";
    // With no numbers given, the export covers both doc and arc.
    auto made = run_gtd(
        {"export", "--root", root().string(), "--format", "json", "--output", json.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    auto read = run_process({"python3", "-c",
                             "import json,sys,jsonschema\n"
                             "d=json.load(open(sys.argv[1]))\n"
                             "jsonschema.validate(d,json.load(open(sys.argv[2])),"
                             "cls=jsonschema.Draft202012Validator)\n"
                             "print(len(d), d[0]['declaration']['box2_code'])",
                             json.string(), kSchema.string()});
    // the three demo declarations, 41, and 42 from arc
    EXPECT_EQ(read.out, "5 40123456\n") << read.err;
}

TEST_F(ExportScenario, RefusedInputNamesItsPlaceAndLeavesTheOutput) {
    make_declarations(root());
    // A decimal comma: the text fits the box but does not read as a number.
    MadeDeclaration(1).item(1, kGoodsItem.box38_net_weight, "12,5").store(root(), 44);
    // Has the right dd/mm/yy form but names a day that February lacks, so a check of the pattern
    // alone would let it through.
    MadeDeclaration(1).header(kHeader.box20_date, "31/02/26").store(root(), 45);
    MadeDeclaration(1).store(root(), 46);
    // Cuts the stored file inside its single goods item. The 2316 bytes in the expected message
    // are the 2216 of the header plus these 100.
    fs::resize_file(root() / "doc" / "00046.imd", formats::kHeaderSize + 100);
    MadeDeclaration(1).store(root(), 47);
    {
        // Opening for both in and out keeps the contents, where out alone would empty the file.
        // One byte changed inside the header leaves the length valid, so the CRC is what has to
        // catch it. The block closes the stream before gtd reads the file.
        std::fstream damaged(root() / "doc" / "00047.imd", std::ios::in | std::ios::out);
        damaged.seekp(100);
        damaged.put('!');
    }
    const fs::path output = scratch_.path() / "kept.json";
    // Status 1 goes with declarations or an installation that cannot be used, 2 with a malformed
    // command line. In {"41", "45"} and {"41", "777"} a good declaration comes before the bad one,
    // which shows that a partial export does not reach the output either.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"44"},
         1,
         "doc/00044.imd: goods item 1, box 38 (box38_net_weight): '12,5' is not a number"},
        {{"41", "45"},
         1,
         "doc/00045.imd: box 20 (box20_date): '31/02/26' is not a date (dd/mm/yy)"},
        {{"46"},
         1,
         "doc/00046.imd: damaged: 2316 bytes are no header and 1 to 99 whole goods items"},
        {{"47"}, 1, "doc/00047.imd: damaged: the header's CRC-32 does not match"},
        {{"41", "777"}, 1, "no declaration 00777 in doc or arc"},
        {{"4x"}, 2, "a declaration number is 1 to 5 digits, not '4x'"},
        {{"--format", "xml", "41"}, 2, "--format takes csv or json, not 'xml'"},
        {{"--root", scratch_.path().string(), "41"}, 1, "is no installation"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, so one that damages the output does not make the following
        // ones fail too.
        std::ofstream(output, std::ios::binary) << "old";
        std::vector<std::string> args = {"export", "--root",   root().string(), "--format",
                                         "json",   "--output", output.string()};
        // The case's arguments come last. Those with their own --format or --root therefore repeat
        // an option already given, and the expected message requires the later value to win.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = run_gtd(args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(text_of(output), "old") << c.message;
        // Counts what lies in the scratch folder: kept.json and one other entry make two. A third
        // would be a temporary file that the refused export did not remove.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch_.path())) ++files;
        EXPECT_EQ(files, 2u) << "a staged file was left beside the output: " << c.message;
    }
}

}  // namespace
}  // namespace gtd::test
