#pragma once
// The list request a program leaves in the exchange buffer for the declaration list
// (dat\_dolist.exe): one declaration or several, the window title and which directory of
// declarations; and the selection list the list hands back: 128 declaration numbers, 0 for an
// empty slot.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bytes.hpp"
#include "platform/dos/arena.hpp"

namespace gtd::formats {

namespace list_request_layout {
inline constexpr std::size_t mode = 0;       // 1: several may be marked
inline constexpr std::size_t title = 1;      // far pointer to the zero-terminated title
inline constexpr std::size_t directory = 5;  // three letters, "doc" or "arc"
inline constexpr std::size_t size = 8;
}  // namespace list_request_layout

inline constexpr std::uint8_t kChooseOne = 0, kMarkSeveral = 1;
inline constexpr std::size_t kListDirectoryLetters =
    list_request_layout::size - list_request_layout::directory;

struct ListRequest {
    std::uint8_t mode = kChooseOne;
    dos::FarPtr title;  // null: no title
    std::array<std::uint8_t, kListDirectoryLetters> directory{};
};

constexpr std::array<std::uint8_t, list_request_layout::size> encode_list_request(
    const ListRequest& r) {
    namespace at = list_request_layout;
    std::array<std::uint8_t, at::size> bytes{};
    bytes[at::mode] = r.mode;
    put_u16(bytes, at::title, r.title.off);
    put_u16(bytes, at::title + 2, r.title.seg);
    std::copy(r.directory.begin(), r.directory.end(), bytes.begin() + at::directory);
    return bytes;
}

constexpr ListRequest decode_list_request(
    std::span<const std::uint8_t, list_request_layout::size> bytes) {
    namespace at = list_request_layout;
    ListRequest r;
    r.mode = bytes[at::mode];
    r.title = dos::FarPtr{get_u16(bytes, at::title + 2), get_u16(bytes, at::title)};
    std::copy_n(bytes.begin() + at::directory, r.directory.size(), r.directory.begin());
    return r;
}

inline constexpr std::size_t kSelectionSlots = 128;
inline constexpr std::size_t kSelectionListBytes = kSelectionSlots * 2;

}  // namespace gtd::formats
