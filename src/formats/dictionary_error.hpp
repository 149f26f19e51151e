#pragma once
// What an operation on a dictionary gives: success, the DOS error of a file call, or a fault
// of the dictionary itself. The faults have their own type, apart from the DOS numbers.
#include <cstdint>

#include "platform/dos/result.hpp"

namespace gtd::formats {

enum class DictionaryFault : std::uint8_t {
    none,
    no_such_record,  // a record number outside the file, or not live where one must be
    bad_dictionary,  // a header that does not fit its file
    bad_record,      // record data that is not exactly L bytes
};

struct [[nodiscard]] DictionaryError {
    dos::Error dos = dos::error::none;
    DictionaryFault fault = DictionaryFault::none;

    constexpr DictionaryError() = default;
    constexpr DictionaryError(dos::Error e) : dos(e) {}
    constexpr DictionaryError(DictionaryFault f) : fault(f) {}
    constexpr bool ok() const { return dos == dos::error::none && fault == DictionaryFault::none; }
    friend constexpr bool operator==(const DictionaryError&, const DictionaryError&) = default;
};

inline constexpr DictionaryError kNoSuchRecord{DictionaryFault::no_such_record};
inline constexpr DictionaryError kBadDictionary{DictionaryFault::bad_dictionary};
inline constexpr DictionaryError kBadRecord{DictionaryFault::bad_record};

}  // namespace gtd::formats
