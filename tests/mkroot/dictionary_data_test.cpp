// The reference dictionaries of a new root, read back as the editor, the record editor and
// the settings editor read them.
#include "mkroot/dictionary_data.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "customs/check_digit.hpp"
#include "fixtures/test_bytes.hpp"
#include "formats/copy_lists.hpp"
#include "formats/declaration_form.hpp"
#include "formats/dictionary_description.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"
#include "mkroot/demo_root.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::mkroot {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// The data the project ships, so the tests on the demo root check the real dictionaries and not
// samples.
const fs::path kData = fs::path(GTD_SOURCE_DIR) / "data";

// Every dictionary the editor looks up or offers to the record editor.
constexpr std::string_view kDictionaries[] = {
    "dat\\imp.dat",    "dat\\exp.dat",   "dat\\currenc.dat", "dat\\earth.dat",
    "dat\\duane.dat",  "dat\\dnpay.dat", "dat\\measure.dat", "dat\\typemade.dat",
    "dat\\oldtyp.dat", "dat\\bank.dat",  "dat\\sklad.dat",   "dat\\doc.dat",
    "dat\\nalins.dat", "dat\\cond.dat",  "dat\\dnreg.dat",   "dat\\trans.dat",
    "dat\\dnalg.dat",  "dat\\osreg.dat", "dat\\free.dat",    "dat\\ndsfree.dat",
    "dat\\rform.dat",  "dat\\brok.dat",  "dat\\spcod.dat",   "dat\\grahint.dat",
};

// A dictionary as read back from the root. Field numbers count from 1 in its methods, while
// header.fields is indexed from 0.
struct Dictionary {
    formats::DictionaryHeader header;
    std::vector<formats::DictionaryRecord> records;
    formats::DictionaryDescription description;
    bool has_description = false;

    // Returns UTF-8 with the padding of the field kept. A Cyrillic letter takes one byte in the
    // record but two here, so the size of the result is not the field's width.
    std::string text(const formats::DictionaryRecord& r, std::size_t field) const {
        auto t = formats::field_text(header, r.bytes, field);
        return cp866::decode(t);
    }
    std::string trimmed(const formats::DictionaryRecord& r, std::size_t field) const {
        auto t = text(r, field);
        // For a field of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the
        // result is empty.
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
    // The first record whose field holds `value` (trailing blanks aside).
    const formats::DictionaryRecord* find(std::size_t field, std::string_view value) const {
        // The pointer leads into `records` and holds only while the dictionary stays in place.
        // With duplicates the earlier record wins, and no match gives null.
        for (const auto& r : records)
            if (trimmed(r, field) == value) return &r;
        return nullptr;
    }
};

// One demo root for the whole suite: building it is the slow part.
class DemoDictionaries : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "gtd-dict-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        // No programs are asked for, as only the data files are read here.
        auto built = build_demo_root(scratch_ / "root", kData, {});
        ASSERT_TRUE(built.ok()) << built.error.text();
        // The tests share this object and read through it; it is created after the build and
        // deleted when the suite ends.
        files_ = new dos::Files(dos::DriveMap{scratch_ / "root", scratch_ / "a", scratch_ / "b"});
    }
    static void TearDownTestSuite() {
        delete files_;
        files_ = nullptr;
        fs::remove_all(scratch_);
    }

    // Gives nothing when the file cannot be read or its header does not parse. A missing
    // description is no failure and only leaves has_description false.
    static std::optional<Dictionary> load(std::string_view path) {
        auto stored = files_->read_file(path);
        if (!stored.ok()) return std::nullopt;
        const auto plain = formats::descrambled(stored.value);
        // The parser gets at most the header's maximum and, separately, the full size of the file.
        // The minimum is needed because a small dictionary can be shorter than that maximum, and
        // first() must not be asked for more than there is.
        auto header = formats::parse_dictionary_header(
            std::span(plain).first(std::min(plain.size(), formats::kDictionaryHeaderMax)),
            plain.size());
        if (!header) return std::nullopt;
        Dictionary d{*header, formats::live_records(*header, plain), {}, false};
        // The description lies beside the dictionary, as small.ddf does for small.dat, and is
        // stored plain, so it is parsed without descrambling.
        if (auto ddf = files_->read_file(formats::description_path(path)); ddf.ok()) {
            d.description = formats::parse_description(ddf.value);
            d.has_description = true;
        }
        return d;
    }

    static inline fs::path scratch_;
    static inline dos::Files* files_ = nullptr;
};

