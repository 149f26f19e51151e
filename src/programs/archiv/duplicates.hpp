#pragma once
// A declaration found both in doc and in arc: what a transfer interrupted between its copy
// and the deletion of its source leaves. The next transfer settles it before it moves
// anything: a copy identical to the other loses its copy in the transfer's source folder, a
// differing pair is kept and named, for the operator to decide.
#include <cstdint>
#include <string_view>
#include <vector>

#include "hostapi/host.hpp"

namespace gtd::docs {

// source and target as the transfer's paths ("doc\00000.imd"): the folders are their first
// three letters. The numbers whose copy in the source folder went: they stand moved.
std::vector<std::uint16_t> settle_interrupted_transfers(Host& host, std::string_view source,
                                                        std::string_view target);

}  // namespace gtd::docs
