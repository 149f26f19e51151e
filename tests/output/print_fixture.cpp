/*
 * Prepares what the printing tests start from and reads back what they produce. PrintRoot writes
 * the compiled forms and the scrambled print parameters into a fake host's root and selects a
 * printer; test_declaration builds records by putting text at fixed offsets over blanks. After
 * printing, spooled_pages runs the spooled bytes through the preview, so that tests can look for
 * text on pages instead of printer commands.
 */
#include "print_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "mkroot/text_forms_data.hpp"
#include "platform/text/cp866.hpp"
#include "preview/printed_page.hpp"

namespace gtd::test {

Bytes cp866_of(std::string_view utf8) {
    return cp866::encode(utf8);
}

PrintRoot::PrintRoot(std::string_view top_offset, std::string_view net_weight) {
    std::string error;
    EXPECT_TRUE(mkroot::write_text_forms(host.dos().files, GTD_SOURCE_DIR "/data", &error))
        << error;
    std::vector<formats::SettingsEntry> entries;
    // Entry i is named p(i + 1), so top_offset at index 4 becomes p5 and net_weight at index 7
    // becomes p8. The order of this list matters.
    const std::string_view values[] = {"1",        " 05", "да ", "да ",
                                       top_offset, "нет", "   ", net_weight};
    for (std::size_t i = 0; i < std::size(values); ++i)
        entries.push_back({cp866_of("p" + std::to_string(i + 1)), cp866_of(values[i])});
    auto plain = formats::build_settings(entries);
    EXPECT_TRUE(plain);
    host.temp_root().write("cnf\\prnpar.cnf", formats::scrambled(*plain));
    // A 24-pin printer with the Russian form is the default; a test that needs another one calls
    // set_printer afterwards.
    set_printer(output::printer_bit::pins24 | output::printer_bit::russian_form);
}

// The text must fit into the record from offset on. Bytes after it are left as they were, which is
// why the records are filled with blanks first.
void put(formats::HeaderRecord& h, std::size_t offset, std::string_view utf8) {
    const Bytes b = cp866_of(utf8);
    std::copy(b.begin(), b.end(), h.begin() + static_cast<std::ptrdiff_t>(offset));
}
void put(formats::GoodsItemRecord& g, std::size_t offset, std::string_view utf8) {
    const Bytes b = cp866_of(utf8);
    std::copy(b.begin(), b.end(), g.begin() + static_cast<std::ptrdiff_t>(offset));
}

TestDeclaration test_declaration(std::size_t count) {
    TestDeclaration d;
    d.header.fill(' ');
    put(d.header, 2, "ИМ ");
    put(d.header, 5, "0");
    put(d.header, 6, "40 ");
    // The number of sheets: one item on the first, three on each further one. Five items give 1 +
    // 6 / 3 = 3.
    put(d.header, 9, std::to_string(1 + (count + 1) / 3));
    put(d.header, 11, "40123456");
    put(d.header, 19, "ОТПРАВИТЕЛЬ ГМБХ");
    put(d.header, 52, "ГАМБУРГ");
    put(d.header, 175, "21098765");
    put(d.header, 183, "ПОЛУЧАТЕЛЬ ООО");
    put(d.header, 374, std::to_string(count));
    put(d.header, 807, "грн");
    put(d.header, 1997, "00042/00001");
    put(d.header, 2146, "166");
    for (std::size_t k = 1; k <= count; ++k) {
        formats::GoodsItemRecord g;
        g.fill(' ');
        const std::string n = std::to_string(k);
        put(g, 0, "84.71.20.9" + n + "0");
        put(g, 24, "ТОВАР " + n);
        put(g, 384, n + "0.5");
        put(g, 398, n + "0");
        put(g, 846, n + "00.00");
        put(g, 888, n + "0.00");
        put(g, 930, n + ".50");
        std::string number = "  " + n;
        // Right-aligns the item number in three characters: "  2" for item 2, " 12" for item 12.
        put(g, 973, number.substr(number.size() - 3));
        d.items.push_back(g);
    }
    return d;
}

std::vector<std::string> spooled_pages(const FakeHost& host) {
    std::vector<std::string> pages;
    for (const auto& job : host.spooled) {
        // Jobs spooled as a file, such as a laser form, have no bytes to preview.
        if (job.bytes.empty()) continue;
        for (const auto& page : preview::read_job(job.bytes)) pages.push_back(page.text());
    }
    return pages;
}

}  // namespace gtd::test
