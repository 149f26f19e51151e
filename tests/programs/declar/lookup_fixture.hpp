#pragma once
// Small dictionaries written into the editor's test root, and the form fields that look
// them up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "editor_fixture.hpp"
#include "formats/bytes.hpp"
#include "formats/declaration_form.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"

namespace gtd::test {

struct DictionaryField {
    std::string_view title;
    std::uint16_t width;
};

// A dictionary of the given fields and records (UTF-8 texts), stored as the editor finds it;
// the records numbered in `deleted` (from 1) are marked deleted and not counted as live.
inline void write_dictionary(TempRoot& root, std::string_view path,
                             const std::vector<DictionaryField>& fields,
                             std::initializer_list<std::vector<std::string_view>> records,
                             std::initializer_list<std::uint32_t> deleted = {}) {
    std::vector<formats::DictionaryFieldSpec> specs;
    for (const auto& f : fields) specs.push_back({cp(f.title), f.width});
    std::vector<formats::DictionaryTexts> texts;
    for (const auto& r : records) {
        formats::DictionaryTexts t;
        for (auto text : r) t.push_back(cp(text));
        texts.push_back(t);
    }
    auto plain = formats::build_dictionary(specs, texts);
    ASSERT_TRUE(plain) << path;
    auto header = formats::parse_dictionary_header(*plain);
    ASSERT_TRUE(header);
    for (auto number : deleted) {
        (*plain)[header->record_offset(number)] = formats::kRecordDeleted;
        --header->live_count;
    }
    formats::put_u32(*plain, formats::dictionary_header::live_count, header->live_count);
    root.write(path, formats::scrambled(*plain));
}

// The plain header and live records of a dictionary in the root.
struct StoredDictionary {
    formats::DictionaryHeader header;
    std::vector<formats::DictionaryRecord> records;
};
inline StoredDictionary read_dictionary(TempRoot& root, std::string_view path) {
    const auto plain = formats::descrambled(root.read(path));
    auto header = formats::parse_dictionary_header(
        std::span(plain).first(std::min(plain.size(), formats::kDictionaryHeaderMax)));
    if (!header) throw std::logic_error("not a dictionary");
    return {*header, formats::live_records(*header, plain)};
}

// A record as the chooser hands it over: status byte, then each text padded to its width.
inline Bytes chosen_record(const std::vector<DictionaryField>& fields,
                           std::initializer_list<std::string_view> texts) {
    Bytes record{formats::kRecordLive};
    auto text = texts.begin();
    for (const auto& f : fields) {
        Bytes t = text != texts.end() ? cp(*text++, f.width) : cp("", f.width);
        record.insert(record.end(), t.begin(), t.end());
    }
    return record;
}

// The first field of screen `screen` with the copy list.
inline const formats::FieldDescriptor& field_with(int screen, formats::CopyList list) {
    for (const auto& f : formats::screen_fields(screen))
        if (f.copy_list == list) return f;
    throw std::logic_error("no field with that copy list");
}

}  // namespace gtd::test
