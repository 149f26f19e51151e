/*
 * Puts scrambled settings and dictionary files and a plain description file in the fake host's
 * root, runs the editor on them and reads the stored bytes back. The path goes into the exchange
 * buffer at construction, so a test writes its files, queues input and then calls run().
 */
#include "programs/optset/optset_fixture.hpp"

#include <algorithm>

#include "fixtures/test_bytes.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"
#include "programs/optset/optset.hpp"

namespace gtd::test {

OptsetTest::OptsetTest() {
    host.colours[{4, 0x08}] = kWindowColour;
    host.colours[{4, 0x29}] = kValueColour;
    host.exchange_buffer.fill(0xEE);  // what a caller leaves behind the path's zero
    std::copy(kPath.begin(), kPath.end(), host.exchange_buffer.begin());
    host.exchange_buffer[kPath.size()] = 0;
    // Each field edit overwrites the copied screen, so the last edit's picture stays. Returning no
    // value leaves the edit to the queued input.
    host.on_edit_field = [this](const FieldEdit&) -> std::optional<FieldEditEnd> {
        shown_ = host.video();
        return std::nullopt;
    };
}

Bytes OptsetTest::shown_text(int row, int from, int count) const {
    Bytes text;
    for (int column = from; column < from + count; ++column)
        text.push_back(shown_.at(column, row).ch);
    return text;
}

void OptsetTest::write_settings(const std::vector<formats::SettingsEntry>& entries,
                                const Bytes& tail) {
    auto plain = formats::build_settings(entries);
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(plain);
    // The tail is added before scrambling, so plain() shows it again as it was given.
    plain->insert(plain->end(), tail.begin(), tail.end());
    host.temp_root().write(kPath, formats::scrambled(*plain));
}

void OptsetTest::write_description(const formats::DictionaryDescription& description) {
    auto bytes = formats::build_description(description);
    ASSERT_TRUE(bytes);
    host.temp_root().write(formats::description_path(kPath), *bytes);
}

void OptsetTest::write_dictionary(std::string_view path,
                                  const std::vector<formats::DictionaryFieldSpec>& fields,
                                  const std::vector<formats::DictionaryTexts>& records) {
    auto plain = formats::build_dictionary(fields, records);
    ASSERT_TRUE(plain);
    host.temp_root().write(path, formats::scrambled(*plain));
}

Bytes OptsetTest::stored() {
    return host.temp_root().read(kPath);
}

Bytes OptsetTest::plain() {
    return formats::descrambled(stored());
}

int OptsetTest::run() {
    return tools::optset_main(host);
}

}  // namespace gtd::test
