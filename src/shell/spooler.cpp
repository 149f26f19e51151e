/*
 * Keeps print jobs as numbered files in a spool folder and passes them to the printer sink in the
 * order of their numbers. A submitted job takes the next number and is stored at once under its
 * final name or, while a group is open, written to a file that gets its name when end_group
 * commits the group. The folder is read afresh for each listing, so printing, cancelling and
 * numbering go by the files found there. Storing a job does not print it: the caller runs feed
 * afterwards, while end_group does so itself.
 */
#include "shell/spooler.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <string_view>

#include "formats/host_settings.hpp"
#include "platform/dos/directory_blocks.hpp"
#include "platform/text/digits.hpp"

namespace gtd::shell {

namespace {

// Bytes of a grouped job written per call.
constexpr std::size_t kWriteBlock = 0x8000;

// NNNNNN-DDDDD.prn
constexpr std::size_t kSubmissionDigits = 6, kDocumentDigits = 5;
constexpr std::string_view kJobExtension = ".prn";
// The 4 is the length of kJobExtension, so a name has 6 + 1 + 5 + 4 = 16 characters.
constexpr std::size_t kJobNameLength = kSubmissionDigits + 1 + kDocumentDigits + 4;

std::string job_name(std::uint32_t submission, std::uint16_t document) {
    // One byte more for the closing zero. A submission up to kLastSubmission and a 16-bit document
    // fill the name exactly: 12 and 345 give 000012-00345.prn.
    char name[kJobNameLength + 1];
    std::snprintf(name, sizeof name, "%06u-%05u.prn", static_cast<unsigned>(submission),
                  static_cast<unsigned>(document));
    return name;
}

// A job file's numbers; nullopt for anything else in the folder (a job still being written).
std::optional<SpoolJob> parse_job_name(std::string_view name) {
    if (name.size() != kJobNameLength || name[kSubmissionDigits] != '-' ||
        !name.ends_with(kJobExtension))
        return std::nullopt;
    auto submission = text::digits_value(name.substr(0, kSubmissionDigits));
    auto document = text::digits_value(name.substr(kSubmissionDigits + 1, kDocumentDigits));
    // Five digits can exceed 16 bits: a document of 70000 is turned away here, where the cast
    // below would wrap it.
    if (!submission || !document || *document > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return SpoolJob{
        static_cast<std::uint32_t>(*submission), static_cast<std::uint16_t>(*document), 0, {}};
}

}  // namespace

Spooler::Spooler(std::filesystem::path spool_dir, dos::PrinterSink& sink, dos::Files& files)
    : dir_(std::move(spool_dir)), sink_(sink), files_(files) {}

std::vector<SpoolJob> Spooler::queue() const {
    std::vector<SpoolJob> jobs;
    const dos::Beneath& root = files_.root_folder();
    const int dir = root.open(dir_, O_RDONLY | O_DIRECTORY);
    if (dir < 0) return jobs;
    dos::for_each_directory_entry(dir, [&](std::string_view name, unsigned char) {
        auto job = parse_job_name(name);
        struct stat entry {};
        // A link in the folder is no job of the spooler's, wherever it leads.
        if (!job || ::fstatat(dir, std::string(name).c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(entry.st_mode))
            return;
        job->size = static_cast<std::uint64_t>(entry.st_size);
        job->file = dir_ / name;
        jobs.push_back(std::move(*job));
    });
    ::close(dir);
    // Directory entries come in no set order, while feed prints from the front and next_submission
    // takes the highest number from the back.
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
        // With 41 as the highest job waiting, next_ becomes 42. With 999999 waiting it becomes
        // 1000000, which the check below refuses, and the next call reads the folder again.
        next_ = jobs.empty() ? 1 : jobs.back().submission + 1;
    }
    if (next_ > kLastSubmission) return std::nullopt;
    return next_++;
}

bool Spooler::submit(std::span<const std::uint8_t> bytes, std::uint16_t document) {
    if (bytes.empty()) return true;
    const dos::Beneath& root = files_.root_folder();
    if (root.make_directories(dir_) != 0) return false;
    for (auto submission = next_submission(); submission; submission = next_submission()) {
        auto file = dir_ / job_name(*submission, document);
        const int taken = root.open(file, O_PATH | O_NOFOLLOW);
        if (taken >= 0) {  // left by another host run
            ::close(taken);
            continue;
        }
        if (group_) return keep_in_group(file, bytes);
        return files_.replace_host_file(file, bytes) == dos::error::none;
    }
    return false;
}

bool Spooler::keep_in_group(const std::filesystem::path& file,
                            std::span<const std::uint8_t> bytes) {
    auto begun = dos::File::begin_replace_host_file(files_, file);
    if (!begun.ok()) return false;
    // A write may take less than it was offered, so the position moves by the count taken; a count
    // of 0 has to fail or the loop would not end. With full writes, 70000 bytes go as 32768, 32768
    // and 4464.
    for (std::size_t at = 0; at < bytes.size();) {
        const auto written =
            begun.value.write(bytes.subspan(at, std::min(kWriteBlock, bytes.size() - at)));
        if (!written.ok() || written.value == 0) return false;  // dropped with its temporary
        at += written.value;
    }
    group_->push_back(std::move(begun.value));
    return true;
}

void Spooler::begin_group() {
    if (!group_) group_.emplace();
}

bool Spooler::end_group() {
    if (!group_) return true;
    const auto committed = dos::commit_replaces(files_, *group_);
    group_.reset();
    // Runs even when a commit failed, so that the jobs that did get their names are printed.
    feed();
    return std::all_of(committed.begin(), committed.end(),
                       [](dos::Error e) { return e == dos::error::none; });
}

void Spooler::feed() {
    const dos::Beneath& root = files_.root_folder();
    for (const auto& job : queue()) {
        auto bytes = read_host_file(root, job.file, std::numeric_limits<std::uint64_t>::max());
        if (!bytes) {
            if (errno == ENOENT) continue;  // cancelled
            return;
        }
        // A refusal ends the whole round, so a later job does not overtake this one.
        if (!sink_.write(*bytes)) return;
        // A job that cannot be removed would print twice; stop rather than go on past it.
        if (root.remove(job.file) != 0) return;
    }
}

void Spooler::cancel_all() {
    const dos::Beneath& root = files_.root_folder();
    // Jobs of an open group have no names yet, so queue does not list them and they stay.
    for (const auto& job : queue()) root.remove(job.file);
}

}  // namespace gtd::shell
