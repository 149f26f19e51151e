#pragma once
// invoic: the invoices of a supplier. Start mode 0 a new invoice, 1 edit, 2 delete and 3
// print a stored one; any other mode ends at once. Always exit code 0.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::output {

inline constexpr std::string_view kInvoicName = common::program_file::invoices.name();

int invoic_main(Host& host);

}  // namespace gtd::output
