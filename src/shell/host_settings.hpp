#pragma once
// What the host keeps for the whole suite under host/: the eight yes/no settings, the
// printer block, the host's 32-bit value, and host.ini (printer command and the like).
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace gtd::shell {

class HostSettings {
public:
    static constexpr int kCount = 8;
    static constexpr std::size_t kPrinterBlockSize = 64;

    explicit HostSettings(std::filesystem::path host_dir);  // loads what is stored

    // A setting (1-8) as stored: three bytes 03h, 01h, then 1 for yes (anything else: no).
    std::array<std::uint8_t, 3> bytes(int n) const;
    void set_bytes(int n, std::span<const std::uint8_t> value);
    bool yes(int n) const;
    void set_yes(int n, bool yes);

    std::span<std::uint8_t> printer_block() { return printer_block_; }
    std::uint32_t& host_value() { return host_value_; }
    // host.ini: "printer-command = ..." (empty: print into host/printer.prn)
    const std::string& printer_command() const { return printer_command_; }

    // Writes the settings, the printer block and the host value back under host/.
    bool save() const;

private:
    std::filesystem::path dir_;
    std::array<std::array<std::uint8_t, 3>, kCount> settings_{};
    std::array<std::uint8_t, kPrinterBlockSize> printer_block_{};
    std::uint32_t host_value_ = 0;
    std::string printer_command_;
};

}  // namespace gtd::shell
