#include "shell/main_menu.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "kit/list_view.hpp"
#include "shell/help_topics.hpp"
#include "shell/shell_host.hpp"
#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

constexpr auto kMenuTitle = " ГЛАВНОЕ МЕНЮ "_cp;
constexpr auto kLeaveQuestion = "Выйти из системы?"_cp;
constexpr std::string_view kMenuHelpTopic = "menu";
constexpr screen::Cell kDesktop{0xB0, 0x17};  // light shade on blue
constexpr int kMaxRows = 18;
constexpr int kNameGap = 2;  // between a job's title and its program name
// A sub-menu stands this far right of and below the main menu's corner.
constexpr int kSubmenuColumns = 4, kSubmenuRows = 2;
// The scroll marks (▲ ▼ in code page 866) stand this far left of the right frame; a click on
// one pages that way.
constexpr std::uint8_t kMarkAbove = 0x1E, kMarkBelow = 0x1F, kFrameLine = 0xCD;
constexpr int kMarkFromRight = 2;

// The keys of the menu's label row and what they do (with the menu's help topic).
struct MenuKey {
    int number;
    Label label;
    void (*action)(ShellHost&, const HelpTopic&);
};
const std::array<MenuKey, 6> kMenuKeys = {{
    {1, "Помощь"_cp, [](ShellHost& h, const HelpTopic& topic) { h.help(topic); }},
    {2, "Машина"_cp, [](ShellHost& h, const HelpTopic&) { h.typewriter(); }},
    {3, "Календ"_cp, [](ShellHost& h, const HelpTopic&) { h.calendar(); }},
    {4, "Вычисл"_cp, [](ShellHost& h, const HelpTopic&) { h.calculator(); }},
    {7, "Печать"_cp, [](ShellHost& h, const HelpTopic&) { h.spool_status(); }},
    {8, "MS-DOS"_cp, [](ShellHost& h, const HelpTopic&) { h.dos_shell(); }},
}};
constexpr int kLeaveKey = 10;
constexpr auto kLeaveLabel = "Выход "_cp;

// A job of a program, or (no job) the program's sub-menu.
struct Entry {
    const Program* program;
    const Job* job;
    ByteSpan title() const { return job != nullptr ? job->title : program->submenu; }
};

// A sub-menu's help topic is its program's name without the leading underscore ("recedt").
HelpTopic submenu_help_topic(const Program& p) {
    std::string_view name = p.name;
    if (name.starts_with('_')) name.remove_prefix(1);
    return help_topic_named(name);
}

bool has_submenu(const Program& p) {
    return !p.submenu.empty() && !p.jobs.empty();
}

// A title as it stands in the top frame line: a blank either side.
std::vector<std::uint8_t> framed_title(ByteSpan text) {
    std::vector<std::uint8_t> title{' '};
    title.insert(title.end(), text.begin(), text.end());
    title.push_back(' ');
    return title;
}

// A sub-menu's place beside the main menu's frame, never over it: inside the frame a little
// right of and below its corner, below its shadow, or right of it; the one that shows the most
// of the jobs (inside on a tie). The box's height tells how many rows show.
Rect submenu_box(Rect over, int inner_width, int count) {
    const int width = inner_width + 2;
    const int lowest = kKeyBarRow - 2;  // its shadow stays off the key line
    struct Place {
        int left, top, bottom_limit;
        bool fits;
    };
    const int inside_left = std::min(over.left + kSubmenuColumns, over.right - width);
    const Place places[] = {
        {inside_left, over.top + kSubmenuRows, over.bottom - 1, inside_left > over.left},
        {std::clamp(over.left + kSubmenuColumns, 0, screen::kColumns - width), over.bottom + 2,
         lowest, width <= screen::kColumns},
        {over.right + 3, over.top + kSubmenuRows, lowest,
         over.right + 3 + width <= screen::kColumns},
    };
    Rect best{};
    int best_rows = 0;
    for (const Place& p : places) {
        const int rows = std::min(count, p.bottom_limit - p.top - 1);
        if (!p.fits || rows <= best_rows) continue;
        best_rows = rows;
        best = Rect{static_cast<std::uint8_t>(p.left), static_cast<std::uint8_t>(p.top),
                    static_cast<std::uint8_t>(p.left + width - 1),
                    static_cast<std::uint8_t>(p.top + rows + 1)};
    }
    // Nowhere beside it (a sub-menu wider than the screen): over the main menu after all.
    return best_rows > 0 ? best : clip(centred_box(inner_width, std::max(count, 1)));
}

