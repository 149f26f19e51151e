#pragma once
// For the benchmarks that open the large installation through the binary: a copy of it in a
// scratch folder (programs may change what they open), and the one check of a headless run on
// it. A run passes when it ends waiting for a key (no fatal end), the screen that shows what it
// opened holds the expected texts, and no screen of the run shows an error message.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "gtd_run.hpp"

namespace gtd::bench {

// Words of the suite's error messages (write and read errors, damaged or missing files) and the
// goods archive's message that there is none.
inline constexpr std::array<std::string_view, 6> kErrorWords = {
    "Ошибка", "ошибка", "поврежд", "Нет файла", "Невозможно", "Архив пока отсутствует"};

struct LargeCopy {
    LargeCopy() {
        auto large = large_root();
        if (!large) return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gtd-bench-large-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        scratch = pattern;
        root = scratch / "root";
        std::filesystem::copy(*large, root, std::filesystem::copy_options::recursive);
    }
    ~LargeCopy() {
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
    }
    LargeCopy(const LargeCopy&) = delete;
    LargeCopy& operator=(const LargeCopy&) = delete;
    std::filesystem::path scratch, root;
};

inline LargeCopy& large_copy() {
    static LargeCopy copy;
    return copy;
}

// Which screen shows what the run opened: the last one (the run ends on it), or the one a
// `screen` token after the keys asks for (programs that close on the end of the script).
enum class Shown { last_screen, asked_screen };

// Runs gtd on the copy with the key script; the failure, or empty. `ms` gets the run's time;
// `key_times`, when given, each key's time to its answer (`--key-times`).
inline std::string run_and_check(const std::string& keys, const std::vector<std::string>& program,
                                 const std::vector<std::string>& expected, Shown shown, double& ms,
                                 std::vector<double>* key_times = nullptr) {
    auto& c = large_copy();
    const auto script = c.scratch / "opens.keys", screens = c.scratch / "opens.screens";
    std::ofstream(script) << keys << (shown == Shown::asked_screen ? " screen\n" : "\n");
    std::filesystem::remove(screens);
    std::vector<std::string> line = {GTD_BINARY,   "--root",        c.root.string(),
                                     "--headless", "--keys",        script.string(),
                                     "--screens",  screens.string()};
    const auto times = c.scratch / "opens.times";
    if (key_times) line.insert(line.end(), {"--key-times", times.string()});
    line.insert(line.end(), program.begin(), program.end());
    int status = 0;
    ms = median_ms(1, [&] { status = spawn_and_wait(line); });
    if (status != 124) return "ended with status " + std::to_string(status);
    if (key_times) {
        key_times->clear();
        std::ifstream in(times);
        for (double t = 0; in >> t;) key_times->push_back(t);
    }
    std::ifstream in(screens, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (std::string_view word : kErrorWords)
        if (text.find(word) != std::string::npos)
            return "a screen shows an error message (" + std::string(word) + ")";
    // Every dump is followed by "----": the last one begins after the last but one of those,
    // the asked one after the one before.
    const auto last = text.rfind("----", text.size() >= 6 ? text.size() - 6 : 0);
    auto begin = last, end = std::string::npos;
    if (shown == Shown::asked_screen) {
        end = last;
        begin = last == std::string::npos || last == 0 ? std::string::npos
                                                       : text.rfind("----", last - 1);
    }
    const auto from = begin == std::string::npos ? 0 : begin;
    const std::string_view screen = std::string_view(text).substr(
        from, end == std::string::npos ? std::string::npos : end - from);
    for (const std::string& want : expected)
        if (screen.find(want) == std::string_view::npos)
            return "the screen it opened lacks \"" + want + "\"";
    return {};
}

// The benchmark of one such run: its time, without a budget.
inline void check_opens(benchmark::State& state, const std::string& keys,
                        const std::vector<std::string>& program,
                        const std::vector<std::string>& expected, Shown shown) {
    if (large_copy().root.empty())
        return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    double ms = 0;
    std::string failure;
    for (auto _ : state) failure = run_and_check(keys, program, expected, shown, ms);
    if (!failure.empty()) return state.SkipWithError(failure.c_str());
    report(state, ms, std::nullopt, std::nullopt);
}

}  // namespace gtd::bench
