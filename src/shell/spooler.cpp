#include "shell/spooler.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>
#include <system_error>

#include "formats/host_settings.hpp"

namespace gtd::shell {

namespace {

// NNNNNN-DDDDD.prn
constexpr std::size_t kSubmissionDigits = 6, kDocumentDigits = 5;
constexpr std::string_view kJobExtension = ".prn";
constexpr std::size_t kJobNameLength = kSubmissionDigits + 1 + kDocumentDigits + 4;

std::string job_name(std::uint32_t submission, std::uint16_t document) {
    char name[kJobNameLength + 1];
    std::snprintf(name, sizeof name, "%06u-%05u.prn", static_cast<unsigned>(submission),
                  static_cast<unsigned>(document));
    return name;
}

std::optional<std::uint32_t> digits_value(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

// A job file's numbers; nullopt for anything else in the folder (a job still being written).
std::optional<SpoolJob> parse_job_name(std::string_view name) {
    if (name.size() != kJobNameLength || name[kSubmissionDigits] != '-' ||
        !name.ends_with(kJobExtension))
        return std::nullopt;
    auto submission = digits_value(name.substr(0, kSubmissionDigits));
    auto document = digits_value(name.substr(kSubmissionDigits + 1, kDocumentDigits));
    if (!submission || !document || *document > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return SpoolJob{*submission, static_cast<std::uint16_t>(*document), 0, {}};
}

}  // namespace

Spooler::Spooler(std::filesystem::path spool_dir, dos::PrinterSink& sink, dos::Files& files)
    : dir_(std::move(spool_dir)), sink_(sink), files_(files) {}

std::vector<SpoolJob> Spooler::queue() const {
    std::vector<SpoolJob> jobs;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end;
         it.increment(error)) {
        auto job = parse_job_name(it->path().filename().string());
        std::error_code size_error;
        auto size = it->file_size(size_error);
        if (!job || size_error || !it->is_regular_file(size_error)) continue;
        job->size = size;
        job->file = it->path();
        jobs.push_back(std::move(*job));
    }
    std::sort(jobs.begin(), jobs.end(), [](const SpoolJob& a, const SpoolJob& b) {
        return a.submission != b.submission ? a.submission < b.submission : a.document < b.document;
    });
    return jobs;
}

// Numbers go on after the highest job waiting; when the six digits run out they start again
// at 1 once the queue has emptied.
std::optional<std::uint32_t> Spooler::next_submission() {
    if (next_ == 0 || next_ > kLastSubmission) {
        auto jobs = queue();
        next_ = jobs.empty() ? 1 : jobs.back().submission + 1;
    }
    if (next_ > kLastSubmission) return std::nullopt;
    return next_++;
}

bool Spooler::submit(std::span<const std::uint8_t> bytes, std::uint16_t document) {
    if (bytes.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    if (error) return false;
    for (auto submission = next_submission(); submission; submission = next_submission()) {
        auto file = dir_ / job_name(*submission, document);
        if (std::filesystem::exists(file, error)) continue;  // left by another host run
        return files_.replace_host_file(file, bytes) == dos::error::none;
    }
    return false;
}

void Spooler::feed() {
    for (const auto& job : queue()) {
        auto bytes = read_host_file(job.file, std::numeric_limits<std::uint64_t>::max());
        std::error_code error;
        if (!bytes) {
            if (!std::filesystem::exists(job.file, error) && !error) continue;  // cancelled
            return;
        }
        if (!sink_.write(*bytes)) return;
        // A job that cannot be removed would print twice; stop rather than go on past it.
        if (!std::filesystem::remove(job.file, error) || error) return;
    }
}

// Removes every job, and whatever an interrupted submission left behind.
void Spooler::cancel_all() {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end;
         it.increment(error))
        if (std::error_code kind; it->is_regular_file(kind)) files.push_back(it->path());
    for (const auto& file : files) std::filesystem::remove(file, error);
}

}  // namespace gtd::shell
