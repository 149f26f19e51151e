// gtd-print-preview [--png PREFIX] JOB...: the pages of printer jobs (a spooled job, or the
// host's printer.prn) as UTF-8 text, and the pages printed as bit images as PNG files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "preview/png_image.hpp"
#include "preview/printed_page.hpp"

namespace {

constexpr const char* kUsage =
    "usage: gtd-print-preview [--png PREFIX] JOB...\n"
    "  Shows ESC/P and PCL printer jobs: text pages as UTF-8 on standard output, one form\n"
    "  feed line between pages; pages printed as bit images and laser pages (the whole A4\n"
    "  sheet, blank ones included) go to PREFIX-N.png (PREFIX defaults to the first job's\n"
    "  name), their names shown before their text.\n";

bool read_file(const std::string& name, std::vector<std::uint8_t>& into) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    into.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> jobs;
    std::string prefix;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--png" && i + 1 < argc) {
            prefix = argv[++i];
        } else if (arg == "--help" || arg == "-h" || (arg.starts_with("--") && arg.size() > 2)) {
            std::cerr << kUsage;
            return arg == "--help" || arg == "-h" ? 0 : 2;
        } else {
            jobs.push_back(arg);
        }
    }
    if (jobs.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (prefix.empty()) prefix = jobs.front();
    int page_number = 0;
    bool first = true;
    for (const auto& name : jobs) {
        std::vector<std::uint8_t> job;
        if (!read_file(name, job)) {
            std::cerr << "gtd-print-preview: cannot read " << name << "\n";
            return 1;
        }
        for (const auto& page : gtd::preview::read_job(job)) {
            if (!first) std::cout << "\f\n";
            first = false;
            if (page.has_dots() || page.has_paper()) {
                const std::string png = prefix + "-" + std::to_string(++page_number) + ".png";
                std::string error;
                if (!gtd::preview::write_png(page, png, &error)) {
                    std::cerr << "gtd-print-preview: " << error << "\n";
                    return 1;
                }
                std::cout << "[" << png << "]\n" << page.text();
            } else {
                ++page_number;
                std::cout << page.text();
            }
        }
    }
    return 0;
}
