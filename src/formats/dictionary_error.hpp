#pragma once
// What an operation on a dictionary gives: success, the DOS error of a file call, or a fault
// of the dictionary itself. The faults have their own type, apart from the DOS numbers.
#include <cstdint>

#include "formats/format_error.hpp"

namespace gtd::formats {

enum class DictionaryFault : std::uint8_t {
    none,
    no_such_record,  // a record number outside the file, or not live where one must be
    bad_dictionary,  // a header that does not fit its file
    bad_record,      // record data that is not exactly L bytes
};

using DictionaryError = FormatError<DictionaryFault>;
template <class T>
using DictionaryResult = dos::Result<T, DictionaryError>;

inline constexpr DictionaryError kNoSuchRecord{DictionaryFault::no_such_record};
inline constexpr DictionaryError kBadDictionary{DictionaryFault::bad_dictionary};
inline constexpr DictionaryError kBadRecord{DictionaryFault::bad_record};

}  // namespace gtd::formats
