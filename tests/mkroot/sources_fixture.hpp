#pragma once
// An empty root beside a copy of the shipped data sources of cnf and dat, for the builders'
// tests that spoil a source and see it refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos/files.hpp"
#include "support/temp_root.hpp"

namespace gtd::mkroot {

inline const std::filesystem::path kData = std::filesystem::path(GTD_SOURCE_DIR) / "data";

class RootWithSources : public testing::Test {
  protected:
    RootWithSources() { fresh_sources(); }

    // The shipped sources again, over whatever a case spoilt.
    void fresh_sources() {
        for (auto sub : {"cnf", "dat"})
            std::filesystem::copy(kData / sub, sources_.at(sub),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
    // Replaces the first `from` in a source ("dat/graf.txt") by `to`.
    void replace_in_source(std::string_view source, std::string_view from, std::string_view to) {
        const auto bytes = sources_.read(source);
        std::string text(bytes.begin(), bytes.end());
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        sources_.write(source, text);
    }
    void append_to_source(std::string_view source, std::string_view line) {
        const auto bytes = sources_.read(source);
        sources_.write(source, std::string(bytes.begin(), bytes.end()) + std::string(line) + "\n");
    }

    test::TempRoot root_, sources_;
    dos::Files files_{dos::DriveMap{root_.path(), root_.at("a"), root_.at("b")}};
};

}  // namespace gtd::mkroot
