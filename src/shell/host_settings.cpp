/*
 * Loads a few small files from the host folder when the object is built, serves and changes their
 * values in memory, and writes them back on request. A binary file counts only at its exact size;
 * otherwise the built-in default stands. Changes reach the disk only through save, which compares
 * each file's bytes with the copy remembered in stored_ and replaces just those that differ. The
 * ini file is read once, at construction, and is not written here.
 */
#include "shell/host_settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "formats/bytes.hpp"

namespace gtd::shell {

namespace {

constexpr std::string_view kHostFolder = "host";
constexpr std::string_view kSettingsFile = "settings.dat";
constexpr std::string_view kPrinterBlockFile = "printer.blk";
constexpr std::string_view kHostValueFile = "value.dat";
constexpr std::string_view kIniFile = "host.ini";
constexpr std::string_view kPrinterCommandKey = "printer-command";

constexpr std::size_t kSettingsBytes = HostSettings::kCount * 3;
constexpr std::size_t kHostValueBytes = 4;
constexpr std::uint64_t kIniLimit = 64 * 1024;

// The carriage return is among the blanks so that lines ending in CR LF lose it after the split at
// LF.
constexpr std::string_view kBlanks = " \t\r";

// The result points into the text passed in, which must outlive it.
std::string_view trimmed(std::string_view s) {
    auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

std::filesystem::path host_file(std::string_view name) {
    return std::filesystem::path(kHostFolder) / name;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_host_file(const dos::Beneath& root,
                                                        const std::filesystem::path& file,
                                                        std::uint64_t limit) {
    const int fd = root.open(file, O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> result;
    struct stat info {};
    // Type and size are taken from the open descriptor, not the path, so the file examined is the
    // file read.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) <= limit) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            auto n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            // An error or an early end leaves the count short, and the partial bytes are then not
            // returned.
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size()) result = std::move(bytes);
    }
    ::close(fd);
    // Set after the close, which may change errno itself; a refused type or size would otherwise
    // leave no error behind.
    if (!result) errno = EIO;
    return result;
}

HostSettings::HostSettings(dos::Beneath root) : root_(std::move(root)) {
    // The defaults go in first, so a missing or refused file needs no handling of its own.
    settings_.fill(kNo);
    printer_block_ = kDefaultPrinterBlock;
    // A file of the wrong size is not ours to guess at: its defaults stand.
    if (auto stored = read_host_file(root_, host_file(kSettingsFile), kSettingsBytes);
        stored && stored->size() == kSettingsBytes) {
        // Three bytes a setting: setting 2 lies at offsets 3 to 5.
        for (int i = 0; i < kCount; ++i)
            std::copy_n(stored->begin() + i * 3, 3, settings_[static_cast<std::size_t>(i)].begin());
        // A file that was not accepted leaves its entry empty, so the first save writes it even if
        // nothing was changed.
        stored_[0] = std::move(stored);
    }
    if (auto stored = read_host_file(root_, host_file(kPrinterBlockFile), kPrinterBlockSize);
        stored && stored->size() == kPrinterBlockSize) {
        std::copy(stored->begin(), stored->end(), printer_block_.begin());
        stored_[1] = std::move(stored);
    }
    if (auto stored = read_host_file(root_, host_file(kHostValueFile), kHostValueBytes);
        stored && stored->size() == kHostValueBytes) {
        host_value_ = formats::get_u32(*stored, 0);
        stored_[2] = std::move(stored);
    }
    read_ini();
}

std::string printer_command_of(std::string_view ini) {
    std::string command;
    while (!ini.empty()) {
        auto end = ini.find('\n');
        auto line = trimmed(ini.substr(0, end));
        // Text without a final newline ends here: the rest becomes empty and the loop stops.
        ini = end == std::string_view::npos ? std::string_view{} : ini.substr(end + 1);
        auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        // Only the first equals sign splits the line, so "printer-command = lp -o a=b" gives "lp
        // -o a=b"; a later line with no value empties an earlier command.
        if (trimmed(line.substr(0, equals)) == kPrinterCommandKey)
            command = trimmed(line.substr(equals + 1));
    }
    return command;
}

void HostSettings::read_ini() {
    auto stored = read_host_file(root_, host_file(kIniFile), kIniLimit);
    if (!stored) return;
    printer_command_ = printer_command_of(
        std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()));
}

std::array<std::uint8_t, 3> HostSettings::bytes(int n) const {
    if (n < 1 || n > kCount) return kNo;
    return settings_[static_cast<std::size_t>(n - 1)];
}

void HostSettings::set_bytes(int n, std::span<const std::uint8_t> value) {
    if (n < 1 || n > kCount) return;
    auto& setting = settings_[static_cast<std::size_t>(n - 1)];
    std::copy_n(value.begin(), std::min<std::size_t>(value.size(), setting.size()),
                setting.begin());
}

bool HostSettings::yes(int n) const {
    return bytes(n)[2] == 1;
}

void HostSettings::set_yes(int n, bool yes) {
    set_bytes(n, yes ? kYes : kNo);
}

bool HostSettings::save(dos::Files& files) const {
    root_.make_directories(kHostFolder);
    std::array<std::uint8_t, kSettingsBytes> settings{};
    for (int i = 0; i < kCount; ++i)
        std::copy_n(settings_[static_cast<std::size_t>(i)].begin(), 3, settings.begin() + i * 3);
    std::array<std::uint8_t, kHostValueBytes> value{};
    formats::put_u32(value, 0, host_value_);
    bool ok = save_file(files, 0, settings);
    // The call stands left of && so that it runs even after a failure; the other way round, one
    // unwritable file would keep the next from being saved.
    ok = save_file(files, 1, printer_block_) && ok;
    return save_file(files, 2, value) && ok;
}

bool HostSettings::save_file(dos::Files& files, std::size_t file,
                             std::span<const std::uint8_t> bytes) const {
    // The order must match the indexes used in the constructor and in save.
    static constexpr std::string_view kFiles[] = {kSettingsFile, kPrinterBlockFile, kHostValueFile};
    auto& known = stored_[file];
    if (known && std::equal(known->begin(), known->end(), bytes.begin(), bytes.end())) return true;
    if (files.replace_host_file(host_file(kFiles[file]), bytes) != dos::error::none) return false;
    // Remembered only after the replace succeeded, so after a failure the next save tries these
    // bytes again.
    known.emplace(bytes.begin(), bytes.end());
    return true;
}

}  // namespace gtd::shell