TEST_F(DemoDictionaries, EachParsesBackInKeyOrderWithATitleAndFitsTheRecordEditor) {
    for (auto path : kDictionaries) {
        SCOPED_TRACE(std::string(path));
        auto d = load(path);
        ASSERT_TRUE(d);
        // The record editor ends at once on a dictionary without records.
        ASSERT_GE(d->records.size(), 1u);
        EXPECT_EQ(d->records.size(), d->header.live_count);
        EXPECT_EQ(d->header.order_flag, formats::kOrderByKey);
        // Asks that no record is less than the one before it, so equal keys next to each other are
        // accepted.
        for (std::size_t i = 1; i < d->records.size(); ++i)
            EXPECT_FALSE(formats::key_less(d->header, d->records[i].bytes, d->records[i - 1].bytes))
                << "record " << i + 1 << " is out of key order";
        ASSERT_TRUE(d->has_description);
        EXPECT_FALSE(d->description.title.empty());
        // A record window is the widest title + the widest field + 4 wide, one row per field.
        std::size_t title = 0, width = 0;
        for (const auto& f : d->header.fields) {
            title = std::max(title, f.title.size());
            width = std::max<std::size_t>(width, f.width);
        }
        // The limits are 80 columns and 24 rows. With a widest title of 29 the widest field may
        // have 47 characters, as 29 + 47 + 4 = 80, and 22 fields fill the rows.
        EXPECT_LE(title + width + 4, 80u);
        EXPECT_LE(d->header.fields.size() + 2, 24u);
    }
}

// A copy the form makes from a dictionary record into the declaration.
struct Copy {
    // Pairs a copy entry with the dictionary it reads from, because the same copy list can serve
    // different dictionaries by class.
    std::string_view dictionary;
    editor::CopyEntry entry;
};
// Every copy of the form's dictionary fields, under both class rules of boxes 2 and 8.
std::vector<Copy> form_copies() {
    std::vector<Copy> all;
    for (int screen = 1; screen <= formats::kScreenCount; ++screen)
        for (const auto& f : formats::screen_fields(screen)) {
            if (f.lookup != formats::LookupKind::dictionary) continue;
            // Classes 1 and 6 stand for the two rules. A field whose copies do not depend on the
            // class is listed twice, which only repeats the check.
            for (std::uint8_t type_class : {1, 6}) {
                // A field without a lookup file of its own gets its dictionary from the copy list
                // and the class.
                const auto dictionary = f.lookup_file.empty()
                                            ? formats::partner_dictionary(f.copy_list, type_class)
                                            : f.lookup_file;
                for (const auto& e : editor::copy_entries(f.copy_list, type_class))
                    all.push_back({dictionary, e});
            }
        }
    return all;
}

