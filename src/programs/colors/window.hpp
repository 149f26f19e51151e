#pragma once
// colors, job 5: the colour of each element of the host's windows, from dat\eva.pal with the
// element captions of dat\eva.dat, changed one background or foreground step at a time.
#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/palette.hpp"
#include "hostapi/host.hpp"

namespace gtd::tools::colors {

using shell::kCaptionWidth;
using shell::kElementRecordSize;
using shell::kWindowElements;

void run_window_colours(Host& host);

}  // namespace gtd::tools::colors
