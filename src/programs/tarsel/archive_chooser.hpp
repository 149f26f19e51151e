#pragma once
// The goods archive in code selection: the offer of the archived goods of a chosen code, and
// the browser of the whole archive on F2. Taking an entry puts its code into the selection
// block and its description into the description buffer.
#include <span>

#include "programs/tarsel/session.hpp"

namespace gtd::tariff {

// The offer for a chosen 9-digit code: asked only when the archive holds the code; true when
// an entry was taken.
bool offer_archive(TarselSession& s, std::span<const std::uint8_t> code);
// F2 on the main list: true when an entry was taken.
bool browse_archive(TarselSession& s);

}  // namespace gtd::tariff
