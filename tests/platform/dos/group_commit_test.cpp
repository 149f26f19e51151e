// The group commit: many replacements flushed together and named in order, each one's fault
// its own, nothing of a failed one left behind; and the deletions that follow it.
#include <gtest/gtest.h>

#include <algorithm>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

using GroupCommit = DosRoot;

std::vector<std::string> hidden_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".gtd-new-"))
            names.push_back(entry.path().filename().string());
    return names;
}

std::uint16_t begun(Files& files, std::string_view path, std::string_view bytes,
                    Replace replace = Replace::existing) {
    const auto handle = files.begin_replace(path, replace);
    EXPECT_TRUE(handle.ok()) << path;
    EXPECT_EQ(files.write(handle.value, bytes_of(bytes)).value, bytes.size());
    return handle.value;
}

// Files in two folders, one of them replacing an old one, one whose name was taken meanwhile
// and one handle that is no replacement: each gets its own result, the others their bytes.
TEST_F(GroupCommit, EachReplacementCommitsOrFailsOnItsOwn) {
    put("doc/00002.imd", "old two");
    fs::create_directories(root_ / "arc");
    const std::uint16_t handles[] = {
        begun(files_, "doc\\00001.imd", "one"),
        begun(files_, "doc\\00002.imd", "two"),
        begun(files_, "arc\\00003.imd", "three", Replace::only_new),
        files_.open("doc\\00002.imd", OpenMode::read).value,
        begun(files_, "arc\\00004.imd", "four"),
    };
    put("arc/00003.imd", "came meanwhile");
    const auto results = files_.commit_replaces(handles);
    EXPECT_EQ(results, (std::vector<Error>{error::none, error::none, error::access_denied,
                                           error::invalid_handle, error::none}));
    EXPECT_EQ(host_read("doc/00001.imd"), "one");
    EXPECT_EQ(host_read("doc/00002.imd"), "two");
    EXPECT_EQ(host_read("arc/00003.imd"), "came meanwhile");
    EXPECT_EQ(host_read("arc/00004.imd"), "four");
    EXPECT_TRUE(hidden_in(root_ / "doc").empty());
    EXPECT_TRUE(hidden_in(root_ / "arc").empty());
    // Every replacement handle ended with the commit; the plain one is still open.
    EXPECT_EQ(files_.close(handles[0]), error::invalid_handle);
    EXPECT_EQ(files_.close(handles[3]), error::none);
}

TEST_F(GroupCommit, NothingToCommitChangesNothing) {
    EXPECT_TRUE(files_.commit_replaces({}).empty());
    const std::uint16_t stale[] = {77};
    EXPECT_EQ(files_.commit_replaces(stale), std::vector<Error>{error::invalid_handle});
}

// Many deletions side by side: each file's own result, in order, and only those files gone.
TEST_F(GroupCommit, RemovesManyFilesEachWithItsResult) {
    std::vector<std::string> paths;
    for (int n = 1; n <= 40; ++n) {
        const auto name = "0000" + std::to_string(n % 10) + std::to_string(n / 10) + ".imd";
        put("doc/" + name);
        paths.push_back("doc\\" + name);
    }
    put("doc/kept.imd");
    fs::create_directories(root_ / "doc" / "folder.imd");
    paths.push_back("doc\\missing.imd");
    paths.push_back("doc\\folder.imd");
    const auto results = files_.remove_files(paths);
    ASSERT_EQ(results.size(), paths.size());
    EXPECT_TRUE(std::all_of(results.begin(), results.begin() + 40,
                            [](Error e) { return e == error::none; }));
    EXPECT_EQ(results[40], error::file_not_found);
    EXPECT_EQ(results[41], error::access_denied);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(root_ / "doc"))
        if (entry.path().filename() != kLockFileName)
            left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.imd", "kept.imd"}));
}

}  // namespace
}  // namespace gtd::dos::test
