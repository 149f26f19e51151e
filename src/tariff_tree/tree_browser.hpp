#pragma once
// Browsing the nomenclature tree, shared by code selection and the nomenclature browser: the
// list of one level in a window, the keys and clicks that walk it, descending (with the child
// list built on first descent) and going up, the jump to a typed code and the text search.
// The owner opens the files, handles its own function keys and passes every other key here.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/nomenclature_files.hpp"
#include "hostapi/host.hpp"
#include "kit/list_view.hpp"

namespace gtd::tariff {

inline constexpr std::size_t kDescriptionLineWidth = 66;

struct BrowserSettings {
    Rect list_window;    // framed; entries are drawn inside the frame
    Rect search_window;  // the search progress window
    ByteSpan title;
    std::uint8_t list_colour = 0x07, highlight_colour = 0xF0;
    // Where descriptions are collected, as lines of 66 characters (code selection); empty
    // for none.
    MutableBytes description_buffer;
    // Each record's description is filled into the buffer's lines at word boundaries to this
    // width, the caller's columns, so the part the caller takes ends between words.
    std::size_t description_width = kDescriptionLineWidth;
};

// What a key led to, for the owner to act on.
enum class Outcome : std::uint8_t {
    stay,         // still on a list
    leaf,         // Enter on an entry without children: the owner's action
    root_escape,  // Esc or Left on the root list: the owner's action
};

class TreeBrowser {
  public:
    TreeBrowser(Host& host, formats::NomenclatureFiles& files, const BrowserSettings& settings);
    // The list's painter and heights call back into this browser.
    TreeBrowser(const TreeBrowser&) = delete;
    TreeBrowser& operator=(const TreeBrowser&) = delete;

    // Reads the root list and shows it; false (after a message) when it cannot be read.
    bool start();
    // Draws the window frame, title and the current list.
    void draw();

    // A key of the list: navigation, Enter / Right, Esc / Left, F6, F7. Other keys stay.
    Outcome handle_key(key::Code k);
    // The key a left click in the list window stands for: PgUp / PgDn on the right border's
    // top and bottom row, Enter on an entry (which becomes current); 0 elsewhere.
    key::Code click(const MouseState& m);
    // The next key of the operator, clicks taken by the mouse policy and the list window.
    key::Code next_key();
    // After a leaf outcome: back to the list that holds the leaf, with it current.
    void go_up();

    // The current entry's record (none on an empty list).
    std::optional<formats::NomenclatureRecord> current_record();
    // The record of the entry last descended into by Enter, Right or a click.
    const std::optional<formats::NomenclatureRecord>& last_descended() const {
        return last_descended_;
    }
    int depth() const { return static_cast<int>(path_.size()); }
    // Entries from 1.
    int current() const { return view_.cursor() + 1; }
    int first_shown() const { return view_.top() + 1; }
    int entry_count() const { return static_cast<int>(list_.records.size()); }

    // The jump to a code (F6) and the text search (F7), callable by the owner too.
    void jump_from_input();
    void jump_to_key(std::span<const std::uint8_t, 11> target);
    void text_search();

  private:
    struct Entry {
        formats::NomenclatureRecord record;
        formats::DescriptionLines lines;
    };
    struct Step {
        int first, current;
        std::uint32_t list_offset;
        bool collected;  // a description range was pushed for this descent
    };
    struct Range {
        std::size_t first_line, count;
    };

    // The keys of a list besides its moves, each an action of the browser; kBrowseKeys lists
    // them.
    Outcome enter();
    Outcome back();
    Outcome jump();
    Outcome search();
    struct BrowseKey {
        key::Code key;
        Outcome (TreeBrowser::*act)();
    };
    static const BrowseKey kBrowseKeys[];

    const Entry& entry(int n);
    int entry_rows(int n);
    int inner_rows() const { return settings_.list_window.height() - 2; }
    int inner_width() const { return settings_.list_window.width() - 2; }
    // Every row drawn anew (a window over the list has gone), or only those a move changed.
    void draw_list();
    void draw_changes();
    void draw_entry(int n, int row, bool current);
    void clear_inside();
    void set_list(formats::NomenclatureList list);
    common::ListView list_view(int count);
    // Descends into the current entry; leaf when its list is empty.
    Outcome descend(bool by_operator);
    bool read_root();
    void collect(const formats::NomenclatureRecord& record);
    void reset_descriptions();
    // Scores the entries of the current list against a target key (jump).
    bool jump_level(std::span<const std::uint8_t, 11> target);

    Host& host_;
    formats::NomenclatureFiles& files_;
    BrowserSettings settings_;
    formats::NomenclatureList list_;
    std::vector<std::optional<Entry>> entries_;
    // The shown page of the list, entries from 0, each as many rows as its description has
    // lines.
    common::ListView view_;
    common::ListPainter painter_;
    std::vector<Step> path_;
    std::vector<Range> descriptions_;
    std::size_t description_lines_ = 0;
    std::optional<formats::NomenclatureRecord> last_descended_;
};

// The target key (section number and code) of a code typed for the jump, in display form
// when its third character is a point; nullopt when its chapter is 00, not two digits or
// beyond the last section.
std::optional<std::array<std::uint8_t, 11>> jump_target(std::span<const std::uint8_t> input);

// Case folding of the text search: Latin and Cyrillic letters to capitals, ё є ї ў to Ё Є Ї Ў
// and the small dot (F9h) to the degree sign (F8h).
std::uint8_t search_fold(std::uint8_t c);

// The "Поиск..." box shown while a list is built, straight into video memory.
void show_build_box(Host& host);

// Writes text into video memory from (column, row), at most `width` cells, in one colour.
void put_text(screen::VideoBuffer& video, int column, int row, ByteSpan text, std::uint8_t colour,
              int width);

}  // namespace gtd::tariff