TEST_F(DemoDictionaries, CopyListsTakeWholeFieldsThatFitTheirTargets) {
    std::map<std::string_view, Dictionary> loaded;
    const auto copies = form_copies();
    // With no copies the loop below would pass without having checked anything.
    ASSERT_FALSE(copies.empty());
    for (const auto& [dictionary, c] : copies) {
        SCOPED_TRACE(std::string(dictionary) + " field " + std::to_string(c.field) + " -> " +
                     (c.record == formats::RecordKind::header ? "header " : "goods item ") +
                     std::to_string(c.offset));
        // Many copies share a dictionary, so each is read and descrambled once and kept for the
        // rest of the loop.
        if (!loaded.count(dictionary)) {
            auto d = load(dictionary);
            ASSERT_TRUE(d);
            loaded.emplace(dictionary, std::move(*d));
        }
        const auto& d = loaded.at(dictionary);
        const auto& fields = d.header.fields;
        // Comes before the field is used as an index into the header's fields.
        ASSERT_LE(c.field, fields.size());
        // The characters copied are whole fields, never the start of the next one; a target
        // of several lines gets one field per line.
        std::size_t covered = 0, last = c.field - 1;
        // Adds up whole fields until the count is reached. With widths 3 and 20 a count of 23 ends
        // exactly at the second field, while a count of 10 would give 23 covered and fail below.
        for (; last < fields.size() && covered < c.count; ++last) {
            covered += fields[last].width;
            if (c.lines > 1) {
                // A target 90 characters wide in 3 lines, for example, needs fields of 30, or the
                // text of one field would run into the next line.
                EXPECT_EQ(fields[last].width, c.width / c.lines);
            }
        }
        EXPECT_EQ(covered, c.count);
        // What the shipped records put there fits the target.
        const auto from = fields[c.field - 1].offset;
        for (const auto& r : d.records) {
            std::string_view span(reinterpret_cast<const char*>(r.bytes.data()) + from, c.count);
            // The count may exceed the target's width as long as the surplus is blanks. A span of
            // blanks only gives npos + 1 = 0 and always fits.
            const auto used = span.find_last_not_of(' ') + 1;
            EXPECT_LE(used, c.width) << cp866::decode(span);
        }
    }
}

TEST_F(DemoDictionaries, HoldTheCodesThePaymentRulesAndTheFormExpect) {
    auto currencies = load("dat\\currenc.dat");
    auto units = load("dat\\measure.dat");
    auto countries = load("dat\\earth.dat");
    ASSERT_TRUE(currencies && units && countries);

    // Field 2 holds the numeric code and field 3 the letter code.
    const auto* dollar = currencies->find(2, "001");
    ASSERT_TRUE(dollar);
    EXPECT_EQ(currencies->trimmed(*dollar, 3), "USD");
    const auto* ecu = currencies->find(2, "002");
    ASSERT_TRUE(ecu);
    EXPECT_EQ(currencies->trimmed(*ecu, 3), "XEU");
    const auto* kilogram = units->find(1, "166");
    ASSERT_TRUE(kilogram);
    EXPECT_EQ(units->trimmed(*kilogram, 3), "кг");

    struct Country {
        std::string_view name, code;
    } expected[] = {{"СССР", "810"},          {"Чехословакия", "200"}, {"Югославия", "891"},
                    {"Украина", "804"},       {"Россия", "643"},       {"США", "840"},
                    {"Великобритания", "826"}};
    for (const auto& c : expected) {
        const auto* r = countries->find(1, c.name);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(countries->trimmed(*r, 3), c.code) << c.name;
    }
    // The automatic lookup takes the first record of a code: each code names one country.
    std::map<std::string, std::string> by_code;
    // emplace reports false when the code is already there, even under the same country name, so a
    // repeated record fails as well.
    for (const auto& r : countries->records)
        EXPECT_TRUE(by_code.emplace(countries->text(r, 3), countries->text(r, 1)).second)
            << countries->text(r, 3);
}

TEST_F(DemoDictionaries, AgreeWithTheExchangeRatesAndTheDeclarationTypes) {
    // Every rate of dat\chas.dat (6 bytes, then 3-digit code and 8-character rate) has its
    // currency; the US dollar and the ECU come first.
    auto read = files_->read_file("dat\\chas.dat");
    auto currencies = load("dat\\currenc.dat");
    ASSERT_TRUE(read.ok() && currencies);
    const std::vector<std::uint8_t>* rates = &read.value;
    ASSERT_GE(rates->size(), 6u + 2 * 11);
    // Steps over whole records at 6, 17, 28 and so on. A remainder shorter than 11 bytes would end
    // the loop without being read.
    for (std::size_t at = 6; at + 11 <= rates->size(); at += 11) {
        const std::string code(rates->begin() + static_cast<std::ptrdiff_t>(at),
                               rates->begin() + static_cast<std::ptrdiff_t>(at + 3));
        EXPECT_TRUE(currencies->find(2, code)) << code;
        if (at == 6) {
            EXPECT_EQ(code, "001");
        } else if (at == 17) {
            EXPECT_EQ(code, "002");
        }
    }
    // The customs procedures fee offers something for every declaration type: the editor
    // filters the fee kinds by the type's box 1.
    auto types = load("dat\\oldtyp.dat");
    auto fees = load("dat\\dnalg.dat");
    ASSERT_TRUE(types && fees);
    // Checked in both directions: a type without a fee would leave the editor's filter with
    // nothing to offer, and a fee without a type could not be reached through it. Both sides
    // compare field 1 without its trailing blanks.
    for (const auto& t : types->records)
        EXPECT_TRUE(fees->find(1, types->trimmed(t, 1))) << types->text(t, 1);
    for (const auto& f : fees->records)
        EXPECT_TRUE(types->find(1, fees->trimmed(f, 1))) << fees->text(f, 1);
}

