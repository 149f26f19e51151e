// The actions an operator repeats all day, through the binary on the large installation (a copy
// of it), headless: for each, the time from a key to the screen that answers it, as the run's
// `--key-times` file gives it (from the key handed to the program until the program waits for
// the next one, its answer shown). A script leads to the action, the action's keys are timed,
// and a screen dump after them must show what the action opened; a run fails as in
// large_copy.hpp. Each script runs kRuns times; every timed key's median is taken and the row
// shows the slowest key of the action. Budget: 16 ms a key (one frame at 60 Hz), beside the
// process start alone (the same binary to its first main-menu screen on the same copy) as the
// baseline; the last row is the slowest action. An action that flushes a file before it answers
// (leaving a rate field, the save) carries that reason: on a busy disk the flush alone takes more
// than a frame, and it is kept on purpose; the table names it when it is over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "formats/goods_code.hpp"
#include "large_copy.hpp"
#include "platform/screen/key_script.hpp"
#include "tariff_generator.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr double kFrameMs = 16;
constexpr int kRuns = 5;

// The first declaration of the large installation with that many goods items (0: none).
int first_declaration_of(int items) {
    int first = 0;
    if (bench::large_copy().root.empty()) return first;
    const auto size = formats::declaration_file_size(static_cast<std::size_t>(items));
    for (const auto& entry : fs::directory_iterator(bench::large_copy().root / "doc"))
        if (entry.path().extension() == ".imd" && entry.file_size() == size) {
            const int number = std::stoi(entry.path().stem().string());
            if (first == 0 || number < first) first = number;
        }
    return first;
}

// The declaration list of `declar 0` to the row of declaration n (the list holds 1 to 10,000).
std::string to_row(int n) {
    std::string keys = "Home";
    for (int i = 1; i < n; ++i) keys += " Down";
    return keys;
}

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += (i ? " " : "") + key;
    return keys;
}

// A code an office declares often (the goods archive holds many records of it), as shown.
std::string archived_code() {
    const auto shown = formats::display_code(bench::large_tariff().rates.front().code);
    return std::string(shown.begin(), shown.end());
}

// Box 33 of a new declaration's first goods item, code selection closed again.
const std::string kToBox33 = "Enter PgDn click 66 1 Esc";

