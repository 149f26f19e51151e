/*
 * Passes the whole run to load_requested_declaration and returns its result.
 */
#include "programs/docld/docld.hpp"

#include "declaration_loader/declaration_loader.hpp"

namespace gtd::docs {

int docld_main(Host& host) {
    return load_requested_declaration(host);
}

}  // namespace gtd::docs
