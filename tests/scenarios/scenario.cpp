#include "scenarios/scenario.hpp"

#include <fstream>
#include <iterator>

namespace gtd::test {

namespace {

constexpr std::string_view kDumpEnd = "----";
constexpr std::size_t kDumpRows = 25;

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool Dump::contains(std::string_view text) const {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string Dump::text() const {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

std::vector<Dump> parse_dumps(std::string_view file) {
    std::vector<Dump> dumps;
    Dump current;
    while (!file.empty()) {
        auto end = file.find('\n');
        std::string_view line = file.substr(0, end);
        file = end == std::string_view::npos ? std::string_view{} : file.substr(end + 1);
        if (line == kDumpEnd && current.lines.size() == kDumpRows) {
            dumps.push_back(std::move(current));
            current = {};
        } else {
            current.lines.emplace_back(line);
        }
    }
    return dumps;
}

const Dump& Played::final_screen() const {
    static const Dump none{std::vector<std::string>(kDumpRows)};
    return dumps.empty() ? none : dumps.back();
}

const std::filesystem::path& Scenario::root() {
    if (root_.empty()) {
        root_ = scratch_.path() / "root";
        auto built = run_gtd({"--new-root", root_.string()});
        EXPECT_EQ(built.status, 0) << built.err;
    }
    return root_;
}

Played Scenario::play(std::string_view keys, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment) {
    std::string run = std::to_string(++runs_);
    auto key_file = scratch_.path() / ("run" + run + ".keys");
    auto screens_file = scratch_.path() / ("run" + run + ".screens");
    std::ofstream(key_file, std::ios::binary) << keys;
    std::vector<std::string> argv = {
        "--root",          root().string(), "--headless",         "--keys",
        key_file.string(), "--screens",     screens_file.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto result = run_gtd(argv, environment);
    return {result.status, result.err, parse_dumps(read_text(screens_file))};
}

}  // namespace gtd::test
