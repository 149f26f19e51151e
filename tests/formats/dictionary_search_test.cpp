#include "formats/dictionary_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "fixtures/test_bytes.hpp"
#include "formats/bytes.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {
namespace {

using test::bytes;
using test::cp;
namespace fs = std::filesystem;

// Two fields of 4 and 6 characters: records of 11 bytes after a header of 96.
const std::vector<DictionaryFieldSpec> kFields = {{bytes("Код"_cp), 4}, {bytes("Имя"_cp), 6}};

class DictionarySearchTest : public testing::Test {
  protected:
    DictionarySearchTest()
        : root_(fs::temp_directory_path() /
                ("gtd-dictionary-search-" + std::to_string(std::random_device{}()))),
          files_(dos::DriveMap{root_, root_ / "a", root_ / "b"}) {
        fs::create_directories(root_ / "dat");
    }
    ~DictionarySearchTest() override { fs::remove_all(root_); }

    // Stores the records (record `deleted` marked deleted, the header counting `live` records)
    // and opens the file.
    void store(const std::vector<DictionaryTexts>& records, std::uint32_t deleted,
               std::uint32_t live) {
        auto image = *build_dictionary(kFields, records);
        auto header = *parse_dictionary_header(image);
        image[header.record_offset(deleted)] = 0;
        header.live_count = live;
        const auto head = header.serialise();
        std::copy(head.begin(), head.end(), image.begin());
        const auto stored = scrambled(image);
        std::ofstream(root_ / "dat/x.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(stored.data()),
                   static_cast<std::streamsize>(stored.size()));
        file_.emplace(
            std::move(DictionaryFile::open(files_, "dat\\x.dat", dos::OpenMode::read).value));
    }
    std::optional<std::uint32_t> find(std::string_view text) {
        return find_live_record_holding(files_, file_->handle(), file_->header(), cp(text));
    }
    // The same search record by record: each live record's data folded and searched.
    std::optional<std::uint32_t> reference(std::string_view text) {
        auto wanted = cp(text);
        if (wanted.empty()) return std::nullopt;
        fold_case_blind(wanted);
        const auto records = file_->live_records();
        for (const auto& record : *records) {
            std::vector<std::uint8_t> data(record.bytes.begin() + 1, record.bytes.end());
            fold_case_blind(data);
            if (std::search(data.begin(), data.end(), wanted.begin(), wanted.end()) != data.end())
                return record.number;
        }
        return std::nullopt;
    }

    fs::path root_;
    dos::Files files_;
    std::optional<DictionaryFile> file_;
};

TEST_F(DictionarySearchTest, FindsWhatARecordByRecordSearchFinds) {
    // Record 3 is deleted; the header counts four live records, so record 6 is beyond them.
    store({{bytes("AB01"), bytes("Ёлочка"_cp)},
           {bytes("CD02"), bytes("сосна"_cp)},
           {bytes("EF03"), bytes("дуб"_cp)},
           {bytes("GH04"), bytes("ПИХТА"_cp)},
           {bytes("ij05"), bytes("ёж ab"_cp)},
           {bytes("KL06"), bytes("клен"_cp)}},
          3, 4);
    const std::pair<std::string_view, std::optional<std::uint32_t>> cases[] = {
        {"ab", 1},     // in the key, and again later in record 5
        {"01ёл", 1},   // across the two fields, Ё found by ё
        {"СОСНА", 2},  // Cyrillic small letters by capitals
        {"дуб", {}},   // only in the deleted record
        {"пихта", 4},  // capitals by small letters
        {"Ж AB", 5},   // ё/ж and Latin both ways
        {"клен", {}},  // beyond the records the header counts
        {"ка\x01"
         "CD",
         {}},            // across two records
        {"ПИХТАX", {}},  // runs past the end of the record
        {"A", 1},
        {"zz", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(find(text), expected);
        EXPECT_EQ(find(text), reference(text));
    }
    EXPECT_EQ(find(""), std::nullopt);
}

TEST_F(DictionarySearchTest, AgreesWithARecordByRecordSearchOverManyBlocks) {
    // Enough records for several read blocks, with texts that hit near block edges.
    std::vector<DictionaryTexts> records;
    std::mt19937 rng(5);
    const std::string letters = "abcdeABCDE";
    for (int i = 0; i < 7000; ++i) {
        std::string name;
        for (int k = 0; k < 6; ++k) name += letters[rng() % 10];
        records.push_back({bytes(std::to_string(1000 + i % 9000).substr(0, 4)), bytes(name)});
    }
    store(records, 2979, 6990);
    for (std::string_view text : {"abcde", "AAAA", "dcba", "eeeee", "b", "7ab", "cAd", "xyz"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(find(text), reference(text));
    }
}

}  // namespace
}  // namespace gtd::formats