TEST_F(DemoDictionaries, HoldWhatOtherProgramsReadByPosition) {
    // Box 2 and box 9 codes are checked when the field is left.
    auto firms = load("dat\\imp.dat");
    ASSERT_TRUE(firms);
    for (const auto& r : firms->records)
        for (std::size_t field : {5u, 9u}) {
            auto code = formats::field_text(firms->header, r.bytes, field);
            EXPECT_EQ(common::check_enterprise_code(code), kDone) << firms->text(r, field);
        }
    // Payment orders split the bank text at its first "Ф": the bank before " МФО", then the
    // 6-digit code after "МФО ".
    auto accounts = load("dat\\nalins.dat");
    ASSERT_TRUE(accounts);
    // A code page 866 character is a single byte, so front() is the whole letter and the search
    // can run over the raw record.
    const auto fe = cp866::encode("Ф").front();
    for (const auto& r : accounts->records) {
        auto bank = formats::field_text(accounts->header, r.bytes, 3);
        auto q = static_cast<std::size_t>(std::find(bank.begin(), bank.end(), fe) - bank.begin());
        // Without the letter q equals the size of the field and the second check stops the test.
        // Together the two keep both subspans inside the field: the first starts at q - 2 and the
        // last ends at q + 9.
        ASSERT_GT(q, 2u);
        ASSERT_LE(q + 9, bank.size());
        // Counting from the letter at q, the blank is at q - 2 and the other blank at q + 2, so
        // the digits take q + 3 to q + 8.
        EXPECT_EQ(cp866::decode(bank.subspan(q - 2, 5)), " МФО ") << accounts->text(r, 3);
        auto digits = bank.subspan(q + 3, 6);
        EXPECT_TRUE(std::all_of(digits.begin(), digits.end(),
                                [](std::uint8_t b) { return b >= '0' && b <= '9'; }));
    }
    // Graphic print corrections: sheet 1 or 2, item number, then sign and 3 characters twice.
    auto hints = load("dat\\grahint.dat");
    ASSERT_TRUE(hints);
    for (const auto& r : hints->records) {
        // The fields are joined with their padding, because a trailing blank counts as a
        // character: 1 + 2 + 4 + 4 = 11, as in "105-12 +034".
        const std::string text =
            hints->text(r, 1) + hints->text(r, 2) + hints->text(r, 3) + hints->text(r, 4);
        ASSERT_EQ(text.size(), 11u);
        EXPECT_THAT(
            text, testing::MatchesRegex("[12][0-9][0-9][-+][0-9][0-9][0-9 ][-+][0-9][0-9][0-9 ]"));
    }
}

TEST_F(DemoDictionaries, EveryLinkNamesAFieldOfADictionaryInTheRoot) {
    // The description files of the dictionaries and of the settings files alike.
    std::vector<std::string> descriptions;
    for (auto folder : {"dat", "cnf"})
        for (const auto& entry : fs::directory_iterator(scratch_ / "root" / folder))
            if (entry.path().extension() == ".ddf")
                descriptions.push_back(std::string(folder) + "\\" +
                                       entry.path().filename().string());
    // At least as many descriptions as listed dictionaries, so a listing that came back nearly
    // empty cannot pass.
    ASSERT_GE(descriptions.size(), std::size(kDictionaries));
    std::size_t links = 0;
    for (const auto& path : descriptions) {
        SCOPED_TRACE(path);
        auto ddf = files_->read_file(path);
        ASSERT_TRUE(ddf.ok());
        const auto description = formats::parse_description(ddf.value);
        for (std::size_t i = 0; i < description.links.size(); ++i) {
            const auto& link = description.links[i];
            if (link.kind == formats::LinkKind::plain) continue;
            ++links;
            // A link holds an index into the description's list of dictionaries, which lookup_path
            // turns into a path. The field it copies from counts from 1 and must exist there.
            auto lookup = load(description.lookup_path(link));
            ASSERT_TRUE(lookup) << description.lookup_path(link);
            EXPECT_GE(link.source_field, 1u);
            EXPECT_LE(link.source_field, lookup->header.fields.size());
        }
    }
    EXPECT_GT(links, 0u);
}