// The main menu (no parent) lists every job with its program's name, a program with a
// sub-menu as one entry; a sub-menu lists the jobs of one program.
class Menu {
  public:
    explicit Menu(ShellHost& host)
        : host_(host),
          con_(host.console()),
          title_(kMenuTitle.begin(), kMenuTitle.end()),
          help_topic_(help_topic_named(kMenuHelpTopic)) {
        for (const Program& p : host.programs()) {
            if (has_submenu(p))
                entries_.push_back({&p, nullptr});
            else
                for (const Job& j : p.jobs) entries_.push_back({&p, &j});
        }
        lay_out();
        rect_ = centred_box(width_, rows_);
    }
    Menu(const Menu& parent, const Program& program)
        : host_(parent.host_),
          con_(parent.con_),
          parent_(&parent),
          title_(framed_title(program.submenu)),
          help_topic_(submenu_help_topic(program)) {
        for (const Job& j : program.jobs) entries_.push_back({&program, &j});
        lay_out();
        rect_ = submenu_box(parent.rect_, width_, rows_);
        rows_ = rect_.height() - 2;
    }
    // The main menu's status when the operator leaves; a sub-menu's when it closes.
    int run();

  private:
    int count() const { return static_cast<int>(entries_.size()); }
    bool is_main() const { return parent_ == nullptr; }
    void lay_out();
    void draw_desktop();
    void draw_window();
    void draw_entry(int index, int shown, bool current);
    void draw_scroll_marks();
    void start_current();
    // The next key for the menu, a click taken as the menu takes it (0: none).
    key::Code next_key();
    static common::Step enter(Menu& m);
    static common::Step leave(Menu& m);
    static common::Step menu_key(Menu& m, key::Code k);
    static const common::ListMove kMoves[];
    static const common::KeyAction<Menu> kKeys[];

    ShellHost& host_;
    Console& con_;
    const Menu* parent_ = nullptr;
    std::vector<std::uint8_t> title_;
    HelpTopic help_topic_;
    std::vector<Entry> entries_;
    int name_column_ = 0, width_ = 0, rows_ = 0;
    Rect rect_{};
    common::ListView list_{0, 0, common::Paging::cursor_only};
};

void Menu::lay_out() {
    int title_width = 0, name_width = 0;
    for (const Entry& e : entries_) {
        title_width = std::max(title_width, static_cast<int>(e.title().size()));
        if (is_main())
            name_width = std::max(name_width, kNameGap + static_cast<int>(e.program->name.size()));
    }
    name_column_ = title_width + kNameGap;
    // The title keeps clear of the scroll marks near the corners.
    width_ = std::max(title_width + name_width + 2,
                      static_cast<int>(title_.size()) + 2 * kMarkFromRight);
    rows_ = std::clamp(count(), 1, kMaxRows);
}

void Menu::draw_desktop() {
    con_.video.fill(0, 0, screen::kColumns - 1, kKeyBarRow - 1, kDesktop);
    con_.key_bar.clear();
    for (const MenuKey& k : kMenuKeys) con_.key_bar.set_label(k.number, k.label);
    con_.key_bar.set_label(kLeaveKey, kLeaveLabel);
}

void Menu::draw_window() {
    con_.windows.open(rect_);
    con_.windows.frame(rect_, con_.palette.window(element::menu));
    con_.windows.shadow();
    con_.windows.title(title_);
}

