#pragma once
// A root with what printing reads: the compiled forms of data/forms and cnf\prnpar.cnf; a
// declaration of n goods items with recognisable values; the spooled sheets as preview text.
#include <string>
#include <string_view>
#include <vector>

#include "formats/declaration_record.hpp"
#include "output/print_setup.hpp"
#include "support/fake_host.hpp"

namespace gtd::test {

// Code page 866 bytes of a UTF-8 text.
Bytes cp866_of(std::string_view utf8);

class PrintRoot {
  public:
    // top_offset and net_weight: the values of print parameters 5 and 8.
    explicit PrintRoot(std::string_view top_offset = " 05", std::string_view net_weight = "нет");
    FakeHost host;
    void set_printer(std::uint8_t block) { host.printer_block_bytes[0] = block; }
    void set_setting(int n, bool yes) {
        host.settings[n - 1] = {0x03, 0x01, static_cast<std::uint8_t>(yes ? 1 : 0)};
    }
};

struct TestDeclaration {
    formats::HeaderRecord header;
    std::vector<formats::GoodsItemRecord> items;
};
// Box 2 filled (code 40123456), item k's box 31 line 1 "ТОВАР k", code 8471209k0, gross weight
// k0.5, duty amount k00.00; declaration number 00042.
TestDeclaration test_declaration(std::size_t items);
void put(formats::HeaderRecord& h, std::size_t offset, std::string_view utf8);
void put(formats::GoodsItemRecord& g, std::size_t offset, std::string_view utf8);

// Every page of the byte jobs spooled, as the preview shows them (UTF-8).
std::vector<std::string> spooled_pages(const FakeHost& host);
// Every page the printer makes of all it gets, spooled files (read from the root) and bytes in
// their order, as the preview shows them.
std::vector<std::string> printer_pages(FakeHost& host);

// The amount in words as a printed page shows it: the text after `caption` on its line and the
// text of the following `more` lines, blank-trimmed, joined by single blanks.
std::string printed_words(const std::string& page, std::string_view caption, std::size_t more);

}  // namespace gtd::test
