#pragma once
// The case-blind question a path lookup asks of a folder when no usual spelling of a name is
// there: which entry, if any, has this name in another case? Asked for every file a program
// is about to create, it would read the whole folder each time, so the answers come from a
// copy of the folder's names that the kernel keeps current: every change of a watched folder,
// by this process or any other on the machine, arrives as an inotify event and is applied
// before the next answer. Folders on file systems that other machines may change (network
// shares) and machines without inotify get a fresh listing every time.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/change_queue.hpp"

namespace gtd::dos {

// True when the open folder lies on a file system that only this machine changes, so that
// inotify sees every change of it.
bool local_file_system(int folder);

class FolderNames {
  public:
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // The one copy the process keeps (lookups are free functions of the layer).
    static FolderNames& shared();

    // Of the entries of dir (whose stat is folder) whose names equal name case-blind, the
    // smallest host name; nullopt when there is none (or the folder cannot be read).
    std::optional<std::string> smallest_match(const std::filesystem::path& dir,
                                              const struct stat& folder, std::string_view name);

    // For a name of few letters, whose other spellings the lookup tries one by one: when the
    // folder is kept, of its entries equal to name case-blind the smallest, or none; nullopt
    // when the folder is not kept.
    std::optional<std::optional<std::string>> kept_match(const struct stat& folder,
                                                         std::string_view name);
    // A name of few letters was in none of its spellings. A folder asked for many such names
    // (an archive transfer's targets) is kept from then on, so that the next are answered
    // from its names instead of a look at every spelling; one asked now and then (a new
    // declaration's number) is not read for it.
    void missed(const std::filesystem::path& dir, const struct stat& folder);
    static constexpr unsigned kMissesBeforeKeeping = 16;

  private:
    FolderNames();

    // A name that sorts before every entry equal to it case-blind.
    struct CaseBlindKey {
        std::string_view name;
    };
    // Orders names case-blind first and by their bytes within one case-blind name, so the
    // entries equal to a name case-blind lie together, the smallest first.
    struct CaseBlindOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
        bool operator()(std::string_view a, CaseBlindKey b) const;
        bool operator()(CaseBlindKey a, std::string_view b) const;
    };
    // The names of a folder in CaseBlindOrder, in one sorted array: built with one sort of
    // the listing (a tree would allocate and rebalance for every one of thousands of names),
    // changed in place by the events.
    class Names {
      public:
        Names() = default;
        explicit Names(std::vector<std::string> listed);
        void insert(std::string_view name);
        void erase(std::string_view name);
        // The first name not below key case-blind, or nullptr.
        const std::string* first_not_below(CaseBlindKey key) const;

      private:
        std::vector<std::string> sorted_;
    };
    using FolderId = std::pair<dev_t, ino_t>;
    struct Folder {
        int watch = -1;
        Names names;
        std::uint64_t used = 0;
        // Of the names equal to name case-blind, the smallest; `use` marks it as used last.
        std::optional<std::string> smallest_match(std::string_view name, std::uint64_t use);
    };

    // Reads every event waiting and applies it; when the kernel's queue overflowed the events
    // are lost, and so is every folder kept.
    void apply_events();
    // Lists the folder and starts watching it; nullptr when it cannot be kept.
    Folder* keep(const std::filesystem::path& dir, FolderId id);
    void drop(std::map<FolderId, Folder>::iterator folder);
    // Lets go of every folder and of the queue itself, without removing a watch: after an
    // overflow, and in a child made by fork, whose parent's watches are the same.
    void drop_all();

    ChangeQueue events_;
    std::map<FolderId, Folder> folders_;
    std::map<int, FolderId> by_watch_;
    // Counts one more question about a folder not kept; true once it was asked `asks` times.
    // A run that asks a folder once (a missing file looked for at a program's start) so never
    // opens the queue, whose closing waits for the kernel longer than such a run's own work.
    bool asked_enough(FolderId id, unsigned asks);
    // A folder whose listing fits one block of the disk is read again cheaply: it is kept from
    // its second reading on; a larger folder at once.
    static constexpr off_t kSmallFolderBytes = 4096;
    static constexpr unsigned kReadingsBeforeKeeping = 2;
    std::map<FolderId, unsigned> asked_;  // folders not kept, by the questions asked of them
    std::uint64_t uses_ = 0;
};

}  // namespace gtd::dos