// The process start alone: median milliseconds to the first main-menu screen.
double process_start() {
    static const double ms = [] {
        std::vector<double> runs(static_cast<std::size_t>(bench::repeats(kRuns)));
        for (double& run : runs)
            bench::run_and_check("", {}, {"ГЛАВНОЕ МЕНЮ"}, bench::Shown::last_screen, run);
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();
    return ms;
}

double slowest_action = 0;
const char* slowest_flushes = nullptr;  // why the slowest action waits, when it does

// A `#` in a script or an expected text stands for a digit that changes from run to run (a value
// that is stored when it changes, so that every run stores it): `first` + the run, modulo 10.
std::string with_run(std::string text, int digit) {
    std::replace(text.begin(), text.end(), '#', static_cast<char>('0' + digit));
    return text;
}

// Runs `lead` then the timed keys kRuns times; reports the slowest timed key's median.
// `flushes`: why the action waits for the disk before it answers, which a busy disk makes take
// more than a frame.
void action(benchmark::State& state, const std::vector<std::string>& program,
            const std::string& lead, const std::string& timed,
            const std::vector<std::string>& expected, int first = 0,
            const char* flushes = nullptr) {
    if (bench::large_copy().root.empty())
        return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    std::size_t timed_keys = 0;
    for (const auto& step : screen::parse_key_script(timed).steps)
        timed_keys += step.kind == screen::ScriptStep::Kind::event &&
                      (step.event.kind == screen::Event::Kind::key ||
                       step.event.kind == screen::Event::Kind::mouse);
    std::vector<std::vector<double>> per_key(timed_keys);
    for (auto _ : state)
        for (int run = 0; run < bench::repeats(kRuns); ++run) {
            double ms = 0;
            std::vector<double> times;
            const int digit = (first + run) % 10;
            std::vector<std::string> shown;
            for (const auto& text : expected) shown.push_back(with_run(text, digit));
            const auto failure =
                bench::run_and_check(with_run(lead + " " + timed, digit), program, shown,
                                     bench::Shown::asked_screen, ms, &times);
            if (!failure.empty()) return state.SkipWithError(failure.c_str());
            if (times.size() < timed_keys)
                return state.SkipWithError("the run timed fewer keys than its script holds");
            for (std::size_t k = 0; k < timed_keys; ++k)
                per_key[k].push_back(times[times.size() - timed_keys + k]);
        }
    double slowest = 0;
    for (auto& runs : per_key) {
        std::sort(runs.begin(), runs.end());
        slowest = std::max(slowest, runs[runs.size() / 2]);
    }
    if (slowest > slowest_action) {
        slowest_action = slowest;
        slowest_flushes = flushes;
    }
    bench::report_beside(state, slowest, process_start(), kFrameMs);
    if (flushes) bench::name_excess(state, "ms", flushes);
}

#define ACTION(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)

void BM_OpenTheList(benchmark::State& state) {
    // "Список деклараций", the twelfth line of the main menu.
    action(state, {}, "Home " + repeated("Down", 11), "Enter", {"Номер│", "00012│"});
}
ACTION(BM_OpenTheList);

void BM_ListCursorKey(benchmark::State& state) {
    action(state, {"_dolist", "0"}, "", repeated("Down", 20), {"Номер│", "00021│"});
}
ACTION(BM_ListCursorKey);

void BM_ListPageKey(benchmark::State& state) {
    action(state, {"_dolist", "0"}, "", repeated("PgDn", 10), {"Номер│", "00121│"});
}
ACTION(BM_ListPageKey);

void BM_NewDeclaration(benchmark::State& state) {
    // The first declaration type chosen: the empty form of a new declaration.
    action(state, {"declar", "1"}, "", "Enter", {"1.Тип ГТД ИМ .0.40", "2.Отправитель"});
}
ACTION(BM_NewDeclaration);

void open_declaration(benchmark::State& state, int items, const std::string& box5) {
    const int n = first_declaration_of(items);
    if (n == 0) return state.SkipWithError("no such declaration in GTD_LARGE_ROOT");
    action(state, {"declar", "0"}, to_row(n), "Enter", {"5.Тов.", box5});
}

void BM_OpenA1ItemDeclaration(benchmark::State& state) {
    open_declaration(state, 1, "│  1   │");
}
ACTION(BM_OpenA1ItemDeclaration);

void BM_OpenA99ItemDeclaration(benchmark::State& state) {
    open_declaration(state, formats::kMaxGoodsItems, "│  99  │");
}
ACTION(BM_OpenA99ItemDeclaration);

// The 99-item declaration open in the form.
std::string in_99_items() {
    const int n = first_declaration_of(formats::kMaxGoodsItems);
    return n == 0 ? std::string() : to_row(n) + " Enter";
}

void BM_ChangeScreensAndGoodsItems(benchmark::State& state) {
    if (in_99_items().empty()) return state.SkipWithError("no 99-item declaration");
    // Screen 1 to goods items 1, 2 and 3 and back.
    action(state, {"declar", "0"}, in_99_items(), "PgDn PgDn PgDn PgUp PgUp PgUp",
           {"5.Тов.", "│  99  │"});
}
ACTION(BM_ChangeScreensAndGoodsItems);

void BM_LeaveARateField(benchmark::State& state) {
    if (in_99_items().empty()) return state.SkipWithError("no 99-item declaration");
    // Box 23's contract rate (column 20, row 17) changed and left: stored in dat\chas.dat and
    // every item recalculated.
    action(state, {"declar", "0"}, in_99_items() + " click 20 17 \"1.7#\"", "Tab", {"USD:1.7#00"},
           1, "the rate learnt is flushed into dat\\chas.dat (file and folder) first");
}
ACTION(BM_LeaveARateField);

void BM_CodeSelectionToTheCodeChosen(benchmark::State& state) {
    // F2 on box 33, Find code, the code chosen, the archive's offer declined.
    const std::string code = archived_code();
    // Declined, the goods description's editor opens for box 31; F10 takes it with the code.
    action(state, {"declar", "1"}, kToBox33, "F2 F6 \"" + code + "\" Enter Enter \"н\" F10",
           {"33.Код " + code});
}
ACTION(BM_CodeSelectionToTheCodeChosen);

void BM_TheArchiveOffer(benchmark::State& state) {
    const std::string code = archived_code();
    action(state, {"declar", "1"}, kToBox33 + " F2 F6 \"" + code + "\" Enter", "Enter \"д\"",
           {"АРХИВ ТОВАРОВ", code + "│"});
}
ACTION(BM_TheArchiveOffer);

void BM_BrowseTheArchive(benchmark::State& state) {
    // F2 in code selection opens the whole archive of 20,000 records; to its end and back.
    action(state, {"declar", "1"}, kToBox33 + " F2", "F2 End PgUp Home PgDn",
           {"АРХИВ ТОВАРОВ", "9Занос"});
}
ACTION(BM_BrowseTheArchive);

void BM_TreeJumpAndDescend(benchmark::State& state) {
    action(state, {"_nomvw", "0"}, "", "Enter Enter Esc Esc F6 \"84.01.10.010\" Enter",
           {"84.01.10.010 --"});
}
ACTION(BM_TreeJumpAndDescend);

void BM_OpenARateCard(benchmark::State& state) {
    action(state, {"_nomvw", "0"}, "F6 \"84.01.10.010\" Enter", "F5",
           {"Справочная информация по коду 84.01.10.010"});
}
ACTION(BM_OpenARateCard);

void BM_DictionaryChooserAndSearchKey(benchmark::State& state) {
    // Box 2's chooser of the 5,000 foreign partners, and a search key typed into it.
    action(state, {"declar", "1"}, "Enter Tab Tab", "F2 \"D\"", {"ИНОСТРАННЫЕ ПАРТНЕРЫ"});
}
ACTION(BM_DictionaryChooserAndSearchKey);

void BM_SaveA99ItemDeclaration(benchmark::State& state) {
    if (in_99_items().empty()) return state.SkipWithError("no 99-item declaration");
    // Opened from the main menu, box 23's rate changed, the form left and the save confirmed:
    // the menu answers.
    action(state, {}, "Home Down Enter " + in_99_items() + " click 20 17 \"1.7#\" Tab", "Esc \"д\"",
           {"ГЛАВНОЕ МЕНЮ"}, 6, "the declaration is flushed to the disk (file and folder) first");
}
ACTION(BM_SaveA99ItemDeclaration);

void BM_SlowestAction(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (slowest_action == 0) return state.SkipWithError("no action ran");
    bench::report_beside(state, slowest_action, process_start(), kFrameMs);
    if (slowest_flushes) bench::name_excess(state, "ms", slowest_flushes);
}
ACTION(BM_SlowestAction);

}  // namespace

BENCHMARK_MAIN();
