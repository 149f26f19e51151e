#pragma once
// F5 of the notebook: the page straight to the first parallel port.
#include "formats/notepad_file.hpp"
#include "hostapi/host.hpp"

namespace gtd::tools::notepd {

// Each line indented by 10 blanks and ended by CR LF, then a form feed. Nothing when the
// printer is busy; a printer that fails part-way gets no more of the page.
void print_page(Host& host, const formats::NotepadPage& page);

}  // namespace gtd::tools::notepd
