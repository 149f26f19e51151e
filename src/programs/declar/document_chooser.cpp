/*
 * Keeps and offers earlier document lines for box 44. remembered_part ties both directions
 * together: it maps a form field to the 41 bytes of the work item that one archive record holds.
 * choose_document reads the field's archive, lets ArchiveWindow pick a record and copies it into
 * those bytes; remember_document_lines goes the other way and appends lines that the archive
 * lacks. Files hold scrambled records, while everything in memory is plain. An archive is read
 * afresh at each use, so nothing is cached between calls.
 */
#include "programs/declar/document_chooser.hpp"

#include <algorithm>

#include "formats/declaration_goods_item.hpp"
#include "formats/scramble.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/save_texts.hpp"
#include "platform/dos/file.hpp"
#include "programs/declar/form_display.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;

constexpr int kGoodsScreen = 2;  // the screen of box 44
constexpr std::uint8_t kLeft = 17, kRight = 64;
constexpr int kMostRows = 10;
constexpr std::uint16_t kArchiveColour = 0x1F;  // of colour group 4
// Splits a record for display: the first 33 bytes are the text, the remaining 8 the date.
constexpr int kTextWidth = 33;
constexpr std::array<std::uint8_t, 12> kArchiveHelp = {'s', 'e', 'a', 'r', 'c', ' ',
                                                       ' ', ' ', ' ', ' ', ' ', ' '};

constexpr common::KeyLabel kArchiveLabels[] = {
    {1, "Помощь"_cp}, {9, "Занос "_cp}, {10, "Выход "_cp}};

// The 41 characters of a box 44 line that a remembered line stands for, when the field is the
// text of one of lines 1-7.
std::optional<std::span<std::uint8_t>> remembered_part(formats::GoodsItemRecord& item,
                                                       const formats::FieldDescriptor& field) {
    // The record kind is tested first, since an offset means something only within its own record.
    const auto box = kGoodsItem.box44_documents;
    if (field.record != formats::RecordKind::goods_item || field.offset < box.offset ||
        field.offset >= box.end())
        return std::nullopt;
    // Lines are counted from 1: an offset at the start of the box gives 1, one line width further
    // gives 2.
    const int k = (field.offset - box.offset) / box.line_width() + 1;
    const auto line = formats::box44_line(k);
    // A line can hold other fields as well; only the one starting at the text's offset stands for
    // the record.
    if (field.offset != line.text.offset) return std::nullopt;
    // The span points into the item itself, so writing through it changes the item. It covers text
    // and date together, which therefore have to lie side by side.
    return std::span<std::uint8_t>(item).subspan(line.text.offset, kRememberedLineSize);
}

// The archive's lines in a window, the current one marked.
class ArchiveWindow {
  public:
    ArchiveWindow(Host& host, const std::vector<RememberedLine>& lines)
        : host_(host),
          lines_(lines),
          list_(static_cast<int>(lines.size()), std::min(static_cast<int>(lines.size()), kMostRows),
                common::Paging::cursor_only) {
        // Two rows are added for the frame: a list showing 10 rows needs a window 12 high.
        const int height = list_.rows() + 2;
        const auto top = static_cast<std::uint8_t>((formats::kKeyLineRow - height) / 2);
        rect_ = Rect{kLeft, top, kRight, static_cast<std::uint8_t>(top + height - 1)};
        colour_ = host.colour(form_colour::group, kArchiveColour);
        // The marked line in the window's colours the other way round.
        bar_ = static_cast<std::uint8_t>(((colour_ & 0x0F) << 4 | colour_ >> 4) & 0x7F);
    }

    // The line chosen, or nullopt when the operator leaves.
    std::optional<std::size_t> run();

  private:
    void draw_line(int index, int shown, std::uint8_t attr);
    // A click in the window: a line is chosen.
    key::Code click(const MouseState& m);
    common::Step choose_current() {
        chosen_ = static_cast<std::size_t>(list_.cursor());
        return common::Step::end;
    }
    static const common::KeyAction<ArchiveWindow> kKeys[];

    Host& host_;
    // Only a reference, so the caller's vector must outlive the window.
    const std::vector<RememberedLine>& lines_;
    common::ListView list_;
    Rect rect_;
    // bar_ is colour_ with its halves swapped and the top bit cleared, as that bit can mean
    // blinking: 0x1F gives 0x71.
    std::uint8_t colour_ = 0, bar_ = 0;
    // Stays empty unless choose_current runs, which is how leaving by Esc or F10 is told from a
    // choice.
    std::optional<std::size_t> chosen_;
};

void ArchiveWindow::draw_line(int index, int shown, std::uint8_t attr) {
    auto& video = host_.video();
    const int row = rect_.top + 1 + shown;
    // Clears the full inner width first, so that the bar also covers the gaps around text and
    // date.
    video.fill(rect_.left + 1, row, rect_.right - 1, row, screen::Cell{' ', attr});
    const ByteSpan line = lines_[static_cast<std::size_t>(index)];
    video.put(rect_.left + 2, row, line.first(kTextWidth), attr);
    // The text takes columns 19 to 51, two columns stay free, and the date takes 54 to 61, inside
    // the right frame at 64.
    video.put(rect_.left + 2 + kTextWidth + 2, row, line.subspan(kTextWidth), attr);
}

using common::Step;
const common::KeyAction<ArchiveWindow> ArchiveWindow::kKeys[] = {
    {key::F1,
     [](ArchiveWindow& w) {
         w.host_.help(kArchiveHelp);
         return Step::go_on;
     }},
    {key::Enter, [](ArchiveWindow& w) { return w.choose_current(); }},
    {key::F9, [](ArchiveWindow& w) { return w.choose_current(); }},
    {key::F10, common::end_loop},
    {key::Esc, common::end_loop},
};

