#pragma once
// Host modification times and the packed DOS file date and time, both in local time.
#include <ctime>

#include "platform/dos/files.hpp"

namespace gtd::dos {

// Seconds are rounded down to even; times before 1980 give 1 January 1980, 00:00.
FileStamp stamp_of(std::time_t host_time);
// The host time of a stamp; fields out of range are carried over as mktime does.
std::time_t host_time_of(FileStamp stamp);

}  // namespace gtd::dos
