// gtd-print-preview [--png PREFIX | --pdf OUT | --pdf-folder DIR] JOB...: the pages of printer
// jobs (a spooled job, the host's printer.prn, or standard input as "-") as UTF-8 text, PNG
// images of the pages printed as bit images, or one PDF.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/result/result.hpp"
#include "preview/pdf_document.hpp"
#include "preview/png_image.hpp"
#include "preview/printed_page.hpp"

namespace {

namespace fs = std::filesystem;
using gtd::failure;
using gtd::preview::PrintedPage;
// Done, or the message that says why not.
using Written = gtd::Result<gtd::Nothing, std::string>;

constexpr const char* kUsage =
    "usage: gtd-print-preview [options] JOB...\n"
    "  Shows ESC/P and PCL printer jobs (a file, or - for standard input): text pages as\n"
    "  UTF-8 on standard output, one form feed line between pages; pages printed as bit\n"
    "  images and laser pages (the whole A4 sheet, blank ones included) go to PREFIX-N.png\n"
    "  (PREFIX defaults to the first job's name), their names shown before their text.\n"
    "  --png PREFIX          where those pages' images go\n"
    "  --pdf OUT             every page of the jobs into one PDF file OUT, a page per sheet\n"
    "  --pdf-folder DIR      each job into a PDF of its own in DIR (job-DATE-TIME-NNN.pdf)\n"
    "  --printer-block HEX   the paper of this printer block (low byte first); default: the\n"
    "                        block of --root, else A4 for PCL jobs, fanfold for ESC/P ones\n"
    "  --root DIR            the installation whose host/printer.blk names the printer\n";

struct Options {
    std::vector<std::string> jobs;
    std::string png_prefix;
    std::optional<fs::path> pdf, pdf_folder;
    std::optional<std::uint8_t> printer_bits;
};

int complain(const std::string& why) {
    std::cerr << "gtd-print-preview: " << why << "\n";
    return 1;
}

bool read_job(const std::string& name, std::vector<std::uint8_t>& into) {
    if (name == "-") {
        into.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    into.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::optional<std::uint8_t> hex_byte(const std::string& text) {
    if (text.size() < 2 || text.size() % 2 != 0) return std::nullopt;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return static_cast<std::uint8_t>(std::stoi(text.substr(0, 2), nullptr, 16));
}

// The first byte of ROOT/host/printer.blk; a missing block is the host's empty one.
gtd::Result<std::uint8_t, std::string> root_printer_bits(const fs::path& root) {
    const fs::path block = root / "host" / "printer.blk";
    std::ifstream in(block, std::ios::binary);
    char first = 0;
    if (!in || !in.get(first)) return failure("cannot read the printer block " + block.string());
    return {static_cast<std::uint8_t>(first), {}};
}

// The PDF is made beside its name and takes it only when whole: a failed run leaves no torn
// file, and --pdf-folder never replaces a file that is there.
Written write_pdf_file(const std::vector<PrintedPage>& pages, gtd::preview::Paper paper,
                       const fs::path& target, bool keep_existing) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temporary = (folder / ("." + target.filename().string() + "-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return failure(target.string() + ": cannot be created");
    // mkstemp makes the file for its owner alone; the PDF gets what a new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    Written written = gtd::preview::write_pdf(pages, paper, temporary);
    if (written.ok() && keep_existing) {
        if (::link(temporary.c_str(), target.c_str()) != 0)
            written = failure(target.string() + ": cannot be created");
        ::unlink(temporary.c_str());
    } else if (written.ok()) {
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            written = failure(target.string() + ": cannot be written");
    }
    if (!written.ok()) ::unlink(temporary.c_str());
    return written;
}

// job-YYYYMMDD-HHMMSS-NNN.pdf: the names sort in the order the jobs came.
Written write_into_folder(const std::vector<PrintedPage>& pages, gtd::preview::Paper paper,
                          const fs::path& folder) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "job-%Y%m%d-%H%M%S-", std::localtime(&now));
    for (int n = 1; n < 1000; ++n) {
        std::string name = std::to_string(n);
        name = std::string(stamp) + std::string(3 - name.size(), '0') + name + ".pdf";
        if (fs::exists(folder / name)) continue;
        Written written = write_pdf_file(pages, paper, folder / name, true);
        if (written.ok()) return written;
        if (fs::exists(folder / name)) continue;  // taken meanwhile by another job
        return written;
    }
    return failure(folder.string() + ": no free name for the job");
}

// A job whose last sheet is not ejected (the laser form drawing before the data of its sheet)
// leaves that sheet in the printer: for --pdf-folder its bytes wait in the folder, hidden, and
// go in front of the next job, so that the sheet becomes one PDF page when a job ends it.
constexpr const char* kOpenSheet = ".gtd-open-sheet.prn";

// The waiting bytes put in front of the job; a folder without them leaves the job as it is.
bool read_open_sheet(const fs::path& file, std::vector<std::uint8_t>& job) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return !ec;
    std::vector<std::uint8_t> waiting;
    if (!read_job(file.string(), waiting)) return false;
    job.insert(job.begin(), waiting.begin(), waiting.end());
    return true;
}

// Written beside its name and renamed over it, so a kill leaves the old bytes or the new.
bool keep_open_sheet(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    return ::rename(temporary.c_str(), file.c_str()) == 0;
}

bool forget_open_sheet(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    return !ec;
}

int show_text_and_png(const Options& options, const std::vector<std::vector<PrintedPage>>& jobs) {
    const std::string prefix =
        options.png_prefix.empty() ? options.jobs.front() : options.png_prefix;
    int page_number = 0;
    bool first = true;
    for (const auto& pages : jobs)
        for (const auto& page : pages) {
            if (!first) std::cout << "\f\n";
            first = false;
            ++page_number;
            if (!page.has_dots() && !page.has_paper()) {
                std::cout << page.text();
                continue;
            }
            const std::string png = prefix + "-" + std::to_string(page_number) + ".png";
            if (auto written = gtd::preview::write_png(page, png); !written.ok())
                return complain(written.error);
            std::cout << "[" << png << "]\n" << page.text();
        }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::optional<fs::path> root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--png" && has_value) {
            options.png_prefix = argv[++i];
        } else if (arg == "--pdf" && has_value) {
            options.pdf = argv[++i];
        } else if (arg == "--pdf-folder" && has_value) {
            options.pdf_folder = argv[++i];
        } else if (arg == "--root" && has_value) {
            root = argv[++i];
        } else if (arg == "--printer-block" && has_value) {
            options.printer_bits = hex_byte(argv[++i]);
            if (!options.printer_bits)
                return complain(std::string("--printer-block takes hexadecimal bytes, not '") +
                                argv[i] + "'");
        } else if (arg == "--help" || arg == "-h" || (arg.starts_with("--") && arg.size() > 2)) {
            std::cerr << kUsage;
            return arg == "--help" || arg == "-h" ? 0 : 2;
        } else {
            options.jobs.push_back(arg);
        }
    }
    if (options.jobs.empty() || (options.pdf && options.pdf_folder)) {
        std::cerr << kUsage;
        return 2;
    }
    if (root && !options.printer_bits) {
        auto bits = root_printer_bits(*root);
        if (!bits.ok()) return complain(bits.error);
        options.printer_bits = bits.value;
    }
    if (options.pdf_folder && !fs::is_directory(*options.pdf_folder))
        return complain(options.pdf_folder->string() + " is not a folder");

    std::vector<std::vector<PrintedPage>> jobs;
    std::vector<gtd::preview::Paper> papers;
    for (const auto& name : options.jobs) {
        std::vector<std::uint8_t> job;
        if (!read_job(name, job)) return complain("cannot read " + name);
        // A sheet the job before left in the printer is printed on by this one.
        const auto open_sheet = options.pdf_folder ? *options.pdf_folder / kOpenSheet : fs::path();
        if (options.pdf_folder && !read_open_sheet(open_sheet, job))
            return complain("cannot read " + open_sheet.string());
        jobs.push_back(gtd::preview::read_job(job));
        if ((options.pdf || options.pdf_folder) && jobs.back().empty())
            return complain(name + ": no page printed in the job, no PDF made");
        papers.push_back(options.printer_bits
                             ? gtd::preview::paper_of_printer(*options.printer_bits)
                             : gtd::preview::paper_of_job(job));
        if (!options.pdf_folder) continue;
        const bool open = !jobs.back().back().ejected();
        if (!(open ? keep_open_sheet(open_sheet, job) : forget_open_sheet(open_sheet)))
            return complain("cannot write " + open_sheet.string());
        if (open) jobs.back().clear();  // its PDF comes with the job that ends the sheet
    }
    if (options.pdf) {
        std::vector<PrintedPage> pages;
        for (auto& job : jobs) std::move(job.begin(), job.end(), std::back_inserter(pages));
        const Written written = write_pdf_file(pages, papers.front(), *options.pdf, false);
        gtd::preview::release_pdf_caches();
        return written.ok() ? 0 : complain(written.error);
    }
    if (options.pdf_folder) {
        Written written;
        for (std::size_t i = 0; written.ok() && i < jobs.size(); ++i)
            if (!jobs[i].empty())
                written = write_into_folder(jobs[i], papers[i], *options.pdf_folder);
        gtd::preview::release_pdf_caches();
        return written.ok() ? 0 : complain(written.error);
    }
    return show_text_and_png(options, jobs);
}
