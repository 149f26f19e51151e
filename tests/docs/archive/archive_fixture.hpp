#pragma once
// The deletion's and the archive transfer's tests: a scripted host with a declaration list that
// records the request it was started with and hands back a prepared selection list, and files
// in doc and arc.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/program_files.hpp"
#include "formats/bytes.hpp"
#include "formats/declaration_file.hpp"
#include "formats/list_request.hpp"
#include "support/fake_host.hpp"

namespace gtd::test::archive {

// What the list was started with.
struct SeenRequest {
    std::uint8_t mode = 0;
    Bytes title;
    std::string directory;
};

class ArchiveTest : public testing::Test {
  protected:
    // The list hands back `slots` (slot k = numbers[k], 0 for a hole) and ends with `exit_code`.
    void list_returns(std::vector<std::uint16_t> slots, int exit_code = 0) {
        host.register_program(
            common::program_file::declaration_list, [this, slots, exit_code](Host& h) {
                std::array<std::uint8_t, formats::list_request_layout::size> block{};
                h.exchange_get(block);
                auto r = formats::decode_list_request(block);
                SeenRequest seen{r.mode, {}, std::string(r.directory.begin(), r.directory.end())};
                for (auto at = r.title; h.dos().arena.bytes(at, 1)[0] != 0; ++at.off)
                    seen.title.push_back(h.dos().arena.bytes(at, 1)[0]);
                requests.push_back(seen);
                if (exit_code != 0) return exit_code;
                std::array<std::uint8_t, formats::kSelectionListBytes> selection{};
                for (std::size_t k = 0; k < slots.size(); ++k)
                    formats::put_u16(selection, 2 * k, slots[k]);
                h.exchange_put(selection);
                return 0;
            });
    }

    // "doc\\00041.imd" for declaration 41.
    static std::string path(std::string_view directory, std::uint16_t number,
                            std::string_view extension = "imd") {
        const auto digits = formats::number_digits(number);
        return std::string(directory) + "\\" + std::string(digits.begin(), digits.end()) + "." +
               std::string(extension);
    }
    // Bytes that tell the declaration and the directory apart, longer than one copy block and
    // not a whole number of blocks.
    static Bytes content(std::uint16_t number, char where, std::size_t size = 5510) {
        Bytes b(size);
        for (std::size_t i = 0; i < size; ++i)
            b[i] = static_cast<std::uint8_t>(i * 7 + number * 13 + static_cast<unsigned>(where));
        return b;
    }
    void store(std::string_view directory, std::uint16_t number, const Bytes& bytes) {
        host.temp_root().write(path(directory, number), bytes);
    }
    Bytes stored(std::string_view directory, std::uint16_t number,
                 std::string_view extension = "imd") {
        return host.temp_root().read(path(directory, number, extension));
    }
    bool exists(std::string_view directory, std::uint16_t number,
                std::string_view extension = "imd") {
        return host.temp_root().exists(path(directory, number, extension));
    }
    static Bytes cp(std::string_view utf8) { return test::cp(utf8); }

    FakeHost host;
    std::vector<SeenRequest> requests;
};

}  // namespace gtd::test::archive
