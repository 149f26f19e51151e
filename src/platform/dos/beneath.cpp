/*
 * Opens, makes, removes and renames files by paths relative to one folder, refusing paths that
 * lead out of it. Every operation starts from a descriptor of that folder, opened at first use and
 * held in the shared state. Beneath::open lets the kernel's openat2 resolve the path, or walks it
 * name by name where that call is missing or walking is forced. The changing operations open the
 * parent folder the same way and then act on a single name in it. Failures are -1 with errno set.
 */
#include "platform/dos/beneath.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

namespace gtd::dos {

namespace fs = std::filesystem;

// Owns the folder's descriptor; copying is barred so that it is closed just once.
struct Beneath::State {
    fs::path folder;
    int fd = -1;
    explicit State(fs::path f) : folder(std::move(f)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {

// As many links as the kernel follows in one walk.
constexpr int kMaxLinks = 40;

// One switch for the whole process, not for a single Beneath.
bool walking_forced = false;

bool kernel_has_openat2() {
    // Probed once, by opening "/"; the answer holds for the life of the process.
    static const bool has = [] {
        open_how how{};
        how.flags = O_PATH | O_CLOEXEC;
        const long fd = ::syscall(SYS_openat2, AT_FDCWD, "/", &how, sizeof how);
        if (fd < 0) return false;  // ENOSYS, or a filter that refuses unknown calls
        ::close(static_cast<int>(fd));
        return true;
    }();
    return has;
}

int open_by_kernel(int base, const fs::path& relative, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
    // With RESOLVE_BENEATH the kernel itself fails with EXDEV when "..", an absolute path or a
    // link would leave the base.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    // An empty path means the base folder itself; the kernel would answer ENOENT to an empty
    // string.
    const char* text = relative.empty() ? "." : relative.c_str();
    for (;;) {
        const long fd = ::syscall(SYS_openat2, base, text, &how, sizeof how);
        // EAGAIN: a rename elsewhere raced the walk, which the kernel asks to be retried.
        if (fd < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return static_cast<int>(fd);
    }
}

// The walk for kernels without openat2: each folder on the way opened without following a
// link; a link met is read and its target walked in its place, never above the base.
class Walk {
  public:
    explicit Walk(int base) : base_(base) {}
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
        for (int fd : entered_) ::close(fd);
    }

    int open(const fs::path& relative, int flags, mode_t mode) {
        if (relative.is_absolute()) return refuse(EXDEV);
        // The names lie reversed so that a link's target can go on top of what is left: in a/b/c
        // with b leading to x/y, the walk goes on with x, y, c.
        push_reversed(relative);
        const bool follow_last = (flags & O_NOFOLLOW) == 0;
        int links = 0;
        while (!pending_.empty()) {
            const std::string name = std::move(pending_.back());
            pending_.pop_back();
            if (name.empty() || name == ".") continue;
            if (name == "..") {
                // With no folder entered the walk stands at the base, and ".." would leave it.
                // Otherwise it steps back to the folder it came through.
                if (entered_.empty()) return refuse(EXDEV);
                ::close(entered_.back());
                entered_.pop_back();
                continue;
            }
            // A trailing slash adds an empty name, so in "a/" the a is not last and must be a
            // folder.
            const bool last = pending_.empty();
            const int fd = last ? ::openat(here(), name.c_str(), flags | O_NOFOLLOW, mode)
                                : ::openat(here(), name.c_str(),
                                           O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                if (last) return fd;
                entered_.push_back(fd);
                continue;
            }
            const int failure = errno;
            // Either error may mean a link: ENOTDIR comes from O_DIRECTORY meeting one, but also
            // from a plain file, which readlinkat then tells apart. A link in last place is left
            // unfollowed if the caller passed O_NOFOLLOW.
            if ((failure != ELOOP && failure != ENOTDIR) || (last && !follow_last))
                return refuse(failure);
            char target[PATH_MAX];
            const ssize_t size = ::readlinkat(here(), name.c_str(), target, sizeof target);
            if (size < 0) return refuse(failure);  // no link: the failure stands
            // Ends circles: a link to itself is refused when met the 41st time.
            if (++links > kMaxLinks) return refuse(ELOOP);
            const fs::path leads_to(std::string(target, static_cast<std::size_t>(size)));
            // Refused even when the target lies inside the base, as RESOLVE_BENEATH does.
            if (leads_to.is_absolute()) return refuse(EXDEV);
            push_reversed(leads_to);
        }
        // The path ended in the folder reached (".", "..", or nothing at all).
        return ::openat(here(), ".", flags, mode);
    }

  private:
    int here() const { return entered_.empty() ? base_ : entered_.back(); }
    static int refuse(int why) {
        errno = why;
        return -1;
    }
    void push_reversed(const fs::path& path) {
        std::vector<std::string> names;
        for (const auto& part : path) names.push_back(part.string());
        pending_.insert(pending_.end(), names.rbegin(), names.rend());
    }

    int base_;
    std::vector<int> entered_;
    std::vector<std::string> pending_;  // the next name last
};

}  // namespace

Beneath::Beneath(fs::path folder) : state_(std::make_shared<State>(std::move(folder))) {}

const fs::path& Beneath::folder() const {
    return state_->folder;
}

void Beneath::walk_components(bool walk) {
    walking_forced = walk;
}

// Once open, the descriptor stays with the same folder even if that is renamed. A failed open is
// tried again at the next call.
int Beneath::folder_fd() const {
    if (state_->fd < 0)
        state_->fd = ::open(state_->folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return state_->fd;
}

int Beneath::open(const fs::path& relative, int flags, mode_t mode) const {
    const int base = folder_fd();
    if (base < 0) return -1;
    flags |= O_CLOEXEC;
    if (!walking_forced && kernel_has_openat2()) return open_by_kernel(base, relative, flags, mode);
    return Walk(base).open(relative, flags, mode);
}

// The caller closes the descriptor returned. For a bare name the parent path is empty, which opens
// the base; "doc/" has no last name and gives EINVAL.
int Beneath::open_parent(const fs::path& relative, fs::path* name) const {
    *name = relative.filename();
    if (name->empty() || *name == "." || *name == "..") {
        errno = EINVAL;
        return -1;
    }
    return open(relative.parent_path(), O_RDONLY | O_DIRECTORY);
}

namespace {

// Runs call(parent, name) in the folder holding relative; 0, or -1 with errno set.
template <typename Call>
int in_parent(const Beneath& beneath, const fs::path& relative, Call call) {
    fs::path name;
    const int parent = beneath.open_parent(relative, &name);
    if (parent < 0) return -1;
    const int result = call(parent, name.c_str());
    // Saved because close may overwrite the errno the caller is to see.
    const int failure = errno;
    ::close(parent);
    errno = failure;
    return result;
}

}  // namespace

int Beneath::remove(const fs::path& relative) const {
    // Flag 0 removes files and links but not folders.
    return in_parent(*this, relative,
                     [](int parent, const char* name) { return ::unlinkat(parent, name, 0); });
}

int Beneath::make_directory(const fs::path& relative) const {
    return in_parent(*this, relative,
                     [](int parent, const char* name) { return ::mkdirat(parent, name, 0777); });
}

int Beneath::make_directories(const fs::path& relative) const {
    fs::path prefix;
    for (const auto& part : relative) {
        prefix /= part;
        if (part == "." || part == ".." || part.empty()) continue;
        // For a/b/c this makes a, a/b and a/b/c in turn. EEXIST also comes when a plain file has
        // the name, which the O_DIRECTORY open below turns into a failure.
        if (make_directory(prefix) != 0 && errno != EEXIST) return -1;
    }
    const int fd = open(relative, O_PATH | O_DIRECTORY);
    if (fd < 0) return -1;
    ::close(fd);
    return 0;
}

// Both parent folders are held open during the call, so each name is looked up in the folder
// already reached. An existing target file is replaced in one step.
int Beneath::rename(const fs::path& from, const fs::path& to) const {
    fs::path to_name;
    const int to_parent = open_parent(to, &to_name);
    if (to_parent < 0) return -1;
    const int result = in_parent(*this, from, [&](int parent, const char* name) {
        return ::renameat(parent, name, to_parent, to_name.c_str());
    });
    const int failure = errno;
    ::close(to_parent);
    errno = failure;
    return result;
}

}  // namespace gtd::dos
