#pragma once
// DOS call results: a value, or the DOS error the call set with the carry flag.
#include <cstdint>

#include "platform/result/result.hpp"

namespace gtd::dos {

// DOS error codes as INT 21h returns them in AX. A function that returns an Error reports
// the outcome of a call: dropping it is a compile error.
enum class [[nodiscard]] Error : std::uint16_t{
    none = 0x00,
    invalid_function = 0x01,
    file_not_found = 0x02,
    path_not_found = 0x03,
    too_many_open_files = 0x04,
    access_denied = 0x05,
    invalid_handle = 0x06,
    memory_blocks_destroyed = 0x07,
    insufficient_memory = 0x08,
    invalid_block = 0x09,
    invalid_access = 0x0C,
    invalid_drive = 0x0F,
    not_same_device = 0x11,
    no_more_files = 0x12,
    write_protected = 0x13,
    drive_not_ready = 0x15,
    write_fault = 0x1D,
    read_fault = 0x1E,
    sharing_violation = 0x20,
    lock_violation = 0x21,
    disk_full = 0x27,
};
// The spelling callers use: error::file_not_found.
namespace error {
using enum Error;
}  // namespace error

// The number DOS gives for an error, where it is part of a register or a stored layout.
constexpr std::uint16_t code_of(Error e) {
    return static_cast<std::uint16_t>(e);
}

// A few words for an error, for the host's note on standard error.
constexpr const char* error_text(Error code) {
    switch (code) {
        case error::file_not_found:
            return "file not found";
        case error::path_not_found:
            return "path not found";
        case error::too_many_open_files:
            return "too many open files";
        case error::access_denied:
            return "access denied";
        case error::write_protected:
            return "write protected";
        case error::drive_not_ready:
            return "drive not ready";
        case error::write_fault:
            return "write fault";
        case error::read_fault:
            return "read fault";
        case error::sharing_violation:
        case error::lock_violation:
            return "in use at another workstation";
        case error::disk_full:
            return "disk full";
        default:
            return "DOS error";
    }
}

// A value, or the DOS error that stopped the call. A reader of a stored layout names an error
// type of its own that holds a DOS error or a fault of the layout.
template <class T, class E = Error>
using Result = ::gtd::Result<T, E>;
using ::gtd::Failure;
using ::gtd::failure;
using ::gtd::Nothing;

}  // namespace gtd::dos
