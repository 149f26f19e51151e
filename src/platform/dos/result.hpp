/*
 * Carries a call's outcome as a value together with a 16-bit code, where zero means success.
 * Callers test ok() before they use the value, and pass the code on or turn it into words with
 * error_text.
 */
#pragma once
// DOS call results: a value, or the DOS error code the call set with the carry flag.
#include <cstdint>

namespace gtd::dos {

// DOS error codes as INT 21h returns them in AX.
namespace error {
// Zero, so that a bare code can be tested as a condition: nonzero means refused or failed.
inline constexpr std::uint16_t none = 0x00;
inline constexpr std::uint16_t invalid_function = 0x01;
inline constexpr std::uint16_t file_not_found = 0x02;
inline constexpr std::uint16_t path_not_found = 0x03;
inline constexpr std::uint16_t too_many_open_files = 0x04;
inline constexpr std::uint16_t access_denied = 0x05;
inline constexpr std::uint16_t invalid_handle = 0x06;
inline constexpr std::uint16_t memory_blocks_destroyed = 0x07;
inline constexpr std::uint16_t insufficient_memory = 0x08;
inline constexpr std::uint16_t invalid_block = 0x09;
inline constexpr std::uint16_t invalid_access = 0x0C;
inline constexpr std::uint16_t invalid_drive = 0x0F;
inline constexpr std::uint16_t not_same_device = 0x11;
inline constexpr std::uint16_t no_more_files = 0x12;
inline constexpr std::uint16_t write_protected = 0x13;
inline constexpr std::uint16_t drive_not_ready = 0x15;
inline constexpr std::uint16_t write_fault = 0x1D;
inline constexpr std::uint16_t read_fault = 0x1E;
inline constexpr std::uint16_t sharing_violation = 0x20;
inline constexpr std::uint16_t lock_violation = 0x21;
inline constexpr std::uint16_t disk_full = 0x27;
}  // namespace error

// A few words for an error, for the host's note on standard error.
constexpr const char* error_text(std::uint16_t code) {
    // Codes without a case here, none among them, get the general text of the default.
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
        // Both codes share one text, so the note does not tell a sharing conflict from a lock.
        case error::sharing_violation:
        case error::lock_violation:
            return "in use at another workstation";
        case error::disk_full:
            return "disk full";
        default:
            return "DOS error";
    }
}

// T must be default-constructible, since a failure carries an empty T. Being an aggregate,
// Result{value} leaves the code at none and so means success.
template <class T>
struct Result {
    T value{};
    std::uint16_t error = error::none;
    // The member error does not hide the namespace here: a name before :: is looked up among
    // namespaces and types only.
    constexpr bool ok() const { return error == error::none; }
    // Needs a nonzero code; failure(error::none) would pass as ok().
    static constexpr Result failure(std::uint16_t code) { return Result{T{}, code}; }
};

}  // namespace gtd::dos
