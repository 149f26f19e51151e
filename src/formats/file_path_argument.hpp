#pragma once
// The file path a program hands a started one (the settings-file, record and nomenclature
// editors): zero-padded in the first 100 bytes of the exchange buffer.
#include <cstddef>

namespace gtd::formats {

inline constexpr std::size_t kFilePathArgument = 100;

}  // namespace gtd::formats
