#pragma once
// _dolist: the declarations stored in doc or arc as a scrolling table. The operator looks at
// the main data of each, marks several or chooses one, and the chosen declaration numbers go
// back to the program that started the list, in the exchange buffer.
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::docs {

// The list request a main-menu job hands over: one declaration of doc, no title. (Without it
// the list would read whatever the previous program left in the exchange buffer.)
inline constexpr std::string_view kMenuListRequest{"\0\0\0\0\0doc", 8};

int dolist_main(Host& host);

}  // namespace gtd::docs
