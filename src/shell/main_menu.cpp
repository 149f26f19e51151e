#include "shell/main_menu.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "shell/shell_host.hpp"
#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

constexpr auto kMenuTitle = " ГЛАВНОЕ МЕНЮ "_cp;
constexpr auto kLeaveQuestion = "Выйти из системы?"_cp;
constexpr std::array<std::uint8_t, 12> kMenuHelpTopic = {'m', 'e', 'n', 'u', ' ', ' ',
                                                         ' ', ' ', ' ', ' ', ' ', ' '};
constexpr screen::Cell kDesktop{0xB0, 0x17};  // light shade on blue
constexpr int kMaxRows = 18;
constexpr int kNameGap = 2;  // between a job's title and its program name

// The keys of the menu's label row and what they do.
struct MenuKey {
    int number;
    Label label;
    void (*action)(ShellHost&);
};
const std::array<MenuKey, 6> kMenuKeys = {{
    {1, "Помощь"_cp, [](ShellHost& h) { h.help(kMenuHelpTopic); }},
    {2, "Машина"_cp, [](ShellHost& h) { h.typewriter(); }},
    {3, "Календ"_cp, [](ShellHost& h) { h.calendar(); }},
    {4, "Вычисл"_cp, [](ShellHost& h) { h.calculator(); }},
    {7, "Печать"_cp, [](ShellHost& h) { h.spool_status(); }},
    {8, "MS-DOS"_cp, [](ShellHost& h) { h.dos_shell(); }},
}};
constexpr int kLeaveKey = 10;
constexpr auto kLeaveLabel = "Выход "_cp;

struct Entry {
    const Program* program;
    const Job* job;
};

class MainMenu {
  public:
    explicit MainMenu(ShellHost& host) : host_(host), con_(host.console()) {
        int title_width = 0, name_width = 0;
        for (const Program& p : host.programs())
            for (const Job& j : p.jobs) {
                entries_.push_back({&p, &j});
                title_width = std::max(title_width, static_cast<int>(j.title.size()));
                name_width = std::max(name_width, static_cast<int>(p.name.size()));
            }
        name_column_ = title_width + kNameGap;
        rows_ = std::clamp(static_cast<int>(entries_.size()), 1, kMaxRows);
        rect_ = centred_box(
            std::max(name_column_ + name_width + 2, static_cast<int>(kMenuTitle.size()) + 2),
            rows_);
    }
    int run();

  private:
    int count() const { return static_cast<int>(entries_.size()); }
    void draw_desktop();
    void draw_entries();
    void move_to(int index);
    void start_current();
    // A key of the menu; true when the operator leaves.
    bool act(key::Code k);

    ShellHost& host_;
    Console& con_;
    std::vector<Entry> entries_;
    int name_column_ = 0, rows_ = 0, first_ = 0, current_ = 0;
    Rect rect_{};
};

void MainMenu::draw_desktop() {
    con_.video.fill(0, 0, screen::kColumns - 1, kKeyBarRow - 1, kDesktop);
    con_.key_bar.clear();
    for (const MenuKey& k : kMenuKeys) con_.key_bar.set_label(k.number, k.label);
    con_.key_bar.set_label(kLeaveKey, kLeaveLabel);
    con_.windows.open(rect_);
    con_.windows.frame(rect_, con_.palette.window(element::menu));
    con_.windows.shadow();
    con_.windows.title(kMenuTitle);
}

void MainMenu::draw_entries() {
    std::uint8_t colour = con_.palette.window(element::menu);
    std::uint8_t bar = con_.palette.window(element::bar);
    for (int i = 0; i < rows_; ++i) {
        int index = first_ + i, row = rect_.top + 1 + i;
        std::uint8_t attr = index == current_ ? bar : colour;
        con_.video.fill(rect_.left + 1, row, rect_.right - 1, row, screen::Cell{' ', attr});
        if (index >= count()) continue;
        const Entry& e = entries_[static_cast<std::size_t>(index)];
        con_.video.put(rect_.left + 2, row, e.job->title, attr);
        auto name = std::span(reinterpret_cast<const std::uint8_t*>(e.program->name.data()),
                              e.program->name.size());
        con_.video.put(rect_.left + 2 + name_column_, row, name, attr);
    }
}

void MainMenu::move_to(int index) {
    if (count() == 0) return;
    current_ = std::clamp(index, 0, count() - 1);
    if (current_ < first_) first_ = current_;
    if (current_ >= first_ + rows_) first_ = current_ - rows_ + 1;
}

void MainMenu::start_current() {
    if (count() == 0) return;
    const Entry& e = entries_[static_cast<std::size_t>(current_)];
    if (host_.program_installed(*e.program)) {
        if (!e.job->argument.empty()) {
            std::array<std::uint8_t, kPathArgumentSize> path{};
            std::copy_n(e.job->argument.begin(), std::min(e.job->argument.size(), path.size() - 1),
                        path.begin());
            host_.exchange_put(path);
        }
        host_.start(*e.program, e.job->start_mode);
    } else
        host_.cannot_start(e.program->name);
}

bool MainMenu::act(key::Code k) {
    switch (k) {
        case key::Up:
            move_to(current_ - 1);
            return false;
        case key::Down:
            move_to(current_ + 1);
            return false;
        case key::PgUp:
            move_to(current_ - rows_);
            return false;
        case key::PgDn:
            move_to(current_ + rows_);
            return false;
        case key::Home:
            move_to(0);
            return false;
        case key::End:
            move_to(count() - 1);
            return false;
        case key::Enter:
            start_current();
            return false;
        case key::Esc:
        case key::F10:
            return host_.ask_yes_no(kLeaveQuestion) == answer::yes;
        default:
            break;
    }
    for (const MenuKey& m : kMenuKeys)
        if (k == key::f(m.number)) m.action(host_);
    return false;
}

int MainMenu::run() {
    draw_desktop();
    for (;;) {
        draw_entries();
        key::Code k = con_.keys.read_key();
        if (k != kMouseKey) {
            if (act(k)) return 0;
            continue;
        }
        MouseState m = con_.keys.mouse();
        if ((m.buttons & screen::button::right) != 0) {
            if (act(key::Esc)) return 0;
        } else if (m.row == kKeyBarRow) {
            if (act(con_.keys.key_bar_click())) return 0;
        } else if (m.column > rect_.left && m.column < rect_.right && m.row > rect_.top &&
                   m.row < rect_.bottom) {
            int index = first_ + m.row - rect_.top - 1;
            if (index == current_)
                start_current();
            else if (index < count())
                move_to(index);
        }
    }
}

}  // namespace

int run_main_menu(ShellHost& host) {
    return MainMenu(host).run();
}

}  // namespace gtd::shell