// --- the compiler on sources of its own

constexpr std::string_view kSmallSource =
    "# a comment\n"
    "file: dat\\small.dat\n"
    "title: \" МАЛЫЙ \"\n"
    "field: Код | 2\n"
    "field: Наименование | 20\n"
    "choice: 1 | dat\\other.dat | 1\n"
    "dependent: 2 | dat\\other.dat | 2\n"
    "20 | Второй: с двоеточием\n"
    "10 | Первый\n";

// The source gives record 20 before record 10, so the order of the result comes from the compiler.
// One record has a colon in its text, which must not make it a keyword line.
TEST(CompileDictionary, GivesTheRecordsInKeyOrderAndTheDescription) {
    auto compiled = compile_dictionary(kSmallSource);
    ASSERT_TRUE(compiled.ok()) << compiled.error.text();
    EXPECT_EQ(compiled.value.path, "dat\\small.dat");
    EXPECT_EQ(compiled.value.field_count, 2u);
    auto header =
        formats::parse_dictionary_header(compiled.value.plain, compiled.value.plain.size());
    ASSERT_TRUE(header);
    auto records = formats::live_records(*header, compiled.value.plain);
    ASSERT_EQ(records.size(), 2u);
    // A record is the byte 01, then the fields at full width: 2 characters and 20. The six letters
    // of the first name need 14 blanks, while the second name fills its 20 exactly. The literal is
    // split after \x01 because the digits that follow would otherwise be read as part of the
    // escape.
    EXPECT_EQ(cp866::decode(records[0].bytes),
              "\x01"
              "10Первый" +
                  std::string(14, ' '));
    EXPECT_EQ(cp866::decode(records[1].bytes),
              "\x01"
              "20Второй: с двоеточием");
    EXPECT_EQ(header->order_flag, formats::kOrderByKey);

    auto description = formats::parse_description(compiled.value.description);
    EXPECT_EQ(cp866::decode(description.title), " МАЛЫЙ ");
    ASSERT_EQ(description.lookup_paths, std::vector<std::string>{"dat\\other.dat"});
    // The link gives the kind, the index of the dictionary in lookup_paths and the field to copy.
    // Both links name the same dictionary, which is listed once, so both have index 0.
    EXPECT_EQ(description.link(1), (formats::FieldLink{formats::LinkKind::choice, 0, 1}));
    EXPECT_EQ(description.link(2), (formats::FieldLink{formats::LinkKind::dependent, 0, 2}));
}

TEST(CompileDictionary, RefusesMalformedSourcesNamingTheLine) {
    const std::string head = "file: dat\\x.dat\ntitle: \" X \"\nfield: Код | 2\n";
    struct Case {
        std::string source, message;
    } cases[] = {
        {head + "123\n", "line 4: the text of field 1 is wider than its 2 characters"},
        {head + "12 | 34\n", "line 4: 2 texts for 1 fields"},
        {"file: dat\\x.dat\ntitle: \" X \"\n12\n", "line 3: a record before the fields"},
        {"file: dat\\x.dat\nfield: Код | 0\n", "line 2: a width of 1 to 2047"},
        {"file: dat\\x.dat\nfield: Код\n", "line 2: expected: field: title | width"},
        {"file: dat\\x.dat\nfield: " + std::string(30, 'T') + " | 2\n",
         "line 2: a field title of 1 to 29 characters"},
        {head + "12\nfield: Имя | 3\n", "line 5: the fields must come before the records"},
        {head + "\xE2\x82\xAC\n", "line 4: a character code page 866 lacks"},
        {"title: \" X \"\nfield: Код | 2\n12\n", "the file line is missing"},
        {"file: ..\\x.dat\n", "line 1: a DOS path"},
        {head + "dependent: 1 | dat\\y.dat | 1\n12\n", "no choice entry names"},
        {head + "choice: 2 | dat\\y.dat | 1\n12\n", "line 4: no such entry"},
    };
    for (const auto& c : cases) {
        auto built = compile_dictionary(c.source);
        EXPECT_FALSE(built.ok()) << c.source;
        // Some refusals concern the source as a whole, such as a missing file line, and their
        // expected text names no line.
        EXPECT_THAT(built.error.text(), testing::HasSubstr(c.message)) << c.source;
    }
}