key::Code ArchiveWindow::click(const MouseState& m) {
    if (m.row > rect_.top && m.column > rect_.left && m.column < rect_.right) {
        // The row is counted from the first line under the top frame; a negative index means that
        // no entry is there.
        const int index = list_.entry_at(m.row - rect_.top - 1);
        if (index >= 0) {
            list_.set_cursor(index);
            // With the cursor moved first, the returned Enter makes the key table choose the
            // clicked line.
            return key::Enter;
        }
    }
    return 0;
}

std::optional<std::size_t> ArchiveWindow::run() {
    host_.open_window(rect_);
    host_.frame_window(rect_, colour_);
    host_.title_window(kArchiveTitle);
    host_.save_key_labels();
    host_.clear_key_labels();
    common::set_key_labels(host_, kArchiveLabels);
    const common::ListPainter painter =
        common::painter_of_rows([this](int index, int shown, bool current) {
            draw_line(index, shown, current ? bar_ : colour_);
        });
    // The list loop gets its keys from this function, which refreshes the screen before each wait,
    // so that the last cursor move is visible.
    common::run_list(list_, common::kArrowsAndPages, painter, kKeys, *this, [this] {
        host_.refresh();
        return common::read_key_or_click(host_, [this](const MouseState& m) { return click(m); });
    });
    host_.restore_key_labels();
    host_.close_window();
    return chosen_;
}

bool write_whole(dos::Files& files, std::uint16_t handle, ByteSpan bytes) {
    // DOS reports success for a write cut short by a full disk, so the byte count has to be
    // compared too.
    const auto wrote = files.write(handle, bytes);
    return wrote.ok() && wrote.value == bytes.size();
}

// One more record behind the whole records of the file (created when missing), under the
// file's lock and behind what the file holds then, so that another workstation's line stays.
// A file that is there but does not open is left as it is, and the operator told.
void append_remembered_line(Host& host, std::string_view path, const RememberedLine& line) {
    auto& files = host.dos().files;
    // Taken before the file is opened and kept until the function returns, so the end found below
    // cannot be moved by another holder of the lock.
    auto held = files.lock(path);
    auto opened = held.ok() ? dos::File::open_or_create(files, path)
                            : dos::Result<dos::File>::failure(held.error);
    if (!opened.ok()) return host.message(common::file_read_error(path));
    const auto end = opened.value.seek(0, dos::SeekFrom::end);
    // Rounds down to whole records: in a file of 100 bytes the new record goes to offset 82, over
    // the 18 stray bytes, and stays aligned for reading.
    const std::size_t records = end.ok() ? end.value / kRememberedLineSize : 0;
    const auto at = static_cast<std::int32_t>(records * kRememberedLineSize);
    const bool written = end.ok() && opened.value.seek(at, dos::SeekFrom::start).ok() &&
                         write_whole(files, opened.value.handle(), formats::scrambled(line));
    if (!written) host.message(common::kDiskWriteError);
}

}  // namespace

std::optional<std::vector<RememberedLine>> read_remembered_lines(dos::Files& files,
                                                                 std::string_view dos_path) {
    auto stored = files.read_file(dos_path);
    if (!stored.ok()) return std::nullopt;
    // Descrambles the file in one go although records are added one by one; this holds only while
    // a record scrambled alone has the same bytes as within the file.
    formats::descramble(stored.value);
    // The division drops an incomplete tail: 100 bytes give 2 lines.
    std::vector<RememberedLine> lines(stored.value.size() / kRememberedLineSize);
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::copy_n(stored.value.begin() + static_cast<std::ptrdiff_t>(i * kRememberedLineSize),
                    kRememberedLineSize, lines[i].begin());
    return lines;
}

void choose_document(FormEditor& editor, const formats::FieldDescriptor& field) {
    auto target = remembered_part(editor.session.declaration.work_item, field);
    // Does nothing, without a message, for a field that is no remembered line or has no archive
    // file.
    if (!target || field.lookup_file.empty()) return;
    const auto lines = read_remembered_lines(editor.host.dos().files, field.lookup_file);
    // A file too short for one record offers no more than a missing one.
    if (!lines || lines->empty()) {
        editor.host.message(kEmptyArchive);
        return;
    }
    ArchiveWindow window(editor.host, *lines);
    const auto chosen = window.run();
    // Replaces all 41 bytes, so the previous date goes together with the previous text.
    if (chosen) std::copy((*lines)[*chosen].begin(), (*lines)[*chosen].end(), target->begin());
    editor.show_screen();
}

void remember_document_lines(EditorSession& session) {
    auto& files = session.host.dos().files;
    for (const auto& field : formats::screen_fields(kGoodsScreen)) {
        // Other fields of the screen may share box 44; only those with this lookup have an
        // archive.
        if (field.lookup != formats::LookupKind::document_chooser) continue;
        const auto part = remembered_part(session.declaration.work_item, field);
        if (!part || part->front() == formats::kBlank) continue;
        RememberedLine line;
        std::copy(part->begin(), part->end(), line.begin());
        // An unreadable or missing archive counts as empty here, so the line goes on to be
        // appended.
        const auto known =
            read_remembered_lines(files, field.lookup_file).value_or(std::vector<RememberedLine>{});
        // The comparison covers the date too: the same text with another date becomes a record of
        // its own.
        if (std::find(known.begin(), known.end(), line) == known.end())
            append_remembered_line(session.host, field.lookup_file, line);
    }
}

}  // namespace gtd::editor
