// The export: the transfer file with the declaration files as stored, the two tables read by
// real dBASE readers, the column conversions, and what a write-protected or full diskette does.
#include "programs/docout/docout.hpp"

#include <set>

#include "fixtures/transfer/transfer_fixture.hpp"
#include "formats/bytes.hpp"
#include "formats/dbase_table.hpp"
#include "formats/transfer_file.hpp"
#include "programs/docout/columns.hpp"
#include "programs/docout/rows.hpp"
#include "support/dbase_readers.hpp"

namespace gtd::test::transfer {
namespace {

Bytes column(const formats::DbaseField& f, std::string_view source) {
    // Filled with '?' first, so a byte that convert_column leaves unwritten shows up in the
    // comparison.
    Bytes out(f.length, '?');
    docs::convert_column(f, cp866::encode(source), out);
    return out;
}

TEST(ExportColumns, ConvertByTypeLetter) {
    struct Case {
        formats::DbaseField f;
        const char* source;
        const char* exported;
    };
    // With 16 columns and 2 decimals the point stands at index 13. "12.5" therefore gets 11 blanks
    // before it and one after, because a missing second decimal stays blank and is not filled with
    // 0. An empty number becomes "0.0" around the same point. Texts are padded or cut on the
    // right, at one byte per letter in code page 866.
    const Case cases[] = {
        {{"N", 'N', 16, 2}, "12.5", "           12.5 "},
        {{"N", 'N', 16, 2}, "-12.5", "          -12.5 "},  // the sign kept
        {{"N", 'N', 16, 2}, "  -0.75   ", "           -0.75"},
        {{"N", 'N', 16, 2}, "", "            0.0 "},
        {{"N", 'N', 5, 0}, "017", "  017"},  // zeros stay unless the digits fill the column
        {{"N", 'N', 5, 0}, "00017", "   17"},
        {{"N", 'N', 5, 0}, "1234567", "12345"},  // digits from the left
        {{"N", 'N', 3, 0}, "-123", "***"},       // no room for the sign
        {{"N", 'N', 5, 0}, "12,5", "   12"},     // no decimal comma
        {{"N", 'N', 20, 7}, "5.1234567", "           5.1234567"},
        {{"D", 'D', 8, 0}, "15/01/96", "19960115"},  // 80-99: the 1900s
        {{"D", 'D', 8, 0}, "01/01/80", "19800101"},
        {{"D", 'D', 8, 0}, "15/01/26", "20260115"},  // 00-79: the 2000s
        {{"D", 'D', 8, 0}, "31/12/79", "20791231"},
        {{"D", 'D', 8, 0}, "29/02/00", "20000229"},
        {{"D", 'D', 8, 0}, "        ", "        "},
        {{"C", 'C', 6, 0}, "Ящик", "Ящик  "},
        {{"C", 'C', 3, 0}, "длинный", "дли"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(column(c.f, c.source), cp866::encode(c.exported));
    }
}

// A dBASE record starts with a one-byte deletion flag, so these lengths are one more than the sum
// of the column widths. The file sizes checked further down are built from the same two numbers.
TEST(ExportColumns, TablesHaveTheirRecordLengths) {
    EXPECT_EQ(formats::dbase_record_length(docs::table_fields(docs::kDeclarationColumns)), 1767u);
    EXPECT_EQ(formats::dbase_record_length(docs::table_fields(docs::kGoodsColumns)), 1027u);
}

class Docout : public TransferTest {
  protected:
    // The keys are queued before the program starts, since docout_main runs to its end within the
    // call. The default Enter accepts the drive window.
    int run(std::initializer_list<key::Code> keys = {key::Enter}) {
        host.queue_keys(keys);
        return docs::docout_main(host);
    }
    // Declaration 17 has three goods items and 4 has none, so the goods table must get rows from
    // 17 alone. Field 15 holds the number of items, "3" and "0", and field 33 is a date of blanks.
    // The stored bytes are kept in `first` and `second`, to be compared with the transfer file.
    void store_two() {
        first = store(
            17,
            header_with({{140, "00017"},
                         {141, "15/01/96"},
                         {5, "Фирма \"Обмен\""},
                         {60, "12.5"},
                         {57, "-1.5"},
                         {15, "3"},
                         {33, "        "}}),
            {item_with({{1, "84.71.20.900"}, {3, "Компьютеры"}, {12, "017"}}),
             item_with({{1, "84.43.21.000"}, {27, "02/02/96"}}), item_with({{1, "15.12.11.910"}})});
        second = store(4, header_with({{140, "00004"}, {141, "29/02/96"}, {15, "0"}}), {});
    }
    Bytes first, second;
};

TEST_F(Docout, WritesTheTransferFileAndTablesThatRealReadersRead) {
    store_two();
    // The order is that of the choice, not of the numbers: 17 comes first in the transfer file and
    // in the table.
    list_returns({17, 4});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.messages,
              (std::vector<Bytes>{cp866::encode(
                  " Записано деклараций: 2 \n Файлы A:\\DORVA.CCD, A:\\DEKL.DBF, A:\\GOOD.DBF ")}));

    const auto transfer = on_a("dorva.ccd");
    const auto contents = formats::split_transfer_file(transfer);
    EXPECT_EQ(contents.end, formats::TransferEnd::complete);
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[0].type_number, 39);
    // The transfer file must carry each declaration byte for byte as it was stored, without
    // conversion.
    EXPECT_EQ(Bytes(contents.entries[0].file.begin(), contents.entries[0].file.end()), first);
    EXPECT_EQ(Bytes(contents.entries[1].file.begin(), contents.entries[1].file.end()), second);

