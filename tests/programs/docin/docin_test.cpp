// The import: new numbers from the counter written into file name and number field, the rest
// of each declaration unchanged, the name check of the chosen file, and what a damaged
// transfer file or a taken number does.
#include "programs/docin/docin.hpp"

#include "fixtures/transfer/transfer_fixture.hpp"
#include "formats/crc32.hpp"
#include "formats/transfer_file.hpp"
#include "formats/transfer_set.hpp"
#include "programs/docin/store.hpp"

namespace gtd::test::transfer {
namespace {

class Docin : public TransferTest {
  protected:
    // Choose drive A, then the first file of the chooser.
    int run(std::initializer_list<key::Code> keys = {key::Enter, key::Enter}) {
        host.queue_keys(keys);
        return docs::docin_main(host);
    }
    // A diskette imported again is asked about; these tests import one afresh each time.
    void forget_imports() { std::filesystem::remove(host.temp_root().at("dat/imported.dat")); }
    void counter(std::string_view text) { host.temp_root().write("cnf\\number.cnf", text); }
    std::string counter() {
        const auto b = host.temp_root().read("cnf\\number.cnf");
        return {b.begin(), b.end()};
    }
    // An entry of the transfer file: a declaration numbered `old` with `items` goods items.
    Bytes entry(std::uint16_t old, std::size_t items, std::uint8_t type_number = 39) {
        std::vector<std::vector<std::uint8_t>> goods;
        for (std::size_t k = 0; k < items; ++k)
            goods.push_back(item_with({{1, "84.71.20.90" + std::to_string(k)}}));
        const auto digits = formats::number_digits(old);
        auto file = store(old,
                          header_with({{140, std::string(digits.begin(), digits.end())},
                                       {5, "Отправитель " + std::to_string(old)}}),
                          goods);
        // The declaration lives on the other computer only.
        std::filesystem::remove(host.temp_root().at(formats::declaration_path(old)));
        auto head =
            formats::encode_transfer_head(static_cast<std::uint32_t>(file.size()), type_number);
        file.insert(file.begin(), head.begin(), head.end());
        return file;
    }
    void transfer_file(const std::vector<Bytes>& entries, std::string_view name = "dorva.ccd") {
        Bytes all;
        for (const auto& e : entries) all.insert(all.end(), e.begin(), e.end());
        host.temp_root().write("host/a/" + std::string(name), all);
    }
    // Declaration `number` as stored here, descrambled.
    Bytes imported(std::uint16_t number) {
        return formats::descrambled(host.temp_root().read(formats::declaration_path(number)));
    }
    std::string number_field(const Bytes& plain) {
        const auto f = *type->find(formats::TypeRecord::header, 140);
        return {plain.begin() + f.offset, plain.begin() + f.offset + f.length};
    }
};

TEST_F(Docin, ThreeDeclarationsTakeTheNextNumbersAndKeepEverythingElse) {
    counter("00041002170001899");  // the order and invoice counters follow the five digits
    const std::vector<Bytes> entries = {entry(7, 3), entry(41, 1), entry(12000, 2)};
    transfer_file(entries);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(
        host.messages,
        (std::vector<Bytes>{cp866::encode(" Записано деклараций: 3 \n Номера 00041 - 00043 ")}));
    EXPECT_EQ(counter(), "00044002170001899");
    const std::uint16_t numbers[] = {41, 42, 43};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(numbers[i]);
        const auto plain = imported(numbers[i]);
        const auto original = formats::descrambled(std::span(entries[i]).subspan(4));
        ASSERT_EQ(plain.size(), original.size());
        const auto digits = formats::number_digits(numbers[i]);
        EXPECT_EQ(number_field(plain), std::string(digits.begin(), digits.end()));
        EXPECT_TRUE(formats::record_crc_matches(std::span(plain).first(type->header_length())));
        // Apart from the number field and the header's CRC-32, byte for byte the original.
        const auto f = *type->find(formats::TypeRecord::header, 140);
        for (std::size_t b = 0; b < plain.size(); ++b) {
            const bool changed = (b >= f.offset && b < f.offset + f.length) ||
                                 (b >= type->header_length() - 4u && b < type->header_length());
            if (!changed) {
                ASSERT_EQ(plain[b], original[b]) << b;
            }
        }
    }
    // The diskette check, then the progress text for each new number.
    ASSERT_EQ(host.text_windows.size(), 4u);
    EXPECT_EQ(host.text_windows[1], cp866::encode(" Записывается декларация номер 00041 "));
    EXPECT_EQ(host.text_windows[3], cp866::encode(" Записывается декларация номер 00043 "));
}

TEST_F(Docin, AnEmptyTransferFileImportsNothing) {
    counter("00041");
    transfer_file({});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(counter(), "00041");
    EXPECT_FALSE(host.temp_root().exists(formats::declaration_path(41)));
    EXPECT_EQ(host.messages,
              (std::vector<Bytes>{cp866::encode(" В файле переноса нет деклараций ")}));
}

TEST_F(Docin, TheNameIsComparedWhateverItsCase) {
    for (const char* name : {"dorva.ccd", "DORVA.CCD"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(host.temp_root().at("host/a"));
        std::filesystem::create_directories(host.temp_root().at("host/a"));
        std::filesystem::remove(host.temp_root().at(formats::declaration_path(5)));
        forget_imports();
        counter("00005");
        transfer_file({entry(1, 1)}, name);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(counter(), "00006");
    }
}

TEST_F(Docin, AnotherFileChosenImportsNothing) {
    counter("00005");
    transfer_file({entry(1, 1)}, "other.ccd");
    transfer_file({entry(2, 1)}, "dorva.ccd");
    EXPECT_EQ(run({key::Enter, key::Down, key::Enter}), 0);  // OTHER.CCD sorts second
    EXPECT_EQ(counter(), "00005");
    EXPECT_FALSE(host.temp_root().exists(formats::declaration_path(5)));
}

TEST_F(Docin, ATakenNumberIsSkippedNotReplaced) {
    counter("00041");
    host.temp_root().write(formats::declaration_path(41), "kept");
    transfer_file({entry(3, 1)});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.temp_root().read(formats::declaration_path(41)), Bytes({'k', 'e', 'p', 't'}));
    EXPECT_EQ(number_field(imported(42)), "00042");
    EXPECT_EQ(counter(), "00043");
}

// The import ended while it writes (the end of a key script unwinds through its progress
// text): the declarations begun are dropped with their temporaries and no file stays open.
TEST_F(Docin, AnImportEndedWhileItWritesLeavesNoDeclarationAndNoFileOpen) {
    counter("00041");
    const std::vector<Bytes> entries = {entry(7, 1), entry(8, 2), entry(9, 1)};
    std::vector<docs::IncomingDeclaration> incoming;
    for (const auto& e : entries) incoming.push_back({std::span(e).subspan(4), &*type});
    struct Ended {};
    auto& files = host.dos().files;
    EXPECT_THROW(docs::store_incoming(files, incoming,
                                      [](std::uint16_t number) {
                                          if (number == 43) throw Ended{};
                                      }),
                 Ended);
    EXPECT_EQ(files.open_handles(), 0u);
    EXPECT_EQ(host.temp_root().names_in("doc"), std::vector<std::string>{});
}

TEST_F(Docin, ADamagedTransferFileKeepsWhatCameBeforeAndSaysSo) {
    auto whole = entry(3, 1);
    auto truncated = entry(4, 2);
    truncated.resize(truncated.size() - 10);
    auto odd_length = entry(5, 1);
    odd_length.resize(odd_length.size() - 1);
    formats::put_u16(odd_length, 0, static_cast<std::uint16_t>(odd_length.size() - 4));
    // The entry's head says layout 39, the declaration's own header another one.
    auto own_layout = [&](std::uint8_t layout) {
        auto e = entry(6, 1);
        e[formats::kTransferHeadSize + 1] = formats::scramble_byte(layout);
        return e;
    };
    host.temp_root().write("dat\\040.dat", host.temp_root().read("dat\\039.dat"));
    const std::string damaged = " Файл dorva.ccd поврежден; остальные декларации не перенесены ";
    const std::string undescribed =
        " Тип декларации 077 не описан; остальные декларации не перенесены ";
    struct Case {
        const char* what;
        std::vector<Bytes> entries;
        const std::string& message;
    };
    const Case cases[] = {
        {"a length beyond the file", {whole, truncated}, damaged},
        {"an unknown type", {whole, entry(6, 1, 77)}, undescribed},
        {"a layout byte without its description", {whole, own_layout(77)}, undescribed},
        {"a described layout byte other than the entry's", {whole, own_layout(40)}, damaged},
        {"a part head", {whole, Bytes{1, 2}}, damaged},
        {"not whole records of its type", {whole, odd_length}, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(host.temp_root().at("doc"));
        std::filesystem::create_directories(host.temp_root().at("doc"));
        host.messages.clear();
        forget_imports();
        counter("00010");
        transfer_file(c.entries);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(counter(), "00011");
        EXPECT_EQ(number_field(imported(10)), "00010");
        EXPECT_FALSE(host.temp_root().exists(formats::declaration_path(11)));
        // The ones before the damage stay, and the closing message says which.
        EXPECT_EQ(host.messages,
                  (std::vector<Bytes>{cp866::encode(c.message),
                                      cp866::encode(" Записано деклараций: 1 \n Номер 00010 ")}));
    }
}

// The same diskette imported again (after a kill part-way, or by mistake): the operator is
// asked once; "no" stores only what was not imported before, "yes" all of it, Esc nothing.
TEST_F(Docin, ADisketteImportedAgainAsksBeforeAddingTheSameDeclarations) {
    const auto seven = entry(7, 1), eight = entry(8, 2);
    counter("00041");
    transfer_file({seven});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.temp_root().exists(formats::declaration_path(41)));

    const auto again =
        cp866::encode(" Декларации этого файла уже переносились; перенести их снова? ");
    transfer_file({seven, eight});
    struct Case {
        const char* what;
        std::uint16_t answer;
        std::vector<std::uint16_t> stored;
    };
    for (const auto& c : {Case{"Esc", 0xFFFF, {}}, Case{"no", 0, {42}}, Case{"yes", 1, {43, 44}}}) {
        SCOPED_TRACE(c.what);
        host.questions.clear();
        host.queue_answer(c.answer);
        const auto before = counter();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(host.questions, std::vector<Bytes>{again});
        for (auto n : c.stored) {
            EXPECT_TRUE(host.temp_root().exists(formats::declaration_path(n))) << n;
        }
        if (c.stored.empty()) {
            EXPECT_EQ(counter(), before);
        }
    }
    // The "no" run stored declaration 8 alone; the "yes" run 7 and 8 again.
    EXPECT_EQ(imported(42).size(), formats::descrambled(std::span(eight).subspan(4)).size());
    EXPECT_EQ(imported(43).size(), formats::descrambled(std::span(seven).subspan(4)).size());
    EXPECT_FALSE(host.temp_root().exists(formats::declaration_path(45)));
}

// An export killed between its renames leaves its mark beside a mixed set: nothing of it is
// imported. A mark whose files all match (killed after the last rename) stands for a whole set.
TEST_F(Docin, AnExportLeftHalfWayIsNotImported) {
    const auto three = entry(3, 1);
    transfer_file({three});
    host.temp_root().write("host/a/dekl.dbf", "new table");
    host.temp_root().write("host/a/good.dbf", "old table");
    const auto member = [&](const char* name, std::string_view bytes) {
        const auto b = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return formats::TransferSetMember{name, static_cast<std::uint32_t>(b.size()),
                                          formats::crc32(b)};
    };
    const std::string ccd(three.begin(), three.end());
    struct Case {
        const char* what;
        std::string good_table;  // what the mark names for good.dbf
        bool imported;
    };
    for (const auto& c :
         {Case{"a mixed set", "new goods", false}, Case{"a whole set", "old table", true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(host.temp_root().at(formats::declaration_path(5)));
        forget_imports();
        host.messages.clear();
        counter("00005");
        const std::vector<formats::TransferSetMember> members = {member("DORVA.CCD", ccd),
                                                                 member("DEKL.DBF", "new table"),
                                                                 member("GOOD.DBF", c.good_table)};
        host.temp_root().write("host/a/dorva.set", formats::encode_transfer_set(members));
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(host.temp_root().exists(formats::declaration_path(5)), c.imported);
        if (c.imported)
            EXPECT_EQ(host.messages,
                      std::vector<Bytes>{cp866::encode(" Записано деклараций: 1 \n Номер 00005 ")});
        else
            EXPECT_EQ(host.messages,
                      (std::vector<Bytes>{cp866::encode(
                          " Файл dorva.ccd поврежден; остальные декларации не перенесены ")}));
    }
}

TEST_F(Docin, NoTransferFileOnTheDiskette) {
    EXPECT_EQ(run({key::Enter}), 0);
    EXPECT_EQ(host.messages,
              (std::vector<Bytes>{cp866::encode(" На диске нет подходящих файлов ")}));
}

TEST_F(Docin, TheChooserScrollsPastTenFiles) {
    counter("00001");
    for (int i = 0; i < 11; ++i)
        transfer_file({entry(1, 1)}, "a" + std::to_string(i + 10) + ".ccd");
    transfer_file({entry(1, 1)});  // DORVA.CCD sorts last, the twelfth
    host.queue_keys({key::Enter});
    for (int i = 0; i < 11; ++i) host.queue_key(key::Down);
    host.queue_key(key::Enter);
    EXPECT_EQ(docs::docin_main(host), 0);
    EXPECT_EQ(counter(), "00002");
}

}  // namespace
}  // namespace gtd::test::transfer
