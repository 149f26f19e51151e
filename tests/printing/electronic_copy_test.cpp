// Writing the electronic copy: the image the converter gets (header, table sizes, both tables
// read by real dBASE readers), the diskette questions, a converter that fails, a full diskette,
// and the work files wiped whatever happened.
#include "printing/electronic_copy.hpp"

#include <regex>

#include "formats/type_description.hpp"
#include "mkroot/type_description_data.hpp"
#include "printing/copy_fixture.hpp"
#include "support/dbase_readers.hpp"

namespace gtd::test::copy {
namespace {

namespace fs = std::filesystem;

// Runs the copy against the scripted host and keeps what the converter was given, so that a test
// can examine the image after the work files are gone.
class ElectronicCopy : public CopyTest {
  protected:
    ElectronicCopy() {
        // The converter stand-in: the copy file is the image as it is.
        host.on_execute = [this](std::string_view path) -> std::uint16_t {
            EXPECT_EQ(path, "dat\\task.exe");
            // The image is taken here because dat\ccmf.inp no longer exists once the run is over.
            image = host.temp_root().read("dat\\ccmf.inp");
            host.temp_root().write("dat\\ccmf.out", image);
            // Read when the converter is called, so a test may set the exit code any time before
            // the run.
            return converter_exit;
        };
    }
    // The numbers passed on are positions, 1 for the first declaration, and have nothing to do
    // with the number inside the header: sample_declaration(17, 3) is fetched as 1 and still
    // appears as 00017 in the copy. The lookup reads the member, which must therefore be filled
    // first.
    bool run(std::vector<formats::Declaration> ds) {
        declarations = std::move(ds);
        std::vector<std::uint16_t> numbers;
        for (std::uint16_t n = 1; n <= declarations.size(); ++n) numbers.push_back(n);
        return output::write_electronic_copy(host, numbers, [this](std::uint16_t n) {
            return std::optional<formats::Declaration>(declarations[n - 1u]);
        });
    }
    bool work_files_wiped() {
        for (auto f : {"dat\\ccmf.inp", "dat\\ccmf.out", "dat\\task.exe"})
            if (host.temp_root().exists(f)) return false;
        return true;
    }
    // Names that begin with a dot are skipped because the write-protect marker lies in the same
    // folder. Directory order is unspecified, so comparing the result with a list is sound for one
    // file at most.
    std::vector<fs::path> on_a() {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(host.temp_root().at("host/a")))
            if (e.path().filename().string()[0] != '.') files.push_back(e.path().filename());
        return files;
    }
    // Reads one of the image header's ten-character decimal numbers; stoul skips leading blanks
    // and throws when there is no digit. Three of them, at 32, 42 and 52, end the header at byte
    // 62.
    std::size_t number_at(std::size_t at) {
        return std::stoul(std::string(image.begin() + static_cast<long>(at),
                                      image.begin() + static_cast<long>(at + 10)));
    }

