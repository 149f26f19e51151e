/*
 * Checks a diskette pass by pass until it succeeds or the operator gives up. try_diskette makes
 * one pass and returns the first failure it meets; test_diskette shows the checking message around
 * it and turns the failure into a question. No result is kept between passes.
 */
#include "kit/diskette_check.hpp"

namespace gtd::common {

namespace {

constexpr auto kNotReady = " Дисковод не готов; повторить попытку записи? "_cp;
constexpr auto kWriteProtected = "Дискета защищена от записи; повторить попытку?"_cp;
constexpr auto kFull = "Дискета переполнена; повторить попытку?"_cp;
constexpr int kReadAttempts = 5;
constexpr std::uint8_t kMessageColour = 0x1F;

enum class Outcome { passed, not_ready, write_protected, full };

Outcome try_diskette(Host& host, int drive, const DisketteTest& test) {
    auto& disks = host.dos().diskettes;
    bool read = false;
    for (int attempt = 0; attempt < kReadAttempts && !read; ++attempt)
        read = disks.read_first_sector(drive) == 0;
    if (!read) return Outcome::not_ready;
    if (!test.writable) return Outcome::passed;
    if (disks.write_first_sector(drive) != 0) return Outcome::write_protected;
    if (test.needed) {
        // The diskette calls count drives from 0 and free_space from 1, so drive A is passed as 1.
        auto free = host.dos().files.free_space(drive + 1);
        // A failed query counts as full, and so does an exact fit: 1000 bytes needed with 1000
        // free is refused.
        if (!free.ok() || free.value <= *test.needed) return Outcome::full;
    }
    return Outcome::passed;
}

}  // namespace

bool test_diskette(Host& host, int drive, const DisketteTest& test) {
    for (;;) {
        host.text_window(test.checking, kMessageColour);
        const auto outcome = try_diskette(host, drive, test);
        // Closed before the outcome is looked at, so the question never appears over the checking
        // window.
        host.close_window();
        ByteSpan question;
        switch (outcome) {
            case Outcome::passed:
                return true;
            case Outcome::not_ready:
                question = bytes_of(kNotReady);
                break;
            case Outcome::write_protected:
                question = bytes_of(kWriteProtected);
                break;
            case Outcome::full:
                question = bytes_of(kFull);
                break;
        }
        if (host.ask_yes_no(question) != answer::yes) return false;
    }
}

}  // namespace gtd::common
