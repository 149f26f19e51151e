#pragma once
// The declaration part of a new installation root: the settings files the editor reads
// (cnf\system.cnf, cnf\dekl.cnf, cnf\prnpar.cnf, cnf\modem.cnf), the counters cnf\number.cnf,
// the exchange rates dat\chas.dat and the declaration types dat\oldtyp.dat, each compiled
// from its UTF-8 source in the data directory (data/cnf, data/dat).
#include <filesystem>
#include <string>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// Writes every file above into the root that `files` serves; its cnf and dat folders must
// exist. Refused when a source is missing or malformed or a file cannot be written.
[[nodiscard]] Built<> write_declaration_data(dos::Files& files,
                                             const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
