#pragma once
// The root's own folders (dat, doc, cnf, ...) as the path lookup found them, so that the path of
// every file opened in them is not looked up again from the root. Kept current as the folder
// names are: the drive directory is watched through inotify, and any change of its entries
// (made, deleted, renamed, their modes changed) or of the directory itself, by this process or
// any other on the machine, drops what was kept for it before the next answer. Drive
// directories on file systems that other machines may change are not kept.
//
// The watch starts only once the process has looked the root's folders up many times: closing
// a queue that holds a watch waits for the kernel to let go of it (tens of milliseconds on a
// busy machine, longer than a short run's own work), so a program's start or a list's first
// screen looks its few paths up in full and never opens the queue.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/change_queue.hpp"

namespace gtd::dos {

class RootFolders {
  public:
    struct Entry {
        std::filesystem::path path;  // the folder's host path
        struct stat about {};        // what lstat said of it
    };

    RootFolders(const RootFolders&) = delete;
    RootFolders& operator=(const RootFolders&) = delete;

    // Lookups of root folders made in full before the first is kept.
    static constexpr unsigned kLookupsBeforeKeeping = 128;

    // The one copy the process keeps.
    static RootFolders& shared();

    // The folder `name` (as the DOS path spells it) of the drive directory, when kept.
    std::optional<Entry> find(const std::string& drive_dir, std::string_view name);
    // Keeps a folder the lookup found, once enough lookups were made, the drive directory is
    // watched and the folder is still what was found.
    void keep(const std::string& drive_dir, std::string_view name, const Entry& entry);

  private:
    RootFolders();

    struct Folder {
        int watch = -1;
        std::map<std::string, Entry, std::less<>> entries;
    };

    // Applies every waiting event: a change in a watched directory drops its folders; an
    // overflowed queue drops everything.
    void apply_events();
    // Lets go of everything without removing a watch (after an overflow, and in a child made
    // by fork, whose parent's watches are the same).
    void drop_all();

    ChangeQueue events_;
    unsigned lookups_ = 0;
    std::map<std::string, Folder, std::less<>> folders_;  // by drive directory
    std::map<int, std::string> by_watch_;
};

}  // namespace gtd::dos
