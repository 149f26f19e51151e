#pragma once
// colors, job 5: the colour of each element of the host's windows, from dat\eva.pal with the
// element captions of dat\eva.dat, changed one background or foreground step at a time.
#include <array>
#include <cstddef>
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::tools::colors {

// dat\eva.pal: byte k (from 1) is the attribute of window element k.
inline constexpr std::size_t kWindowElements = 43;
// dat\eva.dat: one record per element, its caption and from offset 25 its element number as
// decimal text.
inline constexpr std::size_t kElementRecordSize = 32;
inline constexpr std::size_t kCaptionWidth = 25;

void run_window_colours(Host& host);

}  // namespace gtd::tools::colors