    std::vector<formats::Declaration> declarations;
    Bytes image;
    std::uint16_t converter_exit = 0;
};

TEST_F(ElectronicCopy, TwoDeclarationsMakeTheImageAndTheCopyFile) {
    host.queue_keys({key::Enter});  // drive A
    ASSERT_TRUE(run({sample_declaration(17, 3), sample_declaration(18, 5)}));
    ASSERT_FALSE(image.empty());
    // The explicit length keeps the zero bytes inside the literal: 7 + 15 + 10 = 32. The middle
    // part is cut from the declarant 12500-001-0000042: characters 1-5 give 12500, then 7-9 and
    // 13-17 join to 00100042.
    EXPECT_EQ(std::string(image.begin(), image.begin() + 32), std::string("CB 3.1\0"
                                                                          "12500 00100042\0"
                                                                          "     2\0\0\0\0",
                                                                          32));
    // Records, then the table header, then one end byte. The declaration header is 32 * 96 + 1 =
    // 3073, so two records make 6378 bytes; the 3 + 5 goods items make 8 * 957 + 2177 + 1 = 9834.
    const std::size_t declaration_table = 2 * 1652 + 3073 + 1, goods_table = 8 * 957 + 2177 + 1;
    EXPECT_EQ(number_at(32), declaration_table);
    EXPECT_EQ(number_at(42), goods_table);
    // The goods table starts 8000 bytes after the declaration table's start, whatever the latter's
    // size: 6378 bytes here leave a gap, and the offset stored is 8062.
    EXPECT_EQ(number_at(52), 62u + 8000);
    EXPECT_EQ(image.size(), 62u + 8000 + goods_table);

    // The copy file on the diskette: box 7's first three characters and the declarant's last five.
    EXPECT_EQ(on_a(), (std::vector<fs::path>{"12500042.ccd"}));
    EXPECT_EQ(host.temp_root().read("host/a/12500042.ccd"), image);
    EXPECT_TRUE(work_files_wiped());

    // Both tables, cut out at their offsets, in real readers.
    const auto dir = host.temp_root().at("tmp");
    fs::create_directories(dir);
    // The range must lie inside the image, since subspan does not check it; the size checks above
    // come first for that reason.
    auto cut = [&](std::size_t at, std::size_t size, const char* name) {
        host.temp_root().write(std::string("tmp/") + name, std::span(image).subspan(at, size));
        return dir / name;
    };
    const auto dekl = cut(62, declaration_table, "d.dbf"),
               good = cut(62 + 8000, goods_table, "g.dbf");
    bool ok = false;
    auto rows = dbase::dbfread_rows(dekl, &ok);
    ASSERT_TRUE(ok);
    // Row 0 stands before the records, so two declarations give three rows and eight goods items
    // give nine.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 95u);
    EXPECT_EQ(rows[1][19], "00017");
    EXPECT_EQ(rows[2][19], "00018");
    EXPECT_EQ(rows[1][8], "Отправитель");
    // The whole cell must match: digits with an optional minus, or an empty cell. Index 94 is the
    // last of the 95 fields.
    const std::regex checksum("(-?[0-9]+)?");
    EXPECT_TRUE(std::regex_match(rows[1][94], checksum)) << rows[1][94];
    auto goods = dbase::dbfread_rows(good, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(goods.size(), 9u);
    EXPECT_EQ(goods[8][3], "00018");
    EXPECT_EQ(goods[8][10], "847120904");
    // The size is compared first, so the call has already set ok when the right side of && reads
    // it.
    EXPECT_TRUE(dbase::gdal_rows(dekl, &ok).size() == 3u && ok);
    auto gdal = dbase::gdal_rows(good, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(gdal.size(), 9u);
    EXPECT_EQ(gdal[1][4], "Товар 1");
    EXPECT_EQ(std::stod(gdal[1][8]), 12.5);
}

// The copy's tables as readers of today open them, with no code page given: the header's year
// counts from 1900 and says code page 866, and a declaration of 2026 is dated 2026.
TEST_F(ElectronicCopy, ReadersGivenNoOptionsFindTheCyrillicAndTheYear2026) {
    // The clock has to be set before the run, as the tables take their update date from it.
    host.clock().set_date(dos::Date{2026, 1, 20});
    host.queue_keys({key::Enter});
    auto d = sample_declaration(26, 2);
    const auto date = cp866::encode("15/01/26");
    // Replaces the sample's 15/01/96. A two-digit year below 80 belongs to the 2000s, so 26
    // becomes 2026, while 96 in box 14 remains 1996.
    std::copy(date.begin(), date.end(), d.header.begin() + 2008);
    ASSERT_TRUE(run({d}));
    const std::size_t declaration_table = 1652 + 3073 + 1, goods_table = 2 * 957 + 2177 + 1;
    const auto dir = host.temp_root().at("tmp");
    fs::create_directories(dir);
    auto cut = [&](std::size_t at, std::size_t size, const char* name) {
        host.temp_root().write(std::string("tmp/") + name, std::span(image).subspan(at, size));
        return dir / name;
    };
    const auto dekl = cut(62, declaration_table, "d.dbf"),
               good = cut(62 + 8000, goods_table, "g.dbf");
    // Both tables carry the same marks: byte 1 is the year less 1900, 2026 - 1900 = 126, and byte
    // 29 is the dBASE language driver, where 0x65 means code page 866.
    for (std::size_t at : {62u, 62u + 8000u}) {
        EXPECT_EQ(image[at + 1], 126);  // 2026
        EXPECT_EQ(image[at + 29], 0x65);
    }

    bool ok = false;
    // This reader puts a row with the table's update date ahead of the others, so the first record
    // is row 2, not row 1.
    auto rows = dbase::dbfread_rows_as_found(dekl, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "2026-01-20");
    EXPECT_EQ(rows[2][8], "Отправитель");
    EXPECT_EQ(rows[2][91], "2026-01-15");  // the declaration's date
    EXPECT_EQ(rows[2][36], "1996-03-05");  // box 14's date stays in the 1990s
    auto goods = dbase::dbfread_rows_as_found(good, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(goods.size(), 4u);
    EXPECT_EQ(goods[2][4], "Товар 1");

    // Column names count from 1 and the row indices above from 0: D_09 is index 8, D_92 is index
    // 91 and G_05 is index 4.
    for (const auto& [table, texts] :
         {std::pair{dekl, std::vector<std::string>{"D_09 (String) = Отправитель",
                                                   "D_92 (Date) = 2026/01/15",
                                                   "DBF_DATE_LAST_UPDATE=2026-01-20"}},
          std::pair{good, std::vector<std::string>{"G_05 (String) = Товар 2"}}}) {
        const auto info = dbase::gdal_info_as_found(table, &ok);
        EXPECT_TRUE(ok) << info;
        for (const auto& text : texts) EXPECT_NE(info.find(text), std::string::npos) << text;
    }
    for (const auto& [table, texts] :
         {std::pair{dekl, std::vector<std::string>{"Отправитель", "01/15/2026"}},
          std::pair{good, std::vector<std::string>{"Товар 1", "Товар 2"}}}) {
        const auto csv = dbase::libreoffice_csv(table, &ok);
        // An empty result means the program is absent, and it must be tested before csv is
        // dereferenced below. This loop stands last so that a skip comes after the other readers'
        // checks have run.
        if (!csv) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(ok) << table;
        for (const auto& text : texts)
            EXPECT_NE(csv->find(text), std::string::npos) << text << "\n" << *csv;
    }
}

TEST_F(ElectronicCopy, TheChecksumFieldIsTheDeclarationsChecksum) {
    host.queue_keys({key::Enter});
    const auto d = sample_declaration(41, 3);
    ASSERT_TRUE(run({d}));
    const auto text = *output::declaration_checksum(host, d);
    // The first record begins after the image header and the table header, at 62 + 3073 = 3135.
    // The checksum is its last ten bytes, 1652 - 10 = 1642 into the record.
    EXPECT_EQ(Bytes(image.begin() + 62 + 3073 + 1642, image.begin() + 62 + 3073 + 1652),
              Bytes(text.begin(), text.end()));
}

TEST_F(ElectronicCopy, AWriteProtectedDisketteAnsweredYesIsTestedAgain) {
    host.temp_root().write("host/a/.write-protect", "");
    host.queue_keys({key::Enter});
    // Yes leads to a second test of the diskette, which is still protected and asks again; no then
    // ends the run. Hence two questions and two test windows.
    host.queue_answer(answer::yes);
    host.queue_answer(answer::no);
    // True does not mean that a copy was written: declined, cancelled and failed runs return it
    // too.
    ASSERT_TRUE(run({sample_declaration(1, 1)}));
    const auto question = cp866::encode("Дискета защищена от записи; повторить попытку?");
    EXPECT_EQ(host.questions, (std::vector<Bytes>{question, question}));
    EXPECT_EQ(std::count(host.text_windows.begin(), host.text_windows.end(),
                         cp866::encode(" Проверка пригодности дискеты ... ")),
              2);
    EXPECT_TRUE(on_a().empty());
    EXPECT_TRUE(work_files_wiped());
}

TEST_F(ElectronicCopy, CancelledDriveWritesNothingAndWipes) {
    host.queue_keys({key::Left, key::Enter});  // "Отказ"
    ASSERT_TRUE(run({sample_declaration(1, 1)}));
    EXPECT_TRUE(on_a().empty());
    EXPECT_TRUE(work_files_wiped());
}

TEST_F(ElectronicCopy, AConverterThatFailsOrIsMissingIsTold) {
    const auto told = std::vector<Bytes>{cp866::encode(" Ошибка подготовки электронной копии ")};
    converter_exit = 3;
    ASSERT_TRUE(run({sample_declaration(1, 1)}));
    EXPECT_EQ(host.messages, told);
    EXPECT_TRUE(work_files_wiped());
    host.messages.clear();
    // dat\task.exe cannot be written (a folder holds its name): nothing is run.
    converter_exit = 0;
    fs::create_directory(host.temp_root().at("dat/task.exe"));
    // The first run has already called the converter, so the count is compared before and after
    // instead of expecting an empty list.
    const auto runs = host.executed.size();
    ASSERT_TRUE(run({sample_declaration(1, 1)}));
    EXPECT_EQ(host.messages, told);
    EXPECT_EQ(host.executed.size(), runs);
    EXPECT_TRUE(on_a().empty());
    // The folder must go before the next case, or it would cause the same message by itself and
    // work_files_wiped would find its name still present.
    fs::remove(host.temp_root().at("dat/task.exe"));
    host.messages.clear();
    fs::remove(host.temp_root().at("dat/task.dat"));
    ASSERT_TRUE(run({sample_declaration(1, 1)}));
    EXPECT_EQ(host.messages, told);
    EXPECT_TRUE(on_a().empty());
    EXPECT_TRUE(work_files_wiped());
}

TEST_F(ElectronicCopy, AFailedWriteLeavesNothingOnTheDiskette) {
    host.queue_keys({key::Enter});
    host.on_execute = [this](std::string_view) -> std::uint16_t {
        host.temp_root().write("dat\\ccmf.out", host.temp_root().read("dat\\ccmf.inp"));
        // Set inside the converter call, after dat\ccmf.out is complete, so the limit hits what is
        // written afterwards. The image of one declaration with two items is 62 + 8000 + 4092 =
        // 12154 bytes, well over 3000.
        host.dos().files.limit_writes(3000);  // the diskette takes part of the copy only
        return 0;
    };
    ASSERT_TRUE(run({sample_declaration(1, 2)}));
    host.dos().files.limit_writes(std::nullopt);
    EXPECT_EQ(host.messages,
              (std::vector<Bytes>{cp866::encode(" Ошибка записи файла на дискету ")}));
    EXPECT_TRUE(on_a().empty());
    EXPECT_TRUE(work_files_wiped());
}

TEST_F(ElectronicCopy, TextOfADeclarationCannotLeadTheCopyFileElsewhere) {
    host.queue_keys({key::Enter});
    auto d = sample_declaration(1, 1);
    // These are the box 7 characters that begin the copy's file name. Each of the three becomes an
    // underscore, and the declarant's 00042 follows as usual.
    std::copy_n("../", 3, d.header.begin() + 367);
    ASSERT_TRUE(run({d}));
    EXPECT_EQ(on_a(), (std::vector<fs::path>{"___00042.ccd"}));
}

TEST_F(ElectronicCopy, MissingTableFilesDoNothing) {
    fs::remove(host.temp_root().at("dat/cb302.dat"));
    // Without a table file the run returns false and the converter is not called, unlike the
    // failures above that are told by a message.
    EXPECT_FALSE(run({sample_declaration(1, 1)}));
    EXPECT_TRUE(host.executed.empty());
}

TEST_F(ElectronicCopy, CandidatesAreTheDeclarationsWhoseTypeListsBoxFive) {
    auto layout_built = mkroot::load_type_description(fs::path(GTD_SOURCE_DIR) / "data",
                                                      mkroot::kEditorLayoutSource);
    ASSERT_TRUE(layout_built.ok()) << layout_built.error.text();
    auto layout = std::move(layout_built.value);
    host.temp_root().write("dat\\039.dat", formats::encode_type_description(39, layout));
    // Type 39 was encoded before this line and keeps field 15; type 38 is encoded after it and
    // lacks the field. Swapping the steps would take it from both.
    std::erase_if(layout.header_fields, [](const formats::TypeField& f) { return f.id == 15; });
    host.temp_root().write("dat\\038.dat", formats::encode_type_description(38, layout));
    auto store = [&](std::uint16_t number, std::uint8_t type) {
        auto d = sample_declaration(number, 1);
        // The type is set before sealing, so the records are sealed with the contents that get
        // stored.
        d.header[1] = type;
        formats::seal_records(d.header, d.items);
        ASSERT_EQ(formats::store_declaration(host.dos().files, number, d.header, d.items),
                  dos::error::none);
    };
    store(5, 39);
    store(6, 38);  // no box 5 in its type
    store(7, 77);  // no type description at all
    store(8, 39);
    // Deliberately unsorted: the result keeps the order of choice, 8 before 5. Number 99 was never
    // stored and 7 has no type description, so both are reported, in that order; 6 is left out
    // without a message because its type was readable and just lacks the field.
    const std::uint16_t chosen[] = {8, 6, 99, 7, 5};
    EXPECT_EQ(output::copy_candidates(host, chosen), (std::vector<std::uint16_t>{8, 5}));
    // Those left out for a file or a type description that cannot be read are named.
    EXPECT_EQ(host.messages,
              (std::vector<Bytes>{cp866::encode(" Декларация номер 00099 не включена в копию "),
                                  cp866::encode(" Декларация номер 00007 не включена в копию ")}));
}

}  // namespace
}  // namespace gtd::test::copy
