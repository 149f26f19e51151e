#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

std::string Diagnostic::text() const {
    std::string place = file;
    if (line != 0) place += (place.empty() ? "line " : " line ") + std::to_string(line);
    return place.empty() ? what : place + ": " + what;
}

bool fail(std::string* error, const Diagnostic& diagnostic) {
    if (error) *error = diagnostic.text();
    return false;
}

std::nullopt_t failed(std::string* error, const Diagnostic& diagnostic) {
    fail(error, diagnostic);
    return std::nullopt;
}

}  // namespace gtd::mkroot
