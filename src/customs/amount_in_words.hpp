#pragma once
// The sum of a payment order or an invoice in Russian words, hryvnias in words and kopecks in
// digits: "Сто двадцать три гривны 45 копеек".
#include <span>

#include "hostapi/host.hpp"

namespace gtd::common {

// How the currency is said: in full words ("гривен", "копеек"), in words with the standard
// abbreviations ("грн.", "коп."), or the hryvnias in figures too ("27777 грн. 77 коп.").
enum class AmountStyle : std::uint8_t { words, abbreviated, figures };

// Writes the words for the amount (leading digits, optionally "." and two kopeck digits) into
// the buffer, blank-padded and cut at its width, first letter in upper case (through the host).
// An empty or non-numeric amount, or one of more than 15 digits, gives a buffer of spaces.
void amount_in_words(Host& host, ByteSpan amount, MutableBytes buffer,
                     AmountStyle style = AmountStyle::words);

// The amount on a printed form's lines, never cut inside a word and never without its kopecks:
// the words broken between words over the lines, in full where they fit, else with "грн." and
// "коп.", else in figures with them (which need 29 places at most). Each line is blank-padded.
void amount_in_words_lines(Host& host, ByteSpan amount, std::span<const MutableBytes> lines);

}  // namespace gtd::common
