#include "programs/tarsel/archive_chooser.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "formats/goods_archive.hpp"
#include "formats/goods_code.hpp"
#include "formats/scramble.hpp"
#include "kit/key_labels.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "platform/dos/file.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;
namespace archive = formats::goods_archive;

constexpr auto kQuestion = "Такой код есть в архиве; показать?"_cp;
constexpr auto kNoArchive = " Архив пока отсутствует "_cp;
constexpr auto kNoMemory = " Недостаточно памяти для архива "_cp;
constexpr auto kTitle = " АРХИВ ТОВАРОВ "_cp;
constexpr common::KeyLabel kLabels[] = {{1, "Помощь"_cp}, {9, "Занос "_cp}, {10, "Выход "_cp}};
constexpr auto kTopic = "choarc      "_cp;
constexpr std::uint16_t kColourGroup = 4, kListColourIndex = 0x14;
constexpr int kWidth = 41, kShownRows = 10, kDetailRows = 7, kRuleColumn = 13, kListText = 27;
constexpr std::size_t kEntrySize = 16, kCodeAt = 4;
// Records read at a time: a block that the processor's cache holds (175 KiB).
constexpr std::size_t kRecordsPerBlock = 512;

// The list in memory from the system: one paragraph per entry, offset then display code.
class ArchiveList {
  public:
    ArchiveList(Host& h, dos::File f) : host(h), file(std::move(f)) {}
    ArchiveList(const ArchiveList&) = delete;
    ArchiveList& operator=(const ArchiveList&) = delete;
    Host& host;
    dos::File file;
    std::uint16_t segment = 0, count = 0;
    ~ArchiveList() {
        if (segment) (void)host.dos().arena.free(segment);  // its own block: freeing it cannot fail
    }
    FarPtr entry(int n) const { return FarPtr{static_cast<std::uint16_t>(segment + n - 1), 0}; }
    std::uint32_t offset(int n) const { return host.dos().arena.get_u32(entry(n)); }
    std::span<std::uint8_t> code(int n) const {
        return host.dos().arena.bytes(FarPtr{entry(n).seg, kCodeAt}, archive::kCode.width);
    }
};

// Why no list was built: browsing tells the operator of a missing archive and of one too big
// for memory; the offer says nothing.
enum class NoList { no_file, no_memory, empty };

// Builds the list of every record, or of the records of `code`; nullptr (nothing held, the
// reason in `why`) when there is no archive, it holds none, or memory is short.
std::unique_ptr<ArchiveList> build_list(TarselSession& s,
                                        std::optional<std::span<const std::uint8_t>> code,
                                        NoList& why) {
    auto& files = s.host.dos().files;
    auto opened = dos::File::open(files, archive::kPath, dos::OpenMode::read);
    why = NoList::empty;
    if (!opened.ok()) {
        why = NoList::no_file;
        return nullptr;
    }
    auto list = std::make_unique<ArchiveList>(s.host, std::move(opened.value));
    auto end = list->file.seek(0, dos::SeekFrom::end);
    const std::uint32_t records = end.ok() ? archive::record_count(end.value) : 0;
    if (records == 0) return nullptr;
    // One paragraph an entry: beyond 64K entries no block could hold them.
    auto block = records > 0xFFFF
                     ? dos::Result<std::uint16_t>::failure(dos::error::insufficient_memory)
                     : s.host.dos().arena.allocate(static_cast<std::uint16_t>(records));
    if (!block.ok()) {
        why = NoList::no_memory;
        return nullptr;
    }
    list->segment = block.value;
    // Back to the first record: a list read from anywhere else would name the wrong records.
    if (!list->file.seek(0, dos::SeekFrom::start).ok()) return nullptr;
    const auto entries = s.host.dos().arena.bytes(FarPtr{list->segment, 0},
                                                  static_cast<std::uint32_t>(records * kEntrySize));
    if (entries.size() < std::size_t{records} * kEntrySize) {
        why = NoList::no_memory;
        return nullptr;
    }
    // Read in blocks that stay in the processor's cache while their codes are taken.
    std::vector<std::uint8_t> chunk(archive::kRecordSize * kRecordsPerBlock);
    for (std::uint32_t at = 0; at < records;) {
        const auto got = list->file.read_large(chunk);
        const std::size_t held = got.ok() ? got.value / archive::kRecordSize : 0;
        if (held == 0) break;
        for (std::size_t i = 0; i < held && at < records; ++i, ++at) {
            // The list takes only the code: only its bytes are descrambled.
            const auto shown_code = std::span(chunk).subspan(
                i * archive::kRecordSize + archive::kCode.offset, archive::kCode.width);
            descramble(shown_code);
            if (code && !archive::code_matches(shown_code, *code)) continue;
            // The entry: the record's offset (low byte first), then its code.
            std::uint8_t* entry = entries.data() + std::size_t{list->count++} * kEntrySize;
            const std::uint32_t offset = at * static_cast<std::uint32_t>(archive::kRecordSize);
            for (std::size_t b = 0; b < kCodeAt; ++b)
                entry[b] = static_cast<std::uint8_t>(offset >> (8 * b));
            std::copy(shown_code.begin(), shown_code.end(), entry + kCodeAt);
        }
    }
    if (list->count == 0) return nullptr;
    s.host.sort(list->segment, list->count, 1, kCodeAt);
    return list;
}

struct Chooser {
    TarselSession& s;
    ArchiveList& list;
    Rect window;
    common::ListView view;  // entry e is the list's entry e + 1
    std::uint8_t colour;
    archive::Record record{};  // the current entry's, as last read
    bool taken = false;
};