    const auto dekl = host.temp_root().at("host/a/dekl.dbf");
    const auto good = host.temp_root().at("host/a/good.dbf");
    // A dBASE file is a 32-byte header, 32 bytes for each column, a terminator, the records and an
    // end mark. With 126 columns and two records that is 4064 + 1 + 3534 + 1 = 7600 bytes; the
    // goods table, with 64 columns and three records, comes to 5163.
    EXPECT_EQ(on_a("dekl.dbf").size(), 32u * 127 + 1 + 2 * 1767 + 1);
    EXPECT_EQ(on_a("good.dbf").size(), 32u * 65 + 1 + 3 * 1027 + 1);

    bool ok = false;
    auto rows = dbase::dbfread_rows(dekl, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 3u);
    // Finds a column by its name in row 0, where this reader puts the names, so the checks don't
    // depend on the column order. A name that is not there gives the index past the end of the
    // row.
    auto col = [&](const dbase::Rows& r, std::string_view name) {
        return std::find(r[0].begin(), r[0].end(), name) - r[0].begin();
    };
    EXPECT_EQ(rows[1][col(rows, "DEKL_NUMB")], "17");
    EXPECT_EQ(rows[2][col(rows, "DEKL_NUMB")], "4");
    EXPECT_EQ(rows[1][col(rows, "DEKL_DATE")], "19960115");
    EXPECT_EQ(rows[1][col(rows, "F_02_02")], "Фирма \"Обмен\"");
    EXPECT_EQ(rows[1][col(rows, "F_23_05")], "12.5");
    EXPECT_EQ(rows[1][col(rows, "F_23_02")], "-1.5");
    EXPECT_EQ(rows[1][col(rows, "F_14_05")], "");  // a blank date
    EXPECT_EQ(rows[1][col(rows, "F_05")], "3");

