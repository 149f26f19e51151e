#pragma once
// Testing a diskette before a program writes to or reads from it: the first sector read (up to
// five attempts), then written back unchanged, then the free space compared with what is to be
// written. Each failure asks whether to try again; yes repeats the whole test (the operator
// has changed the diskette), anything else gives up.
#include <cstdint>
#include <optional>

#include "hostapi/host.hpp"

namespace gtd::common {

struct DisketteTest {
    ByteSpan checking;                    // the message shown while testing
    bool writable = true;                 // the sector is written back too
    std::optional<std::uint64_t> needed;  // bytes that must be free, when known
};

// True when the diskette in `drive` passed; false when the operator gave up.
bool test_diskette(Host& host, int drive, const DisketteTest& test);

}  // namespace gtd::common
