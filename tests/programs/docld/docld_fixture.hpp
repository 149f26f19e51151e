#pragma once
// A caller of the loader on a scripted host: its memory for the header, the work record and the
// segment table (filled with a canary so that untouched bytes show), its own PSP, and the type
// description files and declaration files a test needs.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "formats/load_request.hpp"
#include "formats/type_description.hpp"
#include "support/fake_host.hpp"

namespace gtd::test {

inline constexpr std::uint8_t kCanary = 0xA5;

class LoaderCaller {
  public:
    LoaderCaller();

    FakeHost host;
    dos::Arena& arena() { return host.dos().arena; }

    // dat\NNN.dat of a layout; the layouts of data/dat compiled by the root builder.
    void write_layout(std::uint8_t type, const formats::TypeLayout& layout);
    static formats::TypeLayout shipped_layout(std::uint8_t type);
    // doc\NNNNN.imd: the plain records scrambled one after another.
    void write_declaration(std::uint16_t number,
                           const std::vector<std::vector<std::uint8_t>>& records);

    // Runs the loader with a request for declaration `number` under `wanted`; its exit code.
    int load(std::uint16_t number, std::uint16_t wanted);

    std::vector<std::uint8_t> header(std::size_t length);
    std::vector<std::uint8_t> work_item(std::size_t length);
    std::vector<std::uint16_t> segments(std::size_t count);
    std::vector<std::uint8_t> block(std::uint16_t segment, std::size_t length);
    // True when the caller's three areas hold nothing but the canary.
    bool untouched();
    // The largest block DOS could still give: equal before and after when no block was left.
    std::uint16_t largest_free();

    std::uint16_t caller_psp = 0;
    std::uint16_t loader_psp = 0;

  private:
    static constexpr std::size_t kHeaderArea = 0, kWorkArea = 0x1000, kTableArea = 0x2000,
                                 kAreaBytes = 0x2100;
    std::uint16_t memory_ = 0;
};

}  // namespace gtd::test
