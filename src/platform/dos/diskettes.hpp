#pragma once
// BIOS diskette service stand-in: drives A and B are directories; reading the first sector
// tests that a diskette is in (the directory exists), writing it back that it is not
// write-protected (no .write-protect file, and the directory can be written).
#include <cstdint>

#include "platform/dos/files.hpp"

namespace gtd::dos {

class Diskettes {
  public:
    explicit Diskettes(const DriveMap& drives) : drives_(drives) {}
    // INT 11h: the number of diskette drives installed.
    int count() const { return drives_.diskette_count; }
    // INT 13h/02h on drive 0 (A) or 1 (B): 0, or the BIOS status 80h (not ready).
    std::uint8_t read_first_sector(int drive) const;
    // INT 13h/03h: 0, 80h not ready, or 03h write-protected.
    std::uint8_t write_first_sector(int drive) const;

  private:
    const DriveMap& drives_;
};

}  // namespace gtd::dos
