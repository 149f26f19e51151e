#pragma once
// The imports' tests on a demo installation, built once for each suite of tests in a scratch
// folder that goes with the suite: the root at scratch_/root, drives A and B beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mkroot/demo_root.hpp"
#include "platform/dos/files.hpp"

namespace gtd::imports {

// Suite: the fixture itself, so that each suite has a root of its own.
template <class Suite>
class DemoRootSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gtd-demo-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        auto built = mkroot::build_demo_root(scratch_ / "root",
                                             std::filesystem::path(GTD_SOURCE_DIR) / "data", {});
        ASSERT_TRUE(built.ok()) << built.error.text();
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(scratch_); }

    dos::Files files_{dos::DriveMap{scratch_ / "root", scratch_ / "a", scratch_ / "b"}};
    inline static std::filesystem::path scratch_;
};

}  // namespace gtd::imports
