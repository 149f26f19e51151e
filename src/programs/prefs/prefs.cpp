/*
 * Shows the host's settings as lines of text ending in "да " or "нет" and lets the operator switch
 * and save them. The text built by read_settings() is also the state being edited:
 * switch_current() rewrites a value in it and on the screen, and save() turns the values back into
 * setting bytes. Setting numbers count from 1, lines from 0. prefs_main() has to open the text
 * window before the key loop starts, because marking and switching take their screen positions
 * from it.
 */
#include "programs/prefs/prefs.hpp"

#include <algorithm>
#include <array>

#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/save_texts.hpp"
#include "kit/tool_keys.hpp"

namespace gtd::tools {

namespace {

constexpr auto kTitle = " ДОПОЛНИТЕЛЬНЫЕ НАСТРОЙКИ "_cp;
constexpr auto kSaving = " Сохраняем изменения... "_cp;
constexpr auto kHelpTopic = "sysedi      "_cp;
constexpr auto kYes = "да "_cp;
constexpr auto kNo = "нет"_cp;
constexpr common::KeyLabelRow kKeyLabels = {
    "Помощь"_cp, "Машина"_cp, "Календ"_cp, "Вычисл"_cp, "MS-Win"_cp,
    "MS-DOS"_cp, "      "_cp, "      "_cp, "Сохран"_cp, "Выход "_cp,
};

// The settings in screen order; setting n is line n.
constexpr auto kLine1 = "Загрузка клавиатурного русификатора"_cp;
constexpr auto kLine2 = "Звуковые сигналы при возникновении ошибок"_cp;
constexpr auto kLine3 = "Плавно раскрывающиеся окна"_cp;
constexpr auto kLine4 = "Загрузка фирменного экранного шрифта"_cp;
constexpr auto kLine5 = "Печать платежа 10p в графе 47"_cp;
constexpr auto kLine6 = "Перенос на распечатке веса нетто в графу 31"_cp;
constexpr auto kLine7 = "Очистка граф 22 и 42 при импорте имущества"_cp;
constexpr auto kLine8 = "Допустить печать в графе 3 строки \"1/1\""_cp;
constexpr ByteSpan kLineTexts[] = {bytes_of(kLine1), bytes_of(kLine2), bytes_of(kLine3),
                                   bytes_of(kLine4), bytes_of(kLine5), bytes_of(kLine6),
                                   bytes_of(kLine7), bytes_of(kLine8)};
constexpr int kSettings = static_cast<int>(std::size(kLineTexts));

// A line: the text blank-padded to 50 characters, the value, a blank, CR LF.
constexpr int kValueOffset = 50;
constexpr int kValueWidth = 3;
constexpr int kLineWidth = kValueOffset + kValueWidth + 1;
constexpr int kLineSize = kLineWidth + 2;
static_assert(kYes.size() == kValueWidth && kNo.size() == kValueWidth);

// A setting as the host stores it: 03h, 01h, then 1 for yes or 0 for no.
constexpr std::uint8_t kSettingKind = 0x03, kSettingLength = 0x01, kSettingYes = 1;
constexpr std::size_t kReadSize = 16;

constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kTextColourIndex = 0x09;
constexpr std::uint16_t kCurrentColourIndex = 0x29;
constexpr std::uint16_t kSavingColourIndex = 0x04;

// From the window's frame corner: line n is n rows down, its value 52 columns in, and the
// current value is marked from the cell before it over five cells.
constexpr int kValueColumn = 2 + kValueOffset;
// Counted from the frame corner the value fills columns 52-54 and the mark 51-55, one blank cell
// on either side of it.
constexpr int kMarkColumn = kValueColumn - 1;
constexpr int kMarkWidth = 5;

using Text = std::array<std::uint8_t, kSettings * kLineSize>;

// A view into the text, not a copy: what is written through it is what save() stores later. The
// caller keeps line within 0 .. kSettings - 1.
std::span<std::uint8_t> value_of(Text& text, int line) {
    return std::span(text).subspan(static_cast<std::size_t>(line * kLineSize + kValueOffset),
                                   kValueWidth);
}
// The value has to be kValueWidth bytes long; anything other than "да " counts as no.
bool is_yes(std::span<const std::uint8_t> value) {
    return std::equal(value.begin(), value.end(), kYes.begin());
}

Text read_settings(Host& host) {
    Text text;
    // These blanks remain as the padding between text and value and as the column after the value;
    // the copies below do not write there.
    text.fill(' ');
    for (int line = 0; line < kSettings; ++line) {
        const std::size_t start = static_cast<std::size_t>(line * kLineSize);
        std::copy(kLineTexts[line].begin(), kLineTexts[line].end(), text.begin() + start);
        text[start + kLineWidth] = '\r';
        text[start + kLineWidth + 1] = '\n';
        // Cleared for each setting, so one the host leaves unfilled shows as "нет". The third byte
        // alone decides: 1 gives "да ", any other value "нет".
        std::array<std::uint8_t, kReadSize> setting{};
        host.read_setting(static_cast<std::uint16_t>(line + 1), setting);
        const auto& value = setting[2] == kSettingYes ? kYes : kNo;
        std::copy(value.begin(), value.end(), value_of(text, line).begin());
    }
    return text;
}

// Every setting, the unchanged ones too; false when one could not be stored.
bool write_settings(Host& host, Text& text) {
    bool stored = true;
    for (int line = 0; line < kSettings; ++line) {
        const std::array<std::uint8_t, 3> setting = {
            kSettingKind, kSettingLength,
            static_cast<std::uint8_t>(is_yes(value_of(text, line)) ? kSettingYes : 0)};
        // The write stands before "&& stored" so that it is made even after an earlier failure;
        // the other way round, one failure would skip the remaining settings.
        stored = host.write_setting(static_cast<std::uint16_t>(line + 1), setting) == 0 && stored;
    }
    return stored;
}

struct PrefsEditor {
    Host& host;
    Text text;
    Host::Position window;
    std::uint8_t text_colour, current_colour;
    // The settings' lines, shown whole in the text window; the cursor's line is marked.
    common::ListView view{kSettings, kSettings, common::Paging::cursor_only};

