#pragma once
// What the installation builder says when a source of data/ is wrong or the root cannot be
// written: the source file and its line where it knows them, and what is wrong. Every part of
// the builder reports through fail(), so the text of a diagnostic is made in one place:
// "eva.pal.txt line 3: why", "line 3: why" (the file said by the caller), "file: why", "why".
#include <optional>
#include <string>

namespace gtd::mkroot {

struct Diagnostic {
    std::string file;  // empty: the caller names the file, or there is none
    int line = 0;      // from 1; 0: the whole file
    std::string what;

    Diagnostic(std::string why) : what(std::move(why)) {}
    Diagnostic(const char* why) : what(why) {}
    Diagnostic(std::string source, int at, std::string why)
        : file(std::move(source)), line(at), what(std::move(why)) {}
    std::string text() const;
};

// The diagnostic's text into *error when there is one; false, for `return fail(...)`.
bool fail(std::string* error, const Diagnostic& diagnostic);
// The same for the builders that answer with an optional.
std::nullopt_t failed(std::string* error, const Diagnostic& diagnostic);

}  // namespace gtd::mkroot
