#pragma once
// A record editor run on the scripted host: a small dictionary (and description) written into
// the fake root, its path in the exchange buffer, and the file read back afterwards.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dictionary.hpp"
#include "formats/scramble.hpp"
#include "programs/recedt/recedt.hpp"
#include "support/fake_host.hpp"

namespace gtd::test {

// ASCII text as bytes.
inline Bytes ascii(std::string_view text) {
    return bytes(text);
}

// Field titles and widths, and records as one text per field (ASCII).
struct FieldSpec {
    std::string_view title;
    std::uint16_t width;
};
using RecordTexts = std::vector<std::string>;

// The whole stored file, descrambled: header and every record with its status.
struct StoredDictionary {
    formats::DictionaryHeader header;
    std::vector<formats::DictionaryRecord> records;
    // The data of each record (status byte left off) as text, deleted ones marked "-".
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& r : records)
            out.push_back((r.live() ? "" : "-") + std::string(r.bytes.begin() + 1, r.bytes.end()));
        return out;
    }
};

class EditorRun {
  public:
    static constexpr std::string_view kPath = "dat\\test.dat";

    EditorRun() {
        host.colours = {{{4, 0x29}, kInput},
                        {{4, 0x09}, kFrame},
                        {{4, 0x0A}, kTitle},
                        {{4, 0x1D}, kColumnTitle}};
    }

    void write_dictionary(std::string_view path, const std::vector<FieldSpec>& fields,
                          const std::vector<RecordTexts>& records,
                          std::uint8_t order = formats::kOrderByKey) {
        std::vector<formats::DictionaryFieldSpec> specs;
        for (const auto& f : fields) specs.push_back({ascii(f.title), f.width});
        std::vector<formats::DictionaryTexts> texts;
        for (const auto& r : records) {
            formats::DictionaryTexts t;
            for (const auto& field : r) t.push_back(ascii(field));
            texts.push_back(t);
        }
        auto image = formats::build_dictionary(specs, texts, order);
        ASSERT_TRUE(image) << "fixture dictionary";
        host.temp_root().write(path, formats::scrambled(*image));
    }
    void write_dictionary(const std::vector<FieldSpec>& fields,
                          const std::vector<RecordTexts>& records,
                          std::uint8_t order = formats::kOrderByKey) {
        write_dictionary(kPath, fields, records, order);
    }
    // Records deleted before the run, as an earlier run would leave them.
    void delete_records(std::initializer_list<std::uint32_t> numbers) {
        auto file = formats::DictionaryFile::open(host.dos().files, kPath);
        ASSERT_TRUE(file.ok());
        for (auto n : numbers) ASSERT_EQ(file.value.remove(n), dos::error::none);
    }
    void write_description(const formats::DictionaryDescription& description) {
        auto bytes = formats::build_description(description);
        ASSERT_TRUE(bytes);
        host.temp_root().write(formats::description_path(kPath), *bytes);
    }

    int run(std::string_view path = kPath) {
        std::copy(path.begin(), path.end(), host.exchange_buffer.begin());
        return tools::recedt_main(host);
    }
    // Runs until the editor waits for a key the script lacks: the screen then shows it.
    void run_until_waiting() { EXPECT_THROW(run(), ScriptEnded); }

    StoredDictionary stored(std::string_view path = kPath) {
        auto plain = formats::descrambled(host.temp_root().read(path));
        StoredDictionary out;
        auto header = formats::parse_dictionary_header(plain, plain.size());
        if (!header) {
            ADD_FAILURE() << "stored dictionary unreadable";
            return out;
        }
        out.header = *header;
        for (std::uint32_t n = 1;; ++n) {
            auto record = formats::record_at(*header, plain, n);
            if (!record) break;
            out.records.push_back(*record);
        }
        return out;
    }

    std::string row(int r, int from = 0, int count = 80) const {
        auto bytes = host.row_text(r, from, count);
        return {bytes.begin(), bytes.end()};
    }

    // The code shown in the one highlighted record row of a window of kCodeAndName ("" when
    // not exactly one row is).
    std::string current_code(Rect window) const {
        std::string code;
        int highlighted = 0;
        for (int r = window.top + 3; r < window.bottom; ++r)
            if (host.attribute(window.left + 2, r) == kInput) {
                ++highlighted;
                code = row(r, window.left + 2, 3);
            }
        return highlighted == 1 ? code : "";
    }

    static constexpr std::uint8_t kInput = 0x4F, kFrame = 0x1B, kTitle = 0x1E, kColumnTitle = 0x1A;
    FakeHost host;
};

class RecordEditor : public testing::Test, public EditorRun {};

// Records "R01".."Rnn" with the name "Name nn", in key order.
inline std::vector<RecordTexts> numbered_records(int count) {
    std::vector<RecordTexts> out;
    for (int i = 1; i <= count; ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        out.push_back({"R" + number, "Name " + number});
    }
    return out;
}

inline const std::vector<FieldSpec> kCodeAndName = {{"Code", 3}, {"Name", 20}};

inline std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace gtd::test
