#pragma once
// What the installation builder says when a source of data/ is wrong or the root cannot be
// written: the source file and its line where it knows them, and what is wrong. Every part of
// the builder answers with a Built result holding a Diagnostic, whose text is made only where
// it is shown: "eva.pal.txt line 3: why", "line 3: why" (the file said by the caller),
// "file: why", "why".
#include <string>

#include "platform/dos/result.hpp"

namespace gtd::mkroot {

struct Diagnostic {
    std::string file;  // empty: the caller names the file, or there is none
    int line = 0;      // from 1; 0: the whole file
    std::string what;  // empty: nothing is wrong

    Diagnostic() = default;
    Diagnostic(std::string why) : what(std::move(why)) {}
    Diagnostic(const char* why) : what(why) {}
    Diagnostic(std::string source, int at, std::string why)
        : file(std::move(source)), line(at), what(std::move(why)) {}
    std::string text() const;
    friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// A part of the builder answers with its value (nothing for Built<>), or the Diagnostic that
// stopped it: `return dos::failure(Diagnostic{...});`, or a plain why.
template <class T = dos::Nothing>
using Built = dos::Result<T, Diagnostic>;

// Runs the steps one after the other up to the first that fails, and answers with its result.
template <class... Steps>
Built<> in_order(Steps&&... steps) {
    Built<> built;
    ((built = steps(), built.ok()) && ...);
    return built;
}

}  // namespace gtd::mkroot
