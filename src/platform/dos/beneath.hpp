#pragma once
// A folder the suite does not leave: every path is taken relative to the folder's own
// descriptor, and the kernel refuses a step (.., an absolute name, a symbolic link) that would
// lead out of it. A link that stays inside is followed. Where the kernel has openat2 it does
// the whole walk (RESOLVE_BENEATH); older kernels get a walk of one component at a time with
// O_NOFOLLOW, reading each link met on the way and refusing what climbs out.
#include <sys/types.h>

#include <filesystem>
#include <memory>

namespace gtd::dos {

class Beneath {
  public:
    // The folder itself is trusted as given; it is opened at the first use, again after a
    // use that found it missing.
    explicit Beneath(std::filesystem::path folder);

    // openat(2) inside the folder: a descriptor, or -1 with errno set (EXDEV for a path that
    // leads out). O_CLOEXEC is always added.
    int open(const std::filesystem::path& relative, int flags, mode_t mode = 0) const;
    // The folder holding relative, opened for reading its entries and flushing it, and the
    // last name in it; -1 with errno as open.
    int open_parent(const std::filesystem::path& relative, std::filesystem::path* name) const;
    // unlinkat, mkdirat and renameat inside the folder; 0, or -1 with errno set. The last
    // name is never followed: a link is removed or renamed itself.
    int remove(const std::filesystem::path& relative) const;
    int make_directory(const std::filesystem::path& relative) const;
    // Every folder on the way that is missing, as create_directories does.
    int make_directories(const std::filesystem::path& relative) const;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) const;

    const std::filesystem::path& folder() const;

    // Test hook: walk component by component even where the kernel has openat2.
    static void walk_components(bool walk);

  private:
    struct State;
    int folder_fd() const;
    std::shared_ptr<State> state_;
};

}  // namespace gtd::dos
