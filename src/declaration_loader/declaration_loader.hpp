#pragma once
// The declaration loader that _docld runs and that tests stand behind host function 33h: the
// load request of the exchange buffer carried out (see programs/docld/docld.hpp for what it
// does and how a failure leaves the caller's memory). The exit code, 0 in every case.
#include "hostapi/host.hpp"

namespace gtd::docs {

int load_requested_declaration(gtd::Host& host);

}  // namespace gtd::docs
