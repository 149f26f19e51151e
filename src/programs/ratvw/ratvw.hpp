#pragma once
// ratvw: the rate card of one goods code, started by the host for host function 29h. Shows
// and lets the operator correct the charges and the regimes of the code on two screens; F9
// stores the screen's fields in the rate base.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tariff {

inline constexpr std::string_view kRatvwName = common::program_file::rate_card.name();

// The program entry; the exchange buffer holds the code at bytes 3-11.
int ratvw_main(Host& host);

}  // namespace gtd::tariff
