#pragma once
// The three files of a nomenclature from the path of its records: the texts and the lists
// beside it, their extensions changed by the host.
#include "formats/nomenclature_files.hpp"
#include "hostapi/host.hpp"

namespace gtd::tariff {

// `records`: a DOS path of at most 100 characters; empty for the shipped nomenclature.
formats::NomenclaturePaths nomenclature_paths(Host& host, ByteSpan records);

}  // namespace gtd::tariff
