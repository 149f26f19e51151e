#pragma once
// What the host keeps for the whole suite under host/: the eight yes/no settings, the
// printer block, the host's 32-bit value, and host.ini (printer command and the like).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/printer_block.hpp"
#include "platform/dos/files.hpp"

namespace gtd::shell {

class HostSettings {
  public:
    static constexpr int kCount = 8;
    // The printer word programs reach through exchange function 9.
    static constexpr std::size_t kPrinterBlockSize = 2;
    // A new installation: a 24-pin dot-matrix printer, text mode, the Ukrainian form.
    static constexpr std::array<std::uint8_t, kPrinterBlockSize> kDefaultPrinterBlock = {
        common::printer_bit::pins24 | common::printer_bit::unified_form, 0x00};
    static constexpr std::array<std::uint8_t, 3> kNo = {0x03, 0x01, 0x00},
                                                 kYes = {0x03, 0x01, 0x01};

    // Loads what is stored under host/ of the root (through its boundary).
    explicit HostSettings(dos::Beneath root);

    // A setting (1-8) as stored: three bytes 03h, 01h, then 1 for yes (anything else: no).
    // Numbers outside 1-8 read as no and are not written.
    std::array<std::uint8_t, 3> bytes(int n) const;
    // Takes the first three bytes of value (fewer replace only as many).
    void set_bytes(int n, std::span<const std::uint8_t> value);
    bool yes(int n) const;
    void set_yes(int n, bool yes);

    std::span<std::uint8_t> printer_block() { return printer_block_; }
    std::uint32_t& host_value() { return host_value_; }
    // host.ini: "printer-command = ..." (empty: print into host/printer.prn)
    const std::string& printer_command() const { return printer_command_; }

    // Writes the settings, the printer block and the host value back under host/, each
    // through the safe replace of `files`; a file that already holds its bytes (as read or
    // last written) is left alone. False when one of them could not be written.
    bool save(dos::Files& files) const;

  private:
    void read_ini();
    // Writes one host file unless it holds these bytes already.
    bool save_file(dos::Files& files, std::size_t file, std::span<const std::uint8_t> bytes) const;

    dos::Beneath root_;
    std::array<std::array<std::uint8_t, 3>, kCount> settings_{};
    std::array<std::uint8_t, kPrinterBlockSize> printer_block_{};
    std::uint32_t host_value_ = 0;
    std::string printer_command_;
    // What each of the three files holds, as far as this object knows (nullopt: unknown).
    mutable std::array<std::optional<std::vector<std::uint8_t>>, 3> stored_;
};

// host.ini: "key = value" lines, blank lines and lines starting with # skipped; the value of
// the last "printer-command" line, blanks around it taken off (empty when there is none).
std::string printer_command_of(std::string_view ini);
// A file the host keeps under the root (relative to it), or nullopt with errno set when it is
// missing, unreadable, no regular file, larger than limit or reached by a link out of the root.
std::optional<std::vector<std::uint8_t>> read_host_file(const dos::Beneath& root,
                                                        const std::filesystem::path& file,
                                                        std::uint64_t limit);

}  // namespace gtd::shell
