// The DOS path reader takes names from files and operators: whatever the bytes, it must not
// crash, must give only clean components, and what it resolves must stay under the root.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/dos/directory_names.hpp"
#include "platform/dos/dos_path.hpp"
#include "platform/dos/files.hpp"
#include "scratch_root.hpp"

namespace {

namespace fs = std::filesystem;

void check_components(const gtd::dos::DosPath& path) {
    for (const auto& name : path.components) {
        // The empty test must stay first, since front() on an empty string is undefined; a name
        // such as ".x" aborts too.
        if (name.empty() || name == "." || name == ".." || name.front() == '.') std::abort();
        for (const char c : name)
            if (c == '\\' || c == '/' || c == ':' || c == '\0') std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto use : {gtd::dos::PathUse::name, gtd::dos::PathUse::pattern}) {
        const auto parsed = gtd::dos::parse_dos_path(text, use);
        if (!parsed.ok()) continue;
        check_components(parsed.value);
        // A text can parse to no components, and back() needs at least one.
        if (use == gtd::dos::PathUse::pattern && !parsed.value.components.empty()) {
            const auto pattern = gtd::dos::pattern_name(parsed.value.components.back());
            if (const auto name = gtd::dos::directory_name(parsed.value.components.back()))
                (void)gtd::dos::matches(pattern, *name);
        }
    }

    // Built on the first input and shared by later ones, so the directories are created once per
    // process.
    static const gtd::dos::Files files = [] {
        for (const char* dir : {"doc", "host/a", "host/b"})
            fs::create_directories(scratch::root() / dir);
        return gtd::dos::Files(gtd::dos::DriveMap{scratch::root(), {}, {}});
    }();
    // Takes the raw text, so even one the parser refused above is tried here.
    if (const auto host = files.resolve(text)) {
        // Both sides are canonicalised, so a symlink in the root's own path is no false escape;
        // the weak form accepts targets that don't exist.
        const fs::path root = fs::weakly_canonical(scratch::root());
        const fs::path resolved = fs::weakly_canonical(*host);
        const auto rest = resolved.lexically_relative(root);
        // root/doc/x gives "doc/x" and the root itself ".", which pass; a sibling gives "../other"
        // and aborts.
        if (rest.empty() || *rest.begin() == "..") std::abort();
    }
    return 0;
}
