/*
 * Supplies the print tests with a prepared host, declarations with known contents and readers for
 * what was printed. PrintRoot writes the forms, the settings and the printer type that printing
 * depends on; test_declaration fills the records. After a print run the page functions turn the
 * spooled bytes back into text, and printed_words picks the words beside a caption.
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
    // EXPECT is used because the fatal ASSERT macros do not work in a constructor.
    EXPECT_TRUE(mkroot::write_text_forms(host.dos().files, GTD_SOURCE_DIR "/data", &error))
        << error;
    std::vector<formats::SettingsEntry> entries;
    // The position gives the name: the values become p1 to p8, so top_offset is p5 and net_weight
    // is p8. Moving an entry would change another setting.
    const std::string_view values[] = {"1",        " 05", "да ", "да ",
                                       top_offset, "нет", "   ", net_weight};
    for (std::size_t i = 0; i < std::size(values); ++i)
        entries.push_back({cp866_of("p" + std::to_string(i + 1)), cp866_of(values[i])});
    auto plain = formats::build_settings(entries);
    EXPECT_TRUE(plain);
    // The settings are stored scrambled, so the plain bytes cannot be written directly.
    host.temp_root().write("cnf\\prnpar.cnf", formats::scrambled(*plain));
    set_printer(output::printer_bit::pins24 | output::printer_bit::russian_form);
}

// Code page 866 has one byte for each character, so offsets and lengths count characters. Only the
// bytes of the text are written and the rest keep their blanks; the text must fit between offset
// and the end of the record.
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
    // One sheet for the first item and one more for each three that follow: 1 item gives 1, 2 to 4
    // items give 2, and 5 give 3.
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
        // Right-aligns the number in three columns by keeping the last three characters: 1 becomes
        // two blanks and 1, 12 becomes a blank and 12.
        put(g, 973, number.substr(number.size() - 3));
        d.items.push_back(g);
    }
    return d;
}

std::vector<std::string> spooled_pages(const FakeHost& host) {
    std::vector<std::string> pages;
    for (const auto& job : host.spooled) {
        // A job that names a file carries no bytes of its own and is passed over here;
        // printer_pages reads those as well.
        if (job.bytes.empty()) continue;
        for (const auto& page : preview::read_job(job.bytes)) pages.push_back(page.text());
    }
    return pages;
}

std::vector<std::string> printer_pages(FakeHost& host) {
    // The jobs are joined in spool order and read once, as the printer receives them, so a page
    // may run from one job into the next. In spooled_pages each job is read by itself.
    Bytes printer;
    for (const auto& job : host.spooled) {
        const Bytes bytes = job.file.empty() ? job.bytes : host.temp_root().read(job.file);
        printer.insert(printer.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::string> pages;
    for (const auto& page : preview::read_job(printer)) pages.push_back(page.text());
    return pages;
}

// Returns the words after the first occurrence of the caption, followed by those of up to more
// further lines, with single blanks between them. A caption that is not found gives an empty
// string.
std::string printed_words(const std::string& page, std::string_view caption, std::size_t more) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < page.size();) {
        // Without a further line end the line runs to the end of the page, and the step past it
        // ends the loop.
        const auto end = std::min(page.find('\n', at), page.size());
        lines.push_back(page.substr(at, end - at));
        at = end + 1;
    }
    std::string words;
    auto add = [&](std::string_view framed) {
        std::string text(framed);  // the frame's sides are no words
        // The side takes three bytes in UTF-8 and is replaced by one blank, so words on either
        // side of it stay apart.
        for (std::size_t side; (side = text.find("│")) != std::string::npos;)
            text.replace(side, std::string_view("│").size(), " ");
        std::size_t at = 0;
        while (at < text.size()) {
            const auto from = text.find_first_not_of(' ', at);
            if (from == std::string_view::npos) break;
            const auto to = std::min(text.find(' ', from), text.size());
            if (!words.empty()) words += ' ';
            words += text.substr(from, to - from);
            at = to;
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto found = lines[i].find(caption);
        if (found == std::string::npos) continue;
        add(std::string_view(lines[i]).substr(found + caption.size()));
        // Following lines are taken whole, from their first column, and the count stops early at
        // the end of the page.
        for (std::size_t k = 1; k <= more && i + k < lines.size(); ++k) add(lines[i + k]);
        break;
    }
    return words;
}

}  // namespace gtd::test
