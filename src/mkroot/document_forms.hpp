#pragma once
// The laser forms of the payment order and the invoice, dat\down1000.dat and
// dat\down1002.dat, drawn from the same drawings the printouts place their data by.
#include <string>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// The laser forms of the payment order and the invoice, or which file cannot be written.
[[nodiscard]] Built<> write_document_forms(dos::Files& files);

}  // namespace gtd::mkroot