void Menu::draw_entry(int index, int shown, bool current) {
    const std::uint8_t attr = con_.palette.window(current ? element::bar : element::menu);
    const int row = rect_.top + 1 + shown;
    con_.video.fill(rect_.left + 1, row, rect_.right - 1, row, screen::Cell{' ', attr});
    const Entry& e = entries_[static_cast<std::size_t>(index)];
    con_.video.put(rect_.left + 2, row, e.title(), attr);
    if (!is_main()) return;
    auto name = std::span(reinterpret_cast<const std::uint8_t*>(e.program->name.data()),
                          e.program->name.size());
    con_.video.put(rect_.left + 2 + name_column_, row, name, attr);
}

// Marks on the frame, near its right corners, while jobs lie above or below the rows shown.
void Menu::draw_scroll_marks() {
    const int column = rect_.right - kMarkFromRight;
    const bool above = list_.top() > 0, below = list_.top() + rows_ < count();
    con_.video.at(column, rect_.top).ch = above ? kMarkAbove : kFrameLine;
    con_.video.at(column, rect_.bottom).ch = below ? kMarkBelow : kFrameLine;
}

void Menu::start_current() {
    if (count() == 0) return;
    const Entry& e = entries_[static_cast<std::size_t>(list_.cursor())];
    if (e.job == nullptr) {
        Menu(*this, *e.program).run();
        return;
    }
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

// Whatever the menu started or showed may have drawn over it: the rows are drawn again.
common::Step Menu::enter(Menu& m) {
    m.start_current();
    m.list_.invalidate();
    return common::Step::go_on;
}

common::Step Menu::leave(Menu& m) {
    const bool left = !m.is_main() || m.host_.ask_yes_no(kLeaveQuestion) == answer::yes;
    m.list_.invalidate();
    return left ? common::Step::end : common::Step::go_on;
}

common::Step Menu::menu_key(Menu& m, key::Code k) {
    for (const MenuKey& mk : kMenuKeys)
        if (k == key::f(mk.number)) mk.action(m.host_, m.help_topic_);
    m.list_.invalidate();
    return common::Step::go_on;
}

const common::ListMove Menu::kMoves[] = {
    {key::Up, &common::ListView::up},        {key::Down, &common::ListView::down},
    {key::PgUp, &common::ListView::page_up}, {key::PgDn, &common::ListView::page_down},
    {key::Home, &common::ListView::home},    {key::End, &common::ListView::end},
};

const common::KeyAction<Menu> Menu::kKeys[] = {
    {key::Enter, enter},
    {key::Esc, leave},
    {key::F10, leave},
};

key::Code Menu::next_key() {
    draw_scroll_marks();
    const key::Code k = con_.keys.read_key();
    if (k != kMouseKey) return k;
    MouseState m = con_.keys.mouse();
    if ((m.buttons & screen::button::right) != 0) return key::Esc;
    if (m.row == kKeyBarRow) return con_.keys.key_bar_click();
    if (m.column == rect_.right - kMarkFromRight && (m.row == rect_.top || m.row == rect_.bottom))
        return m.row == rect_.top ? key::PgUp : key::PgDn;
    if (m.column > rect_.left && m.column < rect_.right && m.row > rect_.top &&
        m.row < rect_.bottom) {
        const int index = list_.entry_at(m.row - rect_.top - 1);
        if (index == list_.cursor()) return key::Enter;
        if (index >= 0) list_.set_cursor(index);
    }
    return 0;
}

int Menu::run() {
    if (is_main()) draw_desktop();
    draw_window();
    list_ = common::ListView(count(), rows_, common::Paging::cursor_only);
    common::ListPainter painter = common::painter_of_rows(
        [this](int index, int shown, bool current) { draw_entry(index, shown, current); });
    // An empty menu shows the bar on its one row.
    painter.clear = [this] {
        const auto colour = con_.palette.window(count() == 0 ? element::bar : element::menu);
        con_.video.fill(rect_.left + 1, rect_.top + 1, rect_.right - 1, rect_.top + rows_,
                        screen::Cell{' ', colour});
    };
    common::run_list(
        list_, kMoves, painter, kKeys, *this, [this] { return next_key(); }, menu_key);
    // The main menu's window stays for the session to take back.
    if (!is_main()) con_.windows.close();
    return 0;
}

}  // namespace

int run_main_menu(ShellHost& host) {
    return Menu(host).run();
}

}  // namespace gtd::shell
