#pragma once
// The dictionary chooser (host function 26h): the live records of a dictionary in a window,
// as many fields of each as fit. Up, Down, PgUp, PgDn, Home, End move; typed text finds the
// first record whose first field begins with it, case-blind (Backspace takes a character
// back); Enter or a click on a record chooses, Esc, F10 or the right button cancel.
#include <cstdint>
#include <functional>
#include <string_view>

#include "hostapi/types.hpp"
#include "platform/dos/files.hpp"
#include "shell/console.hpp"

namespace gtd::shell {

// host function 26h: kDone with the chosen record (status byte, then the field texts, cut to
// the answer) in answer; kNotFound when cancelled or when the dictionary offers no record.
// header: the dictionary's first bytes, descrambled, as the caller read them (the records are
// read from the file at the header's places, so a filtered file without a header of its own
// works too); when they do not describe a dictionary the file's own header is read.
// F1 calls help.
std::uint16_t choose_record(Console& console, dos::Files& files, std::string_view path,
                            ByteSpan header, MutableBytes answer,
                            const std::function<void()>& help = {});

}  // namespace gtd::shell
