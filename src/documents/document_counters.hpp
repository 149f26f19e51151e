#pragma once
// The payment order and invoice counters in cnf\number.cnf, beside the declaration counter
// (bytes 0-4): bytes 5-9 hold the last order number, bytes 15-19 the number the next invoice
// gets, five digits each. Both are advanced between exchange functions 1 and 2, and neither
// hands out a number whose document file is already on disk.
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::output {

// The next order number, written back as the last one. A counter file shorter than 10 bytes
// is first extended with zeros; a missing one is created. The number, or the DOS error.
dos::Result<std::uint16_t> take_order_number(Host& host);

// The next invoice number; the one after it is written back. The file's first 20 bytes are
// read over "00001000010000100001", so missing counters count from 1. The number, or the
// DOS error.
dos::Result<std::uint16_t> take_invoice_number(Host& host);

}  // namespace gtd::output
