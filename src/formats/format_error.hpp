#pragma once
// What a reader or writer of a stored layout gives besides its value: success, the DOS error
// of a file call, or a fault of the layout itself. The faults are an enum of their own, apart
// from the DOS numbers, whose value 0 is `none`.
#include <cstdint>

#include "platform/dos/result.hpp"

namespace gtd::formats {

template <class Fault>
struct [[nodiscard]] FormatError {
    dos::Error dos = dos::error::none;
    Fault fault = Fault::none;

    constexpr FormatError() = default;
    constexpr FormatError(dos::Error e) : dos(e) {}
    constexpr FormatError(Fault f) : fault(f) {}
    constexpr bool ok() const { return dos == dos::error::none && fault == Fault::none; }
    friend constexpr bool operator==(const FormatError&, const FormatError&) = default;
};

// The faults of a file read whole and decoded (a declaration, a type description).
enum class LayoutFault : std::uint8_t {
    none,
    malformed,  // the bytes read do not make the layout (wrong size, tables outside the file)
};
using ReadError = FormatError<LayoutFault>;
template <class T>
using ReadResult = dos::Result<T, ReadError>;

}  // namespace gtd::formats
