#pragma once
// What the operator is told when a save fails and the program has no message of its own; the
// stored file is left as it was.
#include "platform/text/cp866.hpp"

namespace gtd::common {

inline constexpr auto kDiskWriteError = " Ошибка записи на диск "_cp;

}  // namespace gtd::common
