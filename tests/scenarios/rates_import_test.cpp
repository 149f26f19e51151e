// gtd rates-import through the binary on a demo root: the bank's JSON and XML forms stored into
// dat\chas.dat, a new declaration then opening with the imported US dollar and ECU rates, and
// every bad file refused at its place with dat\chas.dat as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_header.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

// The empty braces make the end-of-stream iterator. A file that cannot be opened reads as an empty
// string.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A day of the bank's JSON form: the dollar, the euro, a currency of the demo dictionary, one
// it lacks; `rate_of_euro` and `date_of_euro` spoil it where a case needs.
std::string bank_json(const std::string& rate_of_euro = "43.1047",
                      const std::string& date_of_euro = "03.01.2027") {
    return "[\n"
           "{ \n\"r030\":840,\"txt\":\"Долар США\",\"rate\":41.2537,\"cc\":\"USD\","
           "\"exchangedate\":\"03.01.2027\"\n },\n"
           "{ \n\"r030\":978,\"txt\":\"Євро\",\"rate\":" +
           rate_of_euro + ",\"cc\":\"EUR\",\"exchangedate\":\"" + date_of_euro +
           "\"\n },\n"
           "{ \n\"r030\":985,\"txt\":\"Злотий\",\"rate\":10.0211,\"cc\":\"PLN\","
           "\"exchangedate\":\"03.01.2027\"\n },\n"
           "{ \n\"r030\":959,\"txt\":\"Золото\",\"rate\":110345.6,\"cc\":\"XAU\","
           "\"exchangedate\":\"03.01.2027\"\n }\n"
           "]\n";
}

// The helpers work on the scenario's own root and scratch folder, so an import and the later check
// of rates() see the same dat\chas.dat.
struct RatesImport : Scenario {
    fs::path write(const std::string& name, const std::string& text) {
        const auto path = scratch_.path() / name;
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before gtd opens the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Returns the result unchecked, since accepted and refused imports both go through here; the
    // caller tests the status. `more` follows the file name on the command line.
    ProcessResult import(const fs::path& file, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"rates-import", "--root", root().string(), file.string()};
        args.insert(args.end(), more.begin(), more.end());
        return run_gtd(args);
    }
    // Reads the file anew at each call, so a copy taken earlier can be compared with what an
    // import left.
    std::string rates() { return read_text(root() / "dat" / "chas.dat"); }
};

TEST_F(RatesImport, TheBanksJsonIsStoredAndANewDeclarationTakesIt) {
    const auto done = import(write("rates.json", bank_json()), {"--date", "03.01.2027"});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("not in dat\\currenc.dat, not stored: XAU"), std::string::npos)
        << done.out;
    // the day, the dollar (001) and the ECU's place (002) with the euro, the zloty (005) in
    // its record, the rest of the demo's records untouched
    EXPECT_EQ(rates(),
              "030127"
              "00141.2537 "
              "00243.1047 "
              "0031.2000  "
              "0040.00036 "
              "00510.0211 ");

    // Read before the run that makes the declaration, which may move the counter on; the saved
    // declaration is looked up under this number below.
    std::ifstream counter(root() / "cnf" / "number.cnf");
    std::string number(5, ' ');
    counter.read(number.data(), 5);
    // The answer "д" after Esc keeps the new declaration, which the rest of the test reads back
    // from disk.
    const auto played = play("Enter screen Esc \"д\"", {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    dos::Files files(dos::DriveMap{root(), root() / "host" / "a", root() / "host" / "b"});
    // stoi reads decimal whatever zeros lead, so "00012" gives 12. It throws if the five
    // characters hold no number, which fails the test.
    auto read = formats::read_declaration(files, static_cast<std::uint16_t>(std::stoi(number)));
    ASSERT_TRUE(read.ok()) << played.final_screen().text();
    const formats::Declaration* saved = &read.value;
    // Cuts the field at its full width with the padding kept, which is why the expected rates end
    // in a space: "41.2537 " fills 8 characters.
    const auto field = [&](formats::HeaderField f) {
        return std::string(saved->header.begin() + f.offset,
                           saved->header.begin() + f.offset + f.width);
    };
    EXPECT_EQ(field(formats::kHeader.box23_dollar_rate), "41.2537 ");
    // The ECU field takes the euro's rate, which the import stored under code 002.
    EXPECT_EQ(field(formats::kHeader.ecu_rate), "43.1047 ");
}

TEST_F(RatesImport, TheXmlFormIsStoredAlike) {
    const auto done = import(write("rates.xml",
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<exchange>\n"
                                   " <currency><r030>840</r030><txt>Долар США</txt>"
                                   "<rate>41.5</rate><cc>USD</cc>"
                                   "<exchangedate>04.01.2027</exchangedate></currency>\n"
                                   "</exchange>\n"));
    ASSERT_EQ(done.status, 0) << done.err;
    // Six digits of the day, then the first record of 11 characters: code 001 and the rate padded
    // with spaces to 8, so 41.5 is followed by four spaces. No --date is given here, and the
    // file's own day is stored.
    EXPECT_EQ(rates().substr(0, 6 + 11), "04012700141.5    ");
}

TEST_F(RatesImport, EachBadFileIsRefusedAtItsPlaceAndChangesNothing) {
    // Taken once before the loop and compared after each case, so a refused import that still
    // wrote something fails under its own name.
    const std::string before = rates();
    const struct {
        std::string name, text;
        std::vector<std::string> more;
        std::string says;
    } cases[] = {
        {"date.json",
         bank_json(),
         {"--date", "04.01.2027"},
         ":3:71: the rates are of 03.01.2027, not of 04.01.2027 (--date)"},
        {"mixed.json",
         bank_json("43.1", "02.01.2027"),
         {},
         ":6:63: a rate of 02.01.2027 in a file of the rates of 03.01.2027"},
        {"number.json",
         bank_json("\"43,10\""),
         {},
         ":6:32: \"43,10\" is no positive rate of at most 8 characters"},
        {"truncated.json", bank_json().substr(0, 150), {}, ":6:44: not JSON"},
        {"column.json",
         "[{\"r030\":840,\"txt\":\"x\",\"rates\":41.2,\"cc\":\"USD\","
         "\"exchangedate\":\"03.01.2027\"}]",
         {},
         ":1:2: the rate has no \"rate\""},
        {"unknown.xml",
         "<exchange><currency><r030>036</r030><txt>x</txt><rate>27.1</rate>"
         "<cc>AUD</cc><exchangedate>03.01.2027</exchangedate></currency></exchange>",
         {},
         ":1:11: no currency of the file is in dat\\currenc.dat"},
    };
    for (const auto& c : cases) {
        const auto path = write(c.name, c.text);
        const auto refused = import(path, c.more);
        EXPECT_EQ(refused.status, 1) << c.name;
        EXPECT_NE(refused.err.find(path.string() + c.says), std::string::npos)
            << c.name << ": " << refused.err;
        EXPECT_EQ(rates(), before) << c.name;
    }
    // The file itself is good here and only the option is malformed, which gives status 2 where a
    // refused file gives 1.
    const auto bad_date = import(write("any.json", bank_json()), {"--date", "2027-01-03"});
    EXPECT_EQ(bad_date.status, 2) << bad_date.err;
    EXPECT_EQ(rates(), before);
}

}  // namespace
}  // namespace gtd::test