// The window's lines: the rule under the list and the one between code and text, the
// description of the current entry below.
void draw_rules(Chooser& c) {
    auto& video = c.s.host.video();
    const Rect w = c.window;
    video.fill(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1, {' ', c.colour});
    const int rule_row = w.bottom - kDetailRows - 1;
    for (int col = w.left + 1; col < w.right; ++col)
        video.at(col, rule_row) = {0xC4, c.colour};  // ─
    for (int row = w.top + 1; row < rule_row; ++row)
        video.at(w.left + kRuleColumn, row) = {0xB3, c.colour};   // │
    video.at(w.left + kRuleColumn, rule_row) = {0xC1, c.colour};  // ┴
}

void draw_description(Chooser& c) {
    auto& video = c.s.host.video();
    const Rect w = c.window;
    const int rule_row = w.bottom - kDetailRows - 1;
    for (int line = 0; line < kDetailRows; ++line)
        put_text(
            video, w.left + 1, rule_row + 1 + line,
            std::span(c.record).subspan(static_cast<std::size_t>(line) * archive::kDescriptionWidth,
                                        archive::kDescriptionWidth),
            c.colour, w.width() - 2);
}

// Entry e in its row: its code, and the first text of its record when that can be read (the
// record is then the current one's too where e is current).
void draw_entry(Chooser& c, int e, int shown, std::uint8_t colour, bool current) {
    auto& video = c.s.host.video();
    const Rect w = c.window;
    const int n = e + 1, row = w.top + 1 + shown;
    video.fill(w.left + 1, row, w.left + kRuleColumn - 1, row, {' ', c.colour});
    video.fill(w.left + kRuleColumn + 1, row, w.right - 1, row, {' ', c.colour});
    put_text(video, w.left + 1, row, c.list.code(n), colour, kRuleColumn - 1);
    auto r = archive::read_record(c.s.host.dos().files, c.list.file.handle(), c.list.offset(n));
    if (!r) return;
    if (current) c.record = *r;
    put_text(video, w.left + kRuleColumn + 1, row, std::span(*r).first(kListText), colour,
             kListText);
}

void take(Chooser& c) {
    const auto code = code_of_display(archive::shown_code(c.record));
    std::copy(code.begin(), code.end(), c.s.block.begin() + selection::kChosenCode.offset);
    std::fill(c.s.descriptions.begin(), c.s.descriptions.end(), ' ');
    for (std::size_t line = 0; line < archive::kDescriptionLines; ++line)
        std::copy_n(
            c.record.begin() + static_cast<std::ptrdiff_t>(line * archive::kDescriptionWidth),
            archive::kDescriptionWidth,
            c.s.descriptions.begin() +
                static_cast<std::ptrdiff_t>(line * selection::kDescriptionLine));
    c.s.set_status(selection::kChosen);
}

using common::Step;

Step take_current(Chooser& c) {
    take(c);
    c.taken = true;
    return Step::end;
}

Step help(Chooser& c) {
    c.s.host.help(kTopic);
    return Step::go_on;
}

constexpr common::KeyAction<Chooser> kKeys[] = {
    {key::Enter, take_current},   {key::F9, take_current}, {key::Esc, common::end_loop},
    {key::F10, common::end_loop}, {key::F1, help},
};

// A click on the border pages; one on an entry makes it current, and chooses it when it was.
key::Code clicked(Chooser& c, const MouseState& m) {
    if (m.column == c.window.right) return common::border_key(c.window, m);
    if (m.column <= c.window.left || m.column > c.window.right || m.row <= c.window.top) return 0;
    const int e = c.view.entry_at(m.row - c.window.top - 1);
    if (e < 0) return 0;
    const bool again = e == c.view.cursor();
    c.view.set_cursor(e);
    return again ? key::Enter : 0;
}

// The chooser over a built list; true when an entry was taken.
bool choose(TarselSession& s, ArchiveList& list) {
    Host& host = s.host;
    const int shown = std::min<int>(list.count, kShownRows);
    const int height = shown + kDetailRows + 2;
    const int left = (screen::kColumns - kWidth) / 2, top = (screen::kRows - height) / 2;
    Chooser c{
        s, list,
        Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
             static_cast<std::uint8_t>(left + kWidth), static_cast<std::uint8_t>(top + height)},
        common::ListView(list.count, shown, common::Paging::stop_at_ends),
        host.colour(kColourGroup, kListColourIndex)};
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    host.open_window(c.window);
    host.frame_window(c.window, c.colour);
    host.title_window(kTitle);
    common::ListPainter painter;
    painter.clear = [&c] { draw_rules(c); };
    painter.row = [&c](int e, int row) {
        draw_entry(c, e, row, c.colour, false);
        return true;
    };
    painter.cursor = [&c](int e, int row) {
        draw_entry(c, e, row, c.s.highlight, true);
        draw_description(c);
        return true;
    };
    common::run_list<Chooser>(c.view, common::kArrowsAndPages, painter, kKeys, c, [&] {
        return common::read_key_or_click(host, [&c](const MouseState& m) { return clicked(c, m); });
    });
    host.close_window();
    host.restore_key_labels();
    return c.taken;
}

}  // namespace

bool offer_archive(TarselSession& s, std::span<const std::uint8_t> code) {
    NoList why = NoList::empty;
    auto list = build_list(s, code, why);
    if (!list || s.host.ask_yes_no(kQuestion) != answer::yes) return false;
    return choose(s, *list);
}

bool browse_archive(TarselSession& s) {
    NoList why = NoList::empty;
    auto list = build_list(s, std::nullopt, why);
    if (list) return choose(s, *list);
    if (why == NoList::no_file) s.host.message(kNoArchive);
    if (why == NoList::no_memory) s.host.message(kNoMemory);
    return false;
}

}  // namespace gtd::tariff
