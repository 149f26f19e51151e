/*
 * Shows the declaration check in a window while check_declaration works through the records.
 * WindowReport is the receiving end: it takes error lines, line breaks and the closing text, and
 * its answer to next_item says whether to go on. The window lives exactly as long as the report
 * object, so leaving show_declaration_check closes it. Text continues from the video cursor, which
 * is state shared by the writing methods.
 */
#include "programs/declar/declaration_check_window.hpp"

#include "customs/declaration_check.hpp"
#include "kit/exit_code.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/window_teletype.hpp"
#include "programs/declar/open_declaration.hpp"

namespace gtd::editor {

namespace {

constexpr Rect kCheckWindow{15, 5, 65, 20};
constexpr Rect kCheckText{16, 6, 64, 19};  // inside the frame
constexpr std::uint16_t kColourGroup = 4, kCheckColour = 0x20;
constexpr std::uint16_t kMarkedStyle = 1, kNormalStyle = 5;
constexpr std::uint8_t kMarkedForeground = 0x0E;
inline constexpr std::uint8_t kLineEnd[] = {'\r', '\n'};
// Shown in the bottom frame line while the check waits between goods items and at its end.
inline constexpr auto kNextItemHint = " Любая клавиша - следующий товар   Esc - выход "_cp;
inline constexpr auto kClosingHint = " Любая клавиша - выход "_cp;
// The longer hint has 47 characters and must fit between the corners, or centring it would
// overwrite them.
static_assert(kNextItemHint.size() <= kCheckWindow.width() - 2);
constexpr std::uint8_t kFrameLine = 0xCD;  // the double horizontal line of the frame

class WindowReport final : public CheckReport {
  public:
    // The labels are saved before they are cleared, so that the destructor can put the caller's
    // labels back.
    explicit WindowReport(Host& host) : host_(host) {
        host_.save_key_labels();
        host_.clear_key_labels();
        host_.open_window(kCheckWindow);
        colour_ = host_.colour(kColourGroup, kCheckColour);
        host_.frame_window(kCheckWindow, colour_);
        host_.shadow_window();
        // write passes no position, so the first line starts where the cursor is put here.
        host_.video().cursor.column = kCheckText.left;
        host_.video().cursor.row = kCheckText.top;
    }
    ~WindowReport() override {
        host_.restore_key_labels();
        host_.close_window();
    }
    WindowReport(const WindowReport&) = delete;
    WindowReport& operator=(const WindowReport&) = delete;

    void error(ByteSpan text) override {
        host_.text_style(kMarkedStyle);
        // Keeps the window's background and replaces the foreground: a colour of 0x1F gives 0x1E.
        write(text, static_cast<std::uint8_t>((colour_ & 0xF0) | kMarkedForeground));
        write(kLineEnd, colour_);
        host_.text_style(kNormalStyle);
    }
    void new_line() override { write(kLineEnd, colour_); }
    bool next_item() override {
        show_bottom_line(kNextItemHint);
        host_.refresh();
        const bool go_on = common::read_key_or_click(host_) != key::Esc;
        show_bottom_line({});
        return go_on;
    }
    void closing(ByteSpan text) override {
        write(text, colour_);
        write(kLineEnd, colour_);
        show_bottom_line(kClosingHint);
        host_.refresh();
        host_.read_key();
    }

  private:
    // The hint centred in the frame's bottom line, or the plain line again.
    void show_bottom_line(ByteSpan hint) {
        auto& video = host_.video();
        const int inside = kCheckWindow.width() - 2;
        // The closing hint's 23 characters in 49 columns leave 13 on each side, so it starts at
        // column 29.
        const int start = kCheckWindow.left + 1 + (inside - static_cast<int>(hint.size())) / 2;
        // The whole line is redrawn first, which wipes an earlier hint; with an empty hint nothing
        // more is drawn. Only the characters change, not their colours.
        for (int c = kCheckWindow.left + 1; c < kCheckWindow.right; ++c)
            video.at(c, kCheckWindow.bottom).ch = kFrameLine;
        for (std::size_t i = 0; i < hint.size(); ++i)
            video.at(start + static_cast<int>(i), kCheckWindow.bottom).ch = hint[i];
    }
    void write(ByteSpan text, std::uint8_t attribute) {
        common::window_teletype(host_.video(), kCheckText, text, attribute);
    }
    Host& host_;
    std::uint8_t colour_ = 0;
};

}  // namespace

void show_declaration_check(Host& host, const formats::HeaderRecord& header,
                            std::span<const formats::GoodsItemRecord> items) {
    WindowReport report(host);
    check_declaration(header, items, report);
}

int check_declaration_job(EditorSession& session) {
    if (!load_chosen_declaration(session, kCheckDeclarationTitle)) return common::kExitNormal;
    auto& declaration = session.declaration;
    const auto items = declaration.all_items();
    show_declaration_check(session.host, declaration.header, items);
    // Released only after the check, because the header is passed by reference.
    declaration.release_declaration();
    return common::kExitNormal;
}

}  // namespace gtd::editor
