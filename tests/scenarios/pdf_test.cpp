// PDFs of print jobs through gtd-print-preview, read back by poppler's pdfinfo, pdftotext,
// pdffonts and pdfimages: jobs made for the test (ESC/P text and bit images, PCL), and the
// demo declaration printed by the suite into a folder of PDFs through the printer command.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/cp866.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

const std::string kPreview = (fs::path(GTD_BINARY).parent_path() / "gtd-print-preview").string();

std::string job_bytes(std::string_view utf8) {
    const auto bytes = cp866::encode(utf8);
    return {bytes.begin(), bytes.end()};
}

std::string pdf_info(const fs::path& pdf, std::string_view key) {
    const auto run = run_process({"pdfinfo", pdf.string()});
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key)) {
            const auto value = line.find_first_not_of(' ', key.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return "(no " + std::string(key) + ": " + run.err + ")";
}

std::string page_text(const fs::path& pdf, int page) {
    const std::string n = std::to_string(page);
    return run_process({"pdftotext", "-layout", "-f", n, "-l", n, pdf.string(), "-"}).out;
}

class PdfScenario : public Scenario {
  protected:
    fs::path write_job(const std::string& name, const std::string& bytes) {
        const fs::path file = scratch_.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    ProcessResult preview(std::vector<std::string> args) {
        args.insert(args.begin(), kPreview);
        return run_process(args);
    }
};

TEST_F(PdfScenario, TextPagesAreSelectableCyrillicOnTheirPaper) {
    // ESC @, condensed, two rows, a form feed, a second sheet
    const auto escp =
        write_job("escp.prn", "\x1B@\x0F" + job_bytes("Привет, мир: ГРУЗОВАЯ ДЕКЛАРАЦИЯ\r\n") +
                                  job_bytes("    вторая строка  ёЁ їЇ єЄ\r\n\x0C") +
                                  job_bytes("Лист 2\r\n\x0C"));
    // PCL: reset, cursor in 1/300 inch
    const auto pcl = write_job("pcl.prn",
                               "\x1B"
                               "E\x1B*p300x300Y" +
                                   job_bytes("Лазерный лист") + "\x0C");
    const struct {
        std::vector<std::string> options;
        fs::path job;
        std::string size;
    } cases[] = {
        {{}, escp, "595.276 x 864 pts"},  // fanfold of A4 width for a dot-matrix job
        {{}, pcl, "595.276 x 841.89 pts (A4)"},
        {{"--printer-block", "24"}, escp, "595.276 x 841.89 pts (A4)"},  // the laser printer's
        {{"--root", root().string()}, pcl, "595.276 x 864 pts"},  // the demo's 24-pin printer
    };
    for (const auto& c : cases) {
        const fs::path pdf = scratch_.path() / "out.pdf";
        auto args = c.options;
        args.insert(args.end(), {"--pdf", pdf.string(), c.job.string()});
        const auto run = preview(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pdf_info(pdf, "Page size:"), c.size) << c.job;
    }
    const fs::path pdf = scratch_.path() / "escp.pdf";
    ASSERT_EQ(preview({"--pdf", pdf.string(), escp.string()}).status, 0);
    EXPECT_EQ(pdf_info(pdf, "Pages:"), "2");
    const std::string first = page_text(pdf, 1);
    EXPECT_NE(first.find("Привет, мир: ГРУЗОВАЯ ДЕКЛАРАЦИЯ"), std::string::npos) << first;
    EXPECT_NE(first.find("    вторая строка"), std::string::npos) << first;
    EXPECT_NE(first.find("ёЁ їЇ єЄ"), std::string::npos) << first;
    EXPECT_NE(page_text(pdf, 2).find("Лист 2"), std::string::npos);
    const auto fonts = run_process({"pdffonts", pdf.string()}).out;
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
}

TEST_F(PdfScenario, BitImagesAtThePrintersResolution) {
    // 24-pin, 180 dots per inch: 180 columns of full dots, one form feed
    std::string image = "\x1B*\x27\xB4";
    image += '\0';
    image += std::string(180 * 3, '\xFF');
    const auto job = write_job("graphic.prn", image + "\r\n\x0C");
    const fs::path pdf = scratch_.path() / "graphic.pdf";
    ASSERT_EQ(preview({"--pdf", pdf.string(), job.string()}).status, 0);
    EXPECT_EQ(pdf_info(pdf, "Pages:"), "1");
    const auto images = run_process({"pdfimages", "-list", pdf.string()}).out;
    // page, number, type, width 180, height 24, ..., 180 dots per inch both ways
    EXPECT_NE(images.find("stencil   180    24"), std::string::npos) << images;
    EXPECT_NE(images.find("  180   180 "), std::string::npos) << images;
}

// The printer command of host.ini turns every job of the suite into a PDF in a folder.
TEST_F(PdfScenario, TheSuitesJobsBecomePdfsInAFolder) {
    const fs::path folder = scratch_.path() / "pdf";
    fs::create_directories(folder);
    std::ofstream(root() / "host" / "host.ini")
        << "printer-command = " << kPreview << " --root .. --pdf-folder " << folder.string()
        << " -\n";
    for (const std::string block : {"22", "2A", "24"}) {
        const Played played =
            play("Enter wait 1 Ctrl-P Esc \"н\"", {"--printer-block", block, "declar", "0"});
        ASSERT_EQ(played.status, 0) << played.err;
    }
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(folder)) pdfs.push_back(e.path());
    std::sort(pdfs.begin(), pdfs.end());
    // a sheet a PDF, in the order printed: the text sheets, the graphic ones, the laser ones
    // (each of the last two jobs, the form drawing and the data, printed on one sheet)
    ASSERT_EQ(pdfs.size(), 6u);
    EXPECT_FALSE(fs::exists(root() / "host" / "printer.prn"));
    for (const auto& pdf : pdfs) EXPECT_EQ(pdf_info(pdf, "Pages:"), "1") << pdf;
    EXPECT_EQ(pdf_info(pdfs[0], "Page size:"), "595.276 x 864 pts");
    const std::string main = page_text(pdfs[0], 1);
    for (const char* seen : {"форма МД-2", "УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ",
                             "ДЕМО: Nordhafen Computer GmbH", "ДЕМО: ООО \"Образец-Импэкс\""})
        EXPECT_NE(main.find(seen), std::string::npos) << seen << "\n" << main;
    EXPECT_NE(page_text(pdfs[1], 1).find("форма МД-3"), std::string::npos);
    for (const auto& graphic : {pdfs[2], pdfs[3]}) {
        const auto images = run_process({"pdfimages", "-list", graphic.string()}).out;
        EXPECT_NE(images.find("   1     0 stencil"), std::string::npos) << images;
        EXPECT_NE(images.find("  180   180 "), std::string::npos) << images;
    }
    for (const auto& laser : {pdfs[4], pdfs[5]}) {
        EXPECT_EQ(pdf_info(laser, "Page size:"), "595.276 x 841.89 pts (A4)");
        const std::string sheet = page_text(laser, 1);
        EXPECT_NE(sheet.find("ДЕМО: Nordhafen Computer GmbH"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ"), std::string::npos);
    }
    EXPECT_NE(page_text(pdfs[4], 1).find("форма МД-2"), std::string::npos);
    EXPECT_NE(page_text(pdfs[5], 1).find("форма МД-3"), std::string::npos);
}

TEST_F(PdfScenario, RefusedJobsMakeNoPdf) {
    const auto empty = write_job("empty.prn", "\x1B@");
    const fs::path pdf = scratch_.path() / "none.pdf";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--pdf", pdf.string(), empty.string()}, empty.string() + ": no page printed in the job"},
        {{"--pdf", pdf.string(), (scratch_.path() / "missing.prn").string()}, "cannot read"},
        {{"--pdf-folder", (scratch_.path() / "nowhere").string(), empty.string()},
         "is not a folder"},
        {{"--pdf", pdf.string(), "--printer-block", "2", empty.string()},
         "--printer-block takes hexadecimal bytes, not '2'"},
    };
    for (const auto& c : cases) {
        const auto run = preview(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(pdf));
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch_.path())) ++files;
    EXPECT_EQ(files, 1u) << "only the empty job";
}

}  // namespace
}  // namespace gtd::test
