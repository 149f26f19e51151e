#pragma once
// _docld: loads one stored declaration into the caller's memory under the record layout the
// caller asks for, carrying every field over by its field id. The caller leaves the load
// request (formats/load_request.hpp) in the exchange buffer and starts dat\_docld.exe.
//
// The load is all or nothing. The whole declaration is read and converted first; then every
// goods item block is made in the caller's name; only when all of them exist are the header
// buffer, the blocks, the segment table and the work buffer filled. A declaration file that
// cannot be opened, a file cut short or longer than 99 goods items, a bad pointer in the request
// or memory running out ends the load with the caller's buffers as they were and no block left
// behind; the caller's CRC-32 test of the header then tells it that nothing came. A missing type
// description file is told to the operator as well. The exit code is 0 in every case.
#include "hostapi/host.hpp"

namespace gtd::docs {

int docld_main(gtd::Host& host);

}  // namespace gtd::docs
