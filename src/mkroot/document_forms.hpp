#pragma once
// The laser forms of the payment order and the invoice, dat\down1000.dat and
// dat\down1002.dat, drawn from the same drawings the printouts place their data by.
#include <string>

#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// false with the reason in *error when a file cannot be written.
bool write_document_forms(dos::Files& files, std::string* error);

}  // namespace gtd::mkroot
