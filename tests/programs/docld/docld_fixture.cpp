/*
 * Plays the program that calls the loader: it owns one DOS block filled with the canary, writes
 * description and declaration files under the host's temporary root, and hands docld_main a
 * request through the exchange buffer. The files must be written before load(), which makes the
 * loader's PSP current for the run and then puts the caller's back. The readers copy bytes out of
 * DOS memory after the run, while untouched() and largest_free() show whether a failed load left
 * traces.
 */
#include "docld_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"
#include "mkroot/type_description_data.hpp"
#include "programs/docld/docld.hpp"

namespace gtd::test {

LoaderCaller::LoaderCaller() {
    caller_psp = arena().new_psp();
    loader_psp = arena().new_psp();
    arena().set_current_psp(caller_psp);
    // DOS counts in paragraphs of 16 bytes: 0x2100 bytes are 0x210 paragraphs. The caller's PSP is
    // made current first, so the block is requested in the caller's name.
    auto block = arena().allocate(static_cast<std::uint16_t>(kAreaBytes / 16));
    EXPECT_TRUE(block.ok());
    memory_ = block.value;
    auto bytes = arena().bytes({memory_, 0}, kAreaBytes);
    std::fill(bytes.begin(), bytes.end(), kCanary);
}

void LoaderCaller::write_layout(std::uint8_t type, const formats::TypeLayout& layout) {
    auto bytes = formats::encode_type_description(type, layout);
    ASSERT_FALSE(bytes.empty());
    host.temp_root().write(formats::type_description_path(type), bytes);
}

formats::TypeLayout LoaderCaller::shipped_layout(std::uint8_t type) {
    for (const auto& source : mkroot::kTypeDescriptionSources) {
        if (source.type_number != type) continue;
        auto layout =
            mkroot::load_type_description(std::filesystem::path(GTD_SOURCE_DIR) / "data", source);
        // EXPECT and not ASSERT, because an ASSERT can only return from a void function; on
        // failure an empty layout is returned.
        EXPECT_TRUE(layout.ok()) << layout.error.text();
        return layout.value_or(formats::TypeLayout{});
    }
    ADD_FAILURE() << "no shipped layout " << int{type};
    return {};
}

void LoaderCaller::write_declaration(std::uint16_t number,
                                     const std::vector<std::vector<std::uint8_t>>& records) {
    Bytes file;
    for (const auto& r : records) file.insert(file.end(), r.begin(), r.end());
    // The records are joined first and scrambled as one run of bytes, not one by one.
    formats::scramble(file);
    host.temp_root().write(formats::declaration_path(number), file);
}

int LoaderCaller::load(std::uint16_t number, std::uint16_t wanted) {
    // The three areas share one segment and differ only in offset: header at 0, work record at
    // 0x1000, segment table at 0x2000.
    const auto request = formats::encode_load_request({{memory_, kHeaderArea},
                                                       {memory_, kWorkArea},
                                                       {memory_, kTableArea},
                                                       number,
                                                       caller_psp,
                                                       wanted});
    host.exchange_put(request);
    // The loader runs as a program of its own, as the host starts it.
    arena().set_current_psp(loader_psp);
    const int code = docs::docld_main(host);
    EXPECT_EQ(arena().current_psp(), loader_psp) << "the loader gives the current PSP back";
    arena().set_current_psp(caller_psp);
    return code;
}

std::vector<std::uint8_t> LoaderCaller::header(std::size_t length) {
    return block(memory_, length);
}

std::vector<std::uint8_t> LoaderCaller::work_item(std::size_t length) {
    auto bytes = arena().bytes({memory_, kWorkArea}, static_cast<std::uint32_t>(length));
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint16_t> LoaderCaller::segments(std::size_t count) {
    std::vector<std::uint16_t> out;
    // Entries are 16-bit words: entry 3 is read at 0x2006. The table area of 0x100 bytes has room
    // for 128 of them.
    for (std::size_t k = 0; k < count; ++k)
        out.push_back(arena().get_u16({memory_, static_cast<std::uint16_t>(kTableArea + 2 * k)}));
    return out;
}

std::vector<std::uint8_t> LoaderCaller::block(std::uint16_t segment, std::size_t length) {
    auto bytes = arena().bytes({segment, 0}, static_cast<std::uint32_t>(length));
    return {bytes.begin(), bytes.end()};
}

bool LoaderCaller::untouched() {
    auto bytes = arena().bytes({memory_, 0}, kAreaBytes);
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == kCanary; });
}

std::uint16_t LoaderCaller::largest_free() {
    std::uint16_t largest = 0;
    // 0xFFFF paragraphs is nearly the whole megabyte of real-mode addresses, so the request is
    // meant to fail and report the largest free block. Should it succeed, the block is given back
    // at once.
    auto probe = arena().allocate(0xFFFF, &largest);
    if (probe.ok()) {
        EXPECT_EQ(arena().free(probe.value), dos::error::none);
    }
    return largest;
}

}  // namespace gtd::test