    auto gdal = dbase::gdal_rows(dekl, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(gdal.size(), 3u);
    EXPECT_EQ(gdal[1][col(gdal, "F_02_02")], "Фирма \"Обмен\"");
    // Compared as a number, so it does not matter how many decimals this reader prints.
    EXPECT_EQ(std::stod(gdal[1][col(gdal, "F_23_02")]), -1.5);
    EXPECT_EQ(gdal[2][col(gdal, "DEKL_DATE")], "1996/02/29");

    auto goods = dbase::dbfread_rows(good, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(goods.size(), 4u);  // names and the three items of 17; 4 has none
    EXPECT_EQ(goods[1][col(goods, "DEKL_NUMB")], "17");
    EXPECT_EQ(goods[1][col(goods, "F_33")], "84.71.20.900");
    EXPECT_EQ(goods[1][col(goods, "F_31_01")], "Компьютеры");
    // The item holds "017" without decimals. Its leading zero stays because the digits do not fill
    // the column, and ".0" is added.
    EXPECT_EQ(goods[1][col(goods, "F_31_10")], "017.0");
    EXPECT_EQ(goods[2][col(goods, "F_44_01_02")], "19960202");
    auto view = dbase::dbview_rows(good, &ok);
    ASSERT_TRUE(ok);
    // This reader gives no row of names: three rows are the three items, and view[2] is the last
    // one.
    ASSERT_EQ(view.size(), 3u);
    EXPECT_EQ(view[2][1], "15.12.11.910");
    // The order matters: gdal_rows sets `ok`, and && reads it only after the call has returned.
    EXPECT_TRUE(dbase::gdal_rows(good, &ok).size() == 4u && ok);
}

// Software of today opens the tables as found, with no code page or option given (LibreOffice
// excepted, see libreoffice_csv): the header says code page 866 and years since 1900, and a
// declaration of 2026 is dated 2026.
TEST_F(Docout, ReadersGivenNoOptionsFindTheCyrillicAndTheYear2026) {
    // A fixed clock makes the date in the table headers known: the year byte is 2026 - 1900 = 126,
    // and the readers must report 2026-01-20.
    host.clock().set_date(dos::Date{2026, 1, 20});
    store(26, header_with({{140, "00026"}, {141, "15/01/26"}, {5, "Фирма \"Обмен\""}, {15, "1"}}),
          {item_with({{1, "84.71.20.900"}, {3, "Компьютеры"}, {27, "02/02/96"}})});
    list_returns({26});
    EXPECT_EQ(run(), 0);
    const auto dekl = host.temp_root().at("host/a/dekl.dbf");
    const auto good = host.temp_root().at("host/a/good.dbf");
    for (const auto& table : {on_a("dekl.dbf"), on_a("good.dbf")}) {
        EXPECT_EQ(table[1], 126);    // 2026
        EXPECT_EQ(table[29], 0x65);  // code page 866
    }

    bool ok = false;
    auto rows = dbase::dbfread_rows_as_found(dekl, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 3u);
    // Read as found, row 0 carries the date of the table and row 1 the names, so the one
    // declaration is in row 2. That is why `col` below is told which row holds the names.
    EXPECT_EQ(rows[0][0], "2026-01-20");
    auto col = [](const dbase::Rows& r, std::size_t names, std::string_view name) {
        return std::find(r[names].begin(), r[names].end(), name) - r[names].begin();
    };
    EXPECT_EQ(rows[2][col(rows, 1, "F_02_02")], "Фирма \"Обмен\"");
    EXPECT_EQ(rows[2][col(rows, 1, "DEKL_DATE")], "2026-01-15");
    auto goods = dbase::dbfread_rows_as_found(good, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(goods.size(), 3u);
    EXPECT_EQ(goods[2][col(goods, 1, "F_31_01")], "Компьютеры");
    EXPECT_EQ(goods[2][col(goods, 1, "F_44_01_02")], "1996-02-02");  // the 1990s stay

    const auto info = dbase::gdal_info_as_found(dekl, &ok);
    EXPECT_TRUE(ok) << info;
    EXPECT_NE(info.find("DBF_DATE_LAST_UPDATE=2026-01-20"), std::string::npos) << info;
    EXPECT_NE(info.find("F_02_02 (String) = Фирма \"Обмен\""), std::string::npos) << info;
    EXPECT_NE(info.find("DEKL_DATE (Date) = 2026/01/15"), std::string::npos) << info;
    const auto goods_info = dbase::gdal_info_as_found(good, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(goods_info.find("F_31_01 (String) = Компьютеры"), std::string::npos) << goods_info;

    // A quote inside a CSV field is written twice, hence the doubled quotes, and this export
    // writes dates with the month first.
    for (const auto& [table, texts] :
         {std::pair{dekl, std::vector<std::string>{"Фирма \"\"Обмен\"\"", "01/15/2026"}},
          std::pair{good, std::vector<std::string>{"Компьютеры", "84.71.20.900"}}}) {
        const auto csv = dbase::libreoffice_csv(table, &ok);
        // Comes last on purpose: a skip ends the test here, and the checks of the other readers
        // have already run.
        if (!csv) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(ok) << table;
        for (const auto& text : texts)
            EXPECT_NE(csv->find(text), std::string::npos) << text << "\n" << *csv;
    }
}

TEST_F(Docout, ExportingAgainReplacesAllThreeFiles) {
    store_two();
    list_returns({17, 4});
    ASSERT_EQ(run(), 0);
    list_returns({4});
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(formats::split_transfer_file(on_a("dorva.ccd")).entries.size(), 1u);
    // Bytes 4 to 7 of a dBASE header hold the number of records. The second export is smaller than
    // the first, so rows left over from the first would show in the counts or in the file size.
    EXPECT_EQ(formats::get_u32(on_a("dekl.dbf"), 4), 1u);
    EXPECT_EQ(formats::get_u32(on_a("good.dbf"), 4), 0u);
    // No records are left: header and columns take 32 * 65 bytes, then come the terminator and the
    // end mark.
    EXPECT_EQ(on_a("good.dbf").size(), 32u * 65 + 2);
}

TEST_F(Docout, AFieldIdTheTypeLacksLeavesItsColumnBlank) {
    store_two();
    // Layout 39 without field 60 (box 22, contract value).
    auto layout = type->layout();
    std::erase_if(layout.header_fields, [](const formats::TypeField& f) { return f.id == 60; });
    host.temp_root().write("dat\\039.dat", formats::encode_type_description(39, layout));
    list_returns({17});
    ASSERT_EQ(run(), 0);
    bool ok = false;
    auto rows = dbase::dbfread_rows(host.temp_root().at("host/a/dekl.dbf"), &ok);
    ASSERT_TRUE(ok);
    const auto at = std::find(rows[0].begin(), rows[0].end(), "F_23_05") - rows[0].begin();
    EXPECT_EQ(rows[1][at], "");
    const auto raw = on_a("dekl.dbf");
    // Starts at 1 to step over the deletion flag, then adds the widths of the columns before
    // F_23_05.
    std::size_t offset = 1;
    for (const auto& c : docs::kDeclarationColumns) {
        if (c.field.name == "F_23_05") break;
        offset += c.field.length;
    }
    // The raw bytes are checked because 16 blanks are not what an empty number gives: a field that
    // is present but empty is exported as "0.0", a field the type lacks as nothing at all.
    EXPECT_EQ(Bytes(raw.begin() + 32 * 127 + 1 + offset, raw.begin() + 32 * 127 + 1 + offset + 16),
              Bytes(16, ' '));
}

TEST_F(Docout, AWriteProtectedDisketteAsksAndAnsweredNoWritesNothing) {
    store_two();
    list_returns({17});
    // This marker file makes the scripted diskette write-protected. It stays in place after the
    // answer yes, so the second attempt meets the same protection and the question is asked again.
    host.temp_root().write("host/a/.write-protect", "");
    host.queue_answer(answer::yes);  // after "changing" the diskette: still protected
    host.queue_answer(answer::no);
    EXPECT_EQ(run(), 0);
    const auto question = cp866::encode("Дискета защищена от записи; повторить попытку?");
    EXPECT_EQ(host.questions, (std::vector<Bytes>{question, question}));
    EXPECT_FALSE(exists_on_a("dorva.ccd"));
    EXPECT_FALSE(exists_on_a("dekl.dbf"));
}

TEST_F(Docout, ADiskettePulledIsNotReadyAndCancelEndsQuietly) {
    store_two();
    list_returns({17});
    // Without its folder the drive has no diskette, which must give a different question from the
    // write-protected one.
    std::filesystem::remove_all(host.temp_root().at("host/a"));
    host.queue_answer(answer::no);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(
        host.questions,
        (std::vector<Bytes>{cp866::encode(" Дисковод не готов; повторить попытку записи? ")}));
    // Esc in the drive window: nothing asked, nothing written.
    host.questions.clear();
    EXPECT_EQ(run({key::Esc}), 0);
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(Docout, AFullDisketteStopsWithTheMessageAndKeepsTheLastExport) {
    store_two();
    list_returns({4});
    ASSERT_EQ(run(), 0);
    const auto before = on_a("dekl.dbf");
    list_returns({17, 4});
    // The two tables alone need 7600 + 5163 = 12763 bytes, more than the 12000 allowed. The first
    // export, with declaration 4 only, was made before the limit was set.
    host.dos().files.limit_writes(12000);
    // A full diskette ends with exit code 1, while a refused retry or Esc ends with 0.
    EXPECT_EQ(run(), 1);
    host.dos().files.limit_writes(std::nullopt);
    EXPECT_FALSE(host.console.empty());
    // The earlier table, with declaration 4 alone, must survive byte for byte: a failed export may
    // not damage the files it was to replace.
    EXPECT_EQ(on_a("dekl.dbf"), before);
    // Nothing else is left on the diskette: no part file, no temporary.
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(host.temp_root().at("host/a")))
        if (e.path().filename() != ".gtd-locks")  // the DOS layer's own lock file
            left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"dekl.dbf", "dorva.ccd", "good.dbf"}));
}

TEST_F(Docout, AMissingDeclarationIsSkippedAndTold) {
    store_two();
    // Number 99 was never stored. It comes first in the list, so the test also shows that the
    // export goes on to the next declaration, and the closing message counts only the one written.
    list_returns({99, 4});
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], cp866::encode(" Декларация номер 00099 не прочитана "));
    EXPECT_EQ(host.messages[1],
              cp866::encode(
                  " Записано деклараций: 1 \n Файлы A:\\DORVA.CCD, A:\\DEKL.DBF, A:\\GOOD.DBF "));
    EXPECT_EQ(formats::split_transfer_file(on_a("dorva.ccd")).entries.size(), 1u);
}

}  // namespace
}  // namespace gtd::test::transfer
