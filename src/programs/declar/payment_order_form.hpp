#pragma once
// The printed payment order: one drawing of the form, its dot-matrix and laser templates,
// and the laser form's download file dat\down1000.dat.
#include <string_view>
#include <vector>

#include "printing/print_drawing.hpp"

namespace gtd::output {

inline constexpr std::string_view kOrderLaserFormPath = "dat\\down1000.dat";

const Drawing& order_drawing();
// The 18 places of the map: the 14 one-line fields, the three purpose lines and the
// amount in words (58 characters on the dot-matrix form, 65 on the laser form).
inline constexpr std::size_t kOrderPlaces = 18;

}  // namespace gtd::output
