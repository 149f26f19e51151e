/*
 * Writes chosen declarations as CSV or JSON to a file or standard output. The line is checked
 * fully before the installation is touched, and the declarations are chosen before any output file
 * is made. The exporter then writes into a staged temporary file, and only a successful commit
 * makes the result visible. Each early return after staging lets the destructor remove the
 * temporary file.
 */
#include "app/commands/export_command.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/commands/command_arguments.hpp"
#include "opendata/declaration_export.hpp"

namespace gtd {

namespace {

namespace fs = std::filesystem;
constexpr std::string_view kName = "export";
constexpr CommandOption kOptions[] = {{"--format", true}, {"--output", true}};

struct Format {
    std::string_view name;
    opendata::ExportFormat format;
};
constexpr Format kFormats[] = {{"csv", opendata::ExportFormat::csv},
                               {"json", opendata::ExportFormat::json}};

// The export is written whole beside its target (or in the temporary folder for standard
// output) and only then takes its place, so a refused export leaves nothing behind.
class Staging {
  public:
    // Failure is not thrown: an empty path or an unopened stream makes ready() false, which the
    // caller must test before writing.
    explicit Staging(const std::optional<fs::path>& target) : target_(target) {
        // The staged file sits in the target's own folder because rename cannot cross file
        // systems. A bare name such as "a.csv" has an empty parent, hence the ".".
        const fs::path folder =
            target ? (target->parent_path().empty() ? fs::path(".") : target->parent_path())
                   : fs::temp_directory_path();
        const std::string base = target ? target->filename().string() : "gtd-export";
        // For "out/a.csv" this gives "out/.a.csv-XXXXXX"; mkstemp replaces the six X's inside the
        // string, so path_ then holds the real name.
        path_ = (folder / ("." + base + "-XXXXXX")).string();
        const int fd = ::mkstemp(path_.data());
        if (fd < 0) {
            // An emptied path tells the destructor that there is no file to remove.
            path_.clear();
            return;
        }
        // mkstemp makes the file for its owner alone; the export gets what a new file gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        ::close(fd);
        // The descriptor was needed only to create the file and set its mode; the stream opens it
        // again by name.
        out_.open(path_, std::ios::binary | std::ios::trunc);
    }
    ~Staging() {
        // Runs after refusals and also after a successful copy to standard output; only a
        // completed rename has emptied the path.
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    // A copy would share the path, and the first one destroyed would unlink the other's file.
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    bool ready() const { return !path_.empty() && out_.is_open(); }
    std::ostream& out() { return out_; }

    // The staged bytes to the target, or to standard output; false when that fails.
    bool commit() {
        // Closing pushes out the last buffered bytes, so a full disk may show only here; the state
        // is tested after it for that reason.
        out_.close();
        if (out_.fail()) return false;
        if (!target_) {
            std::ifstream in(path_, std::ios::binary);
            std::cout << in.rdbuf();
            std::cout.flush();
            return static_cast<bool>(std::cout);
        }
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        // The bytes are forced to disk before the rename, so the target's name is not given to
        // data that is still unwritten.
        const bool flushed = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!flushed || ::rename(path_.c_str(), target_->c_str()) != 0) return false;
        // The temporary name is gone after the rename, so the destructor must have nothing left to
        // unlink.
        path_.clear();
        return true;
    }

  private:
    std::optional<fs::path> target_;
    std::string path_;
    std::ofstream out_;
};

}  // namespace

int run_export_command(std::span<const std::string_view> args) {
    const CommandArguments line = parse_command_arguments(args, kOptions);
    if (!line.error.empty()) return command_says(kName, kCommandBadLine, line.error);
    const auto format_name = line.option("--format");
    const Format* format = nullptr;
    for (const auto& f : kFormats)
        if (format_name && f.name == *format_name) format = &f;
    // Covers both a missing --format and an unknown value; only the second has a value to quote.
    if (!format)
        return command_says(kName, kCommandBadLine,
                            "--format takes csv or json" +
                                (format_name ? ", not '" + *format_name + "'" : std::string()));
    std::vector<std::uint32_t> numbers;
    for (auto word : line.words) {
        auto number = opendata::declaration_number(word);
        if (!number)
            return command_says(
                kName, kCommandBadLine,
                "a declaration number is 1 to 5 digits, not '" + std::string(word) + "'");
        numbers.push_back(*number);
    }
    const auto root = installation_root(line);
    if (!root.ok()) return command_says(kName, kCommandRefused, root.error);
    dos::Files files(installation_drives(root.value));
    const auto stored = opendata::list_declarations(files);
    // Without numbers the whole stored list is exported.
    std::vector<opendata::StoredDeclaration> chosen = stored;
    if (!numbers.empty()) {
        auto picked = opendata::choose_declarations(stored, numbers);
        if (!picked.ok()) return command_says(kName, kCommandRefused, picked.error);
        chosen = std::move(picked.value);
    }
    std::optional<fs::path> target;
    if (auto output = line.option("--output")) target = fs::path(*output);
    Staging staging(target);
    if (!staging.ready())
        return command_says(kName, kCommandRefused,
                            (target ? target->string() : std::string("the temporary folder")) +
                                ": cannot be written");
    const std::string error =
        opendata::export_declarations(files, chosen, format->format, staging.out());
    // The exporter reports trouble as text, and an empty text means success. Returning before the
    // commit leaves an existing target as it was.
    if (!error.empty()) return command_says(kName, kCommandRefused, error);
    if (!staging.commit())
        return command_says(
            kName, kCommandRefused,
            (target ? target->string() : std::string("standard output")) + ": cannot be written");
    return 0;
}

}  // namespace gtd
