/*
 * Builds the message text, leaving out the file or line when it is unknown.
 */
#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

std::string Diagnostic::text() const {
    std::string place = file;
    if (line != 0) place += (place.empty() ? "line " : " line ") + std::to_string(line);
    return place.empty() ? what : place + ": " + what;
}

}  // namespace gtd::mkroot
