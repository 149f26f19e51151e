#pragma once
// The printed payment order: one drawing of the form, its dot-matrix and laser templates,
// and the laser form's download file dat\down1000.dat.
#include <string_view>
#include <vector>

#include "formats/payment_order_record.hpp"
#include "formats/print_drawing.hpp"

namespace gtd::output {

inline constexpr std::string_view kOrderLaserFormPath = "dat\\down1000.dat";

const Drawing& order_drawing();
// The 19 places of the map: the 14 one-line fields, the three purpose lines and the two lines
// of the amount in words ("Сумма прописью": 58 characters beside the caption on the
// dot-matrix form, 65 on the laser form, then a line of 84 below).
inline constexpr std::size_t kOrderPlaces = 19;

// The amount in words as printed, broken between words over its two lines, comes after the
// order's own bytes in the copy the templates are filled from.
inline constexpr std::size_t kWordsLine1DotMatrix = 58, kWordsLine1Laser = 65, kWordsLine2 = 84;
inline constexpr std::size_t kPrintedWordsAt = kOrderSize;
inline constexpr std::size_t kPrintedOrderSize = kPrintedWordsAt + kWordsLine1Laser + kWordsLine2;

}  // namespace gtd::output
