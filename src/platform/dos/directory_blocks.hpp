#pragma once
// Reading a folder's entries in large blocks (getdents64) rather than one at a time: for
// folders of thousands of declarations.
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace gtd::dos {

inline constexpr std::size_t kDirectoryBlock = 64 * 1024;

// Calls each(name, d_type) for every entry of the open folder (. and .. too); false when the
// folder could not be read to its end.
template <typename Each>
bool for_each_directory_entry(int folder, Each each) {
    struct LinuxDirent64 {
        ino64_t d_ino;
        off64_t d_off;
        unsigned short d_reclen;
        unsigned char d_type;
        char d_name[];
    };
    std::vector<char> block(kDirectoryBlock);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, folder, block.data(), block.size());
        if (got == 0) return true;
        if (got < 0) return false;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(block.data() + at);
            at += entry->d_reclen;
            each(std::string_view(entry->d_name), entry->d_type);
        }
    }
}

}  // namespace gtd::dos
