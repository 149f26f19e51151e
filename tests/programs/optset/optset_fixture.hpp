#pragma once
// A settings file in a scripted host's root, its description file and lookup dictionaries,
// and the settings-file editor run on it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/dictionary_description.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/settings_file.hpp"
#include "support/fake_host.hpp"

namespace gtd::test {

class OptsetTest : public testing::Test {
  protected:
    static constexpr std::string_view kPath = "cnf\\test.cnf";
    static constexpr std::uint8_t kWindowColour = 0x1F, kValueColour = 0x4E;

    OptsetTest();

    // The file as stored: the entries, the end marker, then `tail` (plain) behind it.
    void write_settings(const std::vector<formats::SettingsEntry>& entries, const Bytes& tail = {});
    void write_description(const formats::DictionaryDescription& description);
    void write_dictionary(std::string_view path,
                          const std::vector<formats::DictionaryFieldSpec>& fields,
                          const std::vector<formats::DictionaryTexts>& records);
    Bytes stored();  // the settings file as it is now
    Bytes plain();   // the same descrambled
    int run();
    // The screen as the last field edit found it (the window is closed when the run ends).
    Bytes shown_text(int row, int from, int count) const;
    std::uint8_t shown_attribute(int column, int row) const { return shown_.at(column, row).attr; }

    FakeHost host;

  private:
    screen::VideoBuffer shown_;
};

}  // namespace gtd::test
