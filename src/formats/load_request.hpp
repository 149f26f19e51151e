#pragma once
// The load request a program leaves in the exchange buffer for the declaration loader
// (dat\_docld.exe): where the caller wants the header record, the goods item work record and the
// segments of the goods item blocks, which declaration, in whose name the blocks are made and
// under which record layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bytes.hpp"
#include "platform/dos/arena.hpp"

namespace gtd::formats {

namespace load_request_layout {
inline constexpr std::size_t header = 0;         // far pointer: offset word, then segment word
inline constexpr std::size_t work_item = 4;      // far pointer
inline constexpr std::size_t segment_table = 8;  // far pointer to 16-bit segments
inline constexpr std::size_t number = 12;        // 16 bits: doc\NNNNN.imd
inline constexpr std::size_t caller_psp = 14;    // 16 bits
inline constexpr std::size_t wanted_type = 16;   // 16 bits: dat\NNN.dat
inline constexpr std::size_t size = 18;
}  // namespace load_request_layout

struct LoadRequest {
    dos::FarPtr header, work_item, segment_table;
    std::uint16_t number = 0;
    std::uint16_t caller_psp = 0;
    std::uint16_t wanted_type = 0;
};

constexpr std::array<std::uint8_t, load_request_layout::size> encode_load_request(
    const LoadRequest& r) {
    namespace at = load_request_layout;
    std::array<std::uint8_t, at::size> bytes{};
    auto put_far = [&](std::size_t offset, dos::FarPtr p) {
        put_u16(bytes, offset, p.off);
        put_u16(bytes, offset + 2, p.seg);
    };
    put_far(at::header, r.header);
    put_far(at::work_item, r.work_item);
    put_far(at::segment_table, r.segment_table);
    put_u16(bytes, at::number, r.number);
    put_u16(bytes, at::caller_psp, r.caller_psp);
    put_u16(bytes, at::wanted_type, r.wanted_type);
    return bytes;
}

constexpr LoadRequest decode_load_request(std::span<const std::uint8_t> bytes) {
    namespace at = load_request_layout;
    auto far = [&](std::size_t offset) {
        return dos::FarPtr{get_u16(bytes, offset + 2), get_u16(bytes, offset)};
    };
    return LoadRequest{far(at::header),
                       far(at::work_item),
                       far(at::segment_table),
                       get_u16(bytes, at::number),
                       get_u16(bytes, at::caller_psp),
                       get_u16(bytes, at::wanted_type)};
}

}  // namespace gtd::formats