// A data folder of a few sources and a root with dat\ to write into.
class DictionarySources : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gtd-dictsrc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The sources go into the dict folder below data. The root needs only its dat folder, as
        // the paths in these sources all begin with it.
        fs::create_directories(dir_ / "data" / "dict");
        fs::create_directories(dir_ / "root" / "dat");
        files_ = std::make_unique<dos::Files>(dos::DriveMap{dir_ / "root", dir_ / "a", dir_ / "b"});
    }
    void TearDown() override { fs::remove_all(dir_); }

    void source(const std::string& name, const std::string& text) {
        // Replaces a source of the same name. The temporary stream closes at the end of the
        // statement, so the text is on disk before a build reads it.
        std::ofstream(dir_ / "data" / "dict" / name) << text;
    }
    Built<> build() { return write_dictionaries(*files_, dir_ / "data"); }

    fs::path dir_;
    std::unique_ptr<dos::Files> files_;
};

TEST_F(DictionarySources, WritesTheDictionaryScrambledAndTheDescriptionPlain) {
    // The small source links to fields 1 and 2 of dat\other.dat, so the build needs this second
    // dictionary with at least two fields.
    source("other.txt",
           "file: dat\\other.dat\ntitle: \" O \"\nfield: Код | 2\nfield: Имя | 4\n"
           "01 | Один\n");
    source("small.txt", std::string(kSmallSource));
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();
    auto stored = files_->read_file("dat\\small.dat");
    auto compiled = compile_dictionary(kSmallSource);
    ASSERT_TRUE(stored.ok() && compiled.ok());
    // The file on disk is the scrambled form of what the compiler returns, while the description
    // below is written byte for byte.
    EXPECT_EQ(stored.value, formats::scrambled(compiled.value.plain));
    const auto description = files_->read_file("dat\\small.ddf");
    ASSERT_TRUE(description.ok());
    EXPECT_EQ(description.value, compiled.value.description);
}

TEST_F(DictionarySources, RefusesLinksAndDescriptionsWithoutTheirDictionary) {
    struct Case {
        std::string other, message;
    } cases[] = {
        // the lookup dictionary lacks the field the link copies
        {"file: dat\\other.dat\ntitle: \" O \"\nfield: Код | 2\n01\n",
         "field 2 copies field 2 of dat\\other.dat, which has 1"},
        // a description of a dictionary nobody builds
        {"file: dat\\other.dat\ntitle: \" O \"\n", "dat\\other.dat is not in the root"},
    };
    for (const auto& c : cases) {
        // Both sources are written again under the same names, so a round leaves nothing of the
        // one before in the data folder.
        source("other.txt", c.other);
        source("small.txt", std::string(kSmallSource));
        auto built = build();
        EXPECT_FALSE(built.ok());
        EXPECT_THAT(built.error.text(), testing::HasSubstr(c.message));
    }
    // small.txt is still there from the loop, so two sources now name dat\small.dat as their
    // result.
    source("other.txt", std::string(kSmallSource));
    auto built = build();
    EXPECT_FALSE(built.ok());
    EXPECT_THAT(built.error.text(), testing::HasSubstr("dat\\small.dat is built twice"));
}

}  // namespace
}  // namespace gtd::mkroot
