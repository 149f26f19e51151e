#pragma once
// docout: exports the declarations the operator marks in the declaration list to a diskette
// for another computer and for other software: the transfer file dorva.ccd with the
// declaration files as stored, and the dBASE III tables dekl.dbf (one row per declaration)
// and good.dbf (one row per goods item). The three files are written under work names and
// take their own names together at the end, so a failed export leaves the diskette's previous
// export as it was.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::docs {

inline constexpr std::string_view kDocoutName = common::program_file::declaration_export.name();

int docout_main(Host& host);

// The export itself onto the diskette in drive `letter` ('A' or 'B'), once the diskette has
// passed its test: nullopt when all three files were written, else the text that says why it
// stopped (the previous export's files are kept then). *written: the declarations put into
// the transfer file (those that could not be read are passed over).
std::optional<ByteSpan> export_declarations(Host& host, char letter,
                                            const std::vector<std::uint16_t>& numbers,
                                            std::size_t* written = nullptr);

}  // namespace gtd::docs
