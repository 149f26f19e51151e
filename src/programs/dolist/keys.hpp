#pragma once
// What the operator's keys and mouse clicks do in the list.
#include <cstdint>

#include "programs/dolist/session.hpp"

namespace gtd::docs {

enum class ListEnd : std::uint8_t {
    none,       // the list goes on
    chosen,     // Enter: the marks (or the current declaration) go back
    cancelled,  // Esc, F10: nothing goes back
    fatal,      // a declaration or its type description could not be read
};

// Keys and clicks until the list ends.
ListEnd run_list(ListSession& s);

}  // namespace gtd::docs
