#pragma once
// The host's print spooler: every job is kept as host/spool/NNNNNN-DDDDD.prn (submission
// number, declaration number) and handed, in order, to the printer sink. Its folder and the
// printer file are reached through the root's boundary: a link out of the root takes nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/file.hpp"
#include "platform/dos/files.hpp"
#include "platform/dos/printer_port.hpp"

namespace gtd::shell {

// The printer behind the port and the spooler: appends to a file (host/printer.prn by
// default) or pipes each write into a command from host/host.ini (e.g. a raw print queue).
class PrinterSinkImpl : public dos::PrinterSink {
  public:
    // command empty: append to file (relative to the root). Otherwise the command's words,
    // split at blanks, are the program and its arguments; no shell reads them. It runs once
    // per write, in the file's folder, and has printed the bytes when it exits with 0.
    PrinterSinkImpl(dos::Beneath root, std::filesystem::path file, std::string command);
    bool write(std::span<const std::uint8_t> bytes) override;

  private:
    bool append_to_file(std::span<const std::uint8_t> bytes);
    bool pipe_to_command(std::span<const std::uint8_t> bytes);

    dos::Beneath root_;
    std::filesystem::path file_;
    std::vector<std::string> command_;
};

struct SpoolJob {
    std::uint32_t submission = 0;
    std::uint16_t document = 0;
    std::uint64_t size = 0;
    std::filesystem::path file;  // relative to the root
};

class Spooler {
  public:
    // Jobs are stored through the safe replace of `files`, in spool_dir (relative to the root).
    Spooler(std::filesystem::path spool_dir, dos::PrinterSink& sink, dos::Files& files);
    // Keeps the bytes as a new job; false when it could not be stored. An empty job prints
    // nothing and is not kept.
    bool submit(std::span<const std::uint8_t> bytes, std::uint16_t document);
    // Hands waiting jobs to the sink in submission order, removing each one that printed.
    // Stops at the first job the sink refuses (it stays queued).
    void feed();
    // Jobs submitted from here on are written as they come but named and printed only by
    // end_group, all together in one group commit (the many jobs of a list printing).
    void begin_group();
    // False when a job the group took could not be made durable or named (it is not printed;
    // the others are). A job refused already by submit() is not counted again.
    bool end_group();
    // Whether a group is open, and its jobs dropped unnamed (the program that began it ended
    // without ending it): none of them prints.
    bool grouping() const { return group_.has_value(); }
    void drop_group() { group_.reset(); }
    // Removes every waiting job: the files named as jobs, nothing else of the folder.
    void cancel_all();
    std::vector<SpoolJob> queue() const;

    static constexpr std::uint32_t kLastSubmission = 999999;  // six digits in the name

  private:
    std::optional<std::uint32_t> next_submission();
    bool keep_in_group(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    std::filesystem::path dir_;
    dos::PrinterSink& sink_;
    dos::Files& files_;
    std::uint32_t next_ = 0;  // 0: not yet read from the folder
    // While a group is open: the jobs written, not yet committed (each closed with its
    // temporary if it never is).
    std::optional<std::vector<dos::File>> group_;
};

}  // namespace gtd::shell
