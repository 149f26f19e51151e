#pragma once
// The electronic copy's tests: a scripted host on a root with the copy's table files and
// converter data, the declarant and currency settings, drive A, and declarations whose
// boxes hold values a test can find again in the copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "mkroot/copy_files.hpp"
#include "support/fake_host.hpp"

namespace gtd::test::copy {

// The declarant of cnf\dekl.cnf entry 3: characters 1-5, 7-9 and 13-17 go into the copy.
inline constexpr std::string_view kDeclarant = "12500-001-0000042";

// A declaration with `items` goods items and a few boxes set; the rest blank.
inline formats::Declaration sample_declaration(std::uint16_t number, std::size_t items) {
    formats::Declaration d;
    d.header.fill(' ');
    auto put = [](auto& record, std::size_t at, std::string_view text) {
        const auto b = cp866::encode(text);
        std::copy(b.begin(), b.end(), record.begin() + static_cast<long>(at));
    };
    const auto digits = formats::number_digits(number);
    put(d.header, 1997, std::string(digits.begin(), digits.end()));
    put(d.header, 2, "ИМ 40");
    put(d.header, 367, "12500/6");
    put(d.header, 19, "Отправитель");
    put(d.header, 602, "05/03/96");
    put(d.header, 2008, "15/01/96");
    put(d.header, 1051, "1234.50");
    put(d.header, 776, "5.1234");
    put(d.header, 1082, "10");  // box 47а line 1: kind, base, rate, sum
    put(d.header, 1084, "125.00");
    put(d.header, 1096, "0.20");
    put(d.header, 1105, "0.25");
    for (std::size_t k = 0; k < items; ++k) {
        formats::GoodsItemRecord g;
        g.fill(' ');
        put(g, 0, "84.71.20.90" + std::to_string(k));
        put(g, 24, "Товар " + std::to_string(k + 1));
        put(g, 340, "12.5");
        put(g, 809, "-250.75");
        put(g, 821, "020");  // box 47 row 1: kind, base, rate, sum, form
        put(g, 825, "1000.00");
        put(g, 837, "5.00");
        put(g, 846, "50.00");
        put(g, 861, "01");
        put(g, 973, k < 9 ? "  " + std::to_string(k + 1) : " " + std::to_string(k + 1));
        d.items.push_back(g);
    }
    return d;
}

class CopyTest : public testing::Test {
  protected:
    CopyTest() {
        auto built = mkroot::write_copy_files(host.dos().files);
        EXPECT_TRUE(built.ok()) << built.error.text();
        settings("cnf\\dekl.cnf", {"Name", "Code", "Declarant"},
                 {"x", "y", std::string(kDeclarant)});
        settings("cnf\\system.cnf", {"a", "b", "c", "d", "Currency"}, {"1", "2", "3", "4", "980"});
        std::filesystem::create_directories(host.temp_root().at("host/a"));
    }

    void settings(std::string_view path, std::vector<std::string> names,
                  std::vector<std::string> values) {
        std::vector<formats::SettingsEntry> entries;
        for (std::size_t i = 0; i < names.size(); ++i)
            entries.push_back({cp866::encode(names[i]), cp866::encode(values[i])});
        host.temp_root().write(path, formats::scrambled(*formats::build_settings(entries)));
    }

    FakeHost host;
};

}  // namespace gtd::test::copy
