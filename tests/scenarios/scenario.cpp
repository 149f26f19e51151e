/*
 * Runs the built gtd on scripted keys and turns the screens it writes into text that tests can
 * search. play() writes a key script, starts the program on a root built at the first request, and
 * hands the screens file to parse_dumps(), which cuts it into 25-row dumps. keys_to_job() uses
 * play() itself to learn a menu: it walks the bar down, finds the window by its framed title and
 * reads the row under the bar. The root and the run counter last as long as the fixture, so later
 * runs see what earlier ones changed.
 */
#include "scenarios/scenario.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace gtd::test {

namespace {

constexpr std::string_view kDumpEnd = "----";
constexpr std::size_t kDumpRows = 25;
constexpr int kKeyBarRow = static_cast<int>(kDumpRows) - 1;

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which parse_dumps() turns into no
    // dumps, not into an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::string_view kMainMenuTitle = "ГЛАВНОЕ МЕНЮ";
constexpr int kMenuSteps = 30;  // more than any menu lists

bool continues_character(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The screen column of a byte position of a dump line.
int column_of(std::string_view line, std::size_t position) {
    int column = 0;
    for (std::size_t i = 0; i < position && i < line.size(); ++i)
        if (!continues_character(line[i])) ++column;
    return column;
}

// The characters of columns first..last of a dump line (fewer where the line is shorter).
std::string_view columns(std::string_view line, int first, int last) {
    // Both ends start at the end of the line: a first column past the line gives an empty view, a
    // missing last column takes the rest. In "╔═╗", column 1 alone is bytes 3 to 5.
    std::size_t begin = line.size(), end = line.size();
    int column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (continues_character(line[i])) continue;
        if (column == first) begin = i;
        if (column == last + 1) {
            end = i;
            break;
        }
        ++column;
    }
    return begin < end ? line.substr(begin, end - begin) : std::string_view{};
}

// The rows and columns inside the frame of a menu window, found by its title.
struct MenuWindow {
    int first_row = 0, last_row = 0, left = 0, right = 0;
};

std::optional<MenuWindow> find_menu(const Dump& dump, std::string_view title) {
    // The frame strokes are part of the search, so a menu entry with the same words is not taken
    // for the window.
    const std::string framed = "═ " + std::string(title) + " ═";
    for (int top = 0; top < kKeyBarRow; ++top) {
        const std::string& line = dump.row(top);
        const auto at = line.find(framed);
        const auto corner = line.rfind("╔", at);
        const auto end = line.find("╗", at);
        if (at == std::string::npos || corner == std::string::npos || end == std::string::npos)
            continue;
        // last_row starts one above first_row, so a frame with nothing inside stays "last before
        // first" and is refused below. With the title on row 4 and "╚" on row 8 the rows are 5 to
        // 7.
        MenuWindow w{top + 1, top, column_of(line, corner), column_of(line, end)};
        while (w.last_row + 1 < kKeyBarRow &&
               columns(dump.row(w.last_row + 1), w.left, w.left) != "╚")
            ++w.last_row;
        if (w.last_row < w.first_row) return std::nullopt;
        return w;
    }
    return std::nullopt;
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
        // The mark ends a dump only after exactly 25 rows; before that it counts as screen text.
        // Rows gathered without a closing mark are dropped at the end.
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
    // Blank rows let callers use row() even after a run without dumps; it is static because a
    // reference is returned.
    static const Dump none{std::vector<std::string>(kDumpRows)};
    return dumps.empty() ? none : dumps.back();
}

const std::filesystem::path& Scenario::root() {
    if (root_.empty()) {
        // The path is set before the build, so a failed build is reported once and not tried
        // again.
        root_ = scratch_.path() / "root";
        auto built = run_gtd({"--new-root", root_.string()});
        EXPECT_EQ(built.status, 0) << built.err;
    }
    return root_;
}

Played Scenario::play(std::string_view keys, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment) {
    // A number per run gives each run its own screens file; gtd appends, so a shared one would mix
    // the dumps of two runs.
    std::string run = std::to_string(++runs_);
    auto key_file = scratch_.path() / ("run" + run + ".keys");
    auto screens_file = scratch_.path() / ("run" + run + ".screens");
    // The temporary stream closes at the end of this statement, so the keys are on disk before gtd
    // starts.
    std::ofstream(key_file, std::ios::binary) << keys;
    std::vector<std::string> argv = {
        "--root",          root().string(), "--headless",         "--keys",
        key_file.string(), "--screens",     screens_file.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto result = run_gtd(argv, environment);
    return {result.status, result.err, parse_dumps(read_text(screens_file))};
}

std::string Scenario::keys_to_entry(const std::string& opening, std::string_view window_title,
                                    std::string_view entry) {
    // `opening` must be empty or end in a blank, since the next key name is joined straight onto
    // it.
    std::string walk = opening + "screen";
    for (int i = 0; i < kMenuSteps; ++i) walk += " Down screen";
    const Played played = play(walk);
    if (played.dumps.size() < kMenuSteps + 1) return {};
    const auto menu = find_menu(played.dumps.front(), window_title);
    if (!menu) return {};
    const int rows = menu->last_row - menu->first_row + 1;
    for (int downs = 0; downs <= kMenuSteps; ++downs) {
        // Dump n was taken after n Downs. In a window of 5 rows, 3 Downs read the fourth row, and
        // 9 Downs read the fifth, where the bar stays while the list scrolls.
        const int row = menu->first_row + std::min(downs, rows - 1);
        const Dump& dump = played.dumps[static_cast<std::size_t>(downs)];
        if (columns(dump.row(row), menu->left + 1, menu->right - 1).find(entry) !=
            std::string_view::npos) {
            std::string keys = opening;
            for (int i = 0; i < downs; ++i) keys += "Down ";
            return keys + "Enter ";
        }
    }
    return {};
}

std::string Scenario::keys_to_job(std::string_view job, std::string_view submenu) {
    if (submenu.empty()) return keys_to_entry({}, kMainMenuTitle, job);
    const std::string opening = keys_to_entry({}, kMainMenuTitle, submenu);
    // The sub-menu's title serves twice: as the entry to find in the main menu and as the title of
    // the window it opens.
    return opening.empty() ? opening : keys_to_entry(opening, submenu, job);
}

}  // namespace gtd::test