    int row_of(int l) const { return window.row + 1 + l; }
    // Changes colours only, the characters stay. A row below the screen is skipped and the columns
    // are cut at the right edge, so a window near the border cannot lead to cells outside the
    // screen.
    void paint_mark(int line, std::uint8_t colour) {
        const int row = row_of(line);
        if (row >= screen::kRows) return;
        for (int c = window.column + kMarkColumn;
             c < std::min(window.column + kMarkColumn + kMarkWidth, screen::kColumns); ++c)
            host.video().at(c, row).attr = colour;
    }
    // The text and the screen cells are changed together: save() reads the text, and the list
    // painter moves only the mark, so it would not bring a new value to the screen.
    void switch_current() {
        const int line = view.cursor();
        auto value = value_of(text, line);
        const auto& other = is_yes(value) ? kNo : kYes;
        std::copy(other.begin(), other.end(), value.begin());
        host.video().put_chars(window.column + kValueColumn, row_of(line), value);
    }
    // The progress window is closed before a failure is reported. The text keeps the switched
    // values either way, so F9 can be pressed again.
    void save() {
        host.open_progress(kSaving, host.colour(kColourGroup, kSavingColourIndex));
        const bool stored = write_settings(host, text);
        host.close_window();
        if (!stored) host.message(common::kDiskWriteError);
    }
};

using common::Step;
using common::Tool;
// Values switched since the last save are left unwritten by Esc and F10.
constexpr common::KeyAction<PrefsEditor> kActionKeys[] = {
    {key::Space, common::call<&PrefsEditor::switch_current>},
    {key::F9, common::call<&PrefsEditor::save>},
    {key::F1, common::show_help<kHelpTopic>},
    {key::F5, common::start_tool<Tool::windows>},
    {key::F6, common::start_tool<Tool::dos_shell>},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

}  // namespace

int prefs_main(Host& host) {
    if (auto checked = common::check_host(host, kPrefsName); checked != common::kExitNormal)
        return checked;
    common::set_key_labels(host, kKeyLabels);

    // The window position stays empty here because text_window_at() needs the finished text; it is
    // filled in by the next statement, before anything is marked.
    PrefsEditor s{host,
                  read_settings(host),
                  {},
                  host.colour(kColourGroup, kTextColourIndex),
                  host.colour(kColourGroup, kCurrentColourIndex)};
    s.window = host.text_window_at(s.text, s.text_colour);
    host.title_window(kTitle);
    // The lines stand in the text window already: only the mark moves.
    const common::ListPainter painter = common::painter_of_mark(
        [&s](int line, bool on) { s.paint_mark(line, on ? s.current_colour : s.text_colour); });
    common::run_list(
        s.view, common::kArrows, painter, kActionKeys, s,
        [&host] { return common::read_key_or_click(host); },
        common::run_tools<common::kStandardTools, PrefsEditor>);
    host.close_window();
    return common::kExitNormal;
}

}  // namespace gtd::tools
