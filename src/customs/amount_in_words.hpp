#pragma once
// The sum of a payment order or an invoice in Russian words, hryvnias in words and kopecks in
// digits: "Сто двадцать три гривны 45 копеек".
#include "hostapi/host.hpp"

namespace gtd::common {

// Writes the words for the amount (leading digits, optionally "." and two kopeck digits) into
// the buffer, blank-padded and cut at its width, first letter in upper case (through the host).
// An empty or non-numeric amount, or one of more than 15 digits, gives a buffer of spaces.
void amount_in_words(Host& host, ByteSpan amount, MutableBytes buffer);

}  // namespace gtd::common
