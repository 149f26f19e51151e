/*
 * Prints the rates of a code range page by page. print_report() obtains the buffer, asks for the
 * range and has walk_range() call back for each record; report_line() turns the current record
 * into a line and Report::add_line() gathers the lines, sending a page off once it is full. A
 * failed print stream travels back as false from add_line() and stops the walk. The page left over
 * at the end is printed by print_report() itself.
 */
#include "programs/ratset/rate_report.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "formats/goods_code.hpp"
#include "kit/print_stream.hpp"
#include "kit/printer_block.hpp"
#include "kit/save_texts.hpp"
#include "platform/text/cp866.hpp"
#include "programs/ratset/range_fill.hpp"
#include "programs/ratset/rate_group_screens.hpp"

namespace gtd::tariff {

namespace {

using common::printer_code::escape;
using common::printer_code::form_feed;
using common::printer_code::line_spacing;

constexpr auto kNoBuffer = " Недостаточно памяти для распечатки "_cp;
constexpr auto kNotFound = " Указанный Вами код не обнаружен "_cp;

// The offsets in kLineFields count characters of this line after encoding, when a bar is one byte;
// in the source text a bar takes several. The 77 characters and CR LF make the 79 bytes of a line.
constexpr std::string_view kLine =
    "           │        │       │        │       │       │       │       │       ";
struct LineField {
    int field;
    std::size_t at, width;
};
constexpr LineField kLineFields[] = {
    {1, 2, 9},  {4, 12, 7}, {5, 21, 7},  {6, 29, 7},  {7, 38, 7},
    {8, 46, 7}, {9, 54, 7}, {12, 62, 7}, {13, 70, 7},
};

constexpr std::array<std::string_view, 5> kCyrillicHeader = {
    "           │       Пошлина на импорт         │ Акцизный сбор │   Пошлина",
    "           ├────────┬───────┬────────┬───────┤  при импорте  │  на экспорт",
    "    К О Д  │льготная│полная │льготная│полная ├───────┬───────┼───────┬───────",
    "           │   %    │  %    │  ЭКЮ   │ ЭКЮ   │   %   │  ЭКЮ  │   %   │  ЭКЮ",
    "  ─────────┼────────┼───────┼────────┼───────┼───────┼───────┼───────┼───────",
};
constexpr std::array<std::string_view, 5> kLatinHeader = {
    "           │       Poshlina na import        │ Akcizni sbor  │  Poshlina",
    "           ├────────┬───────┬────────┬───────┤  pri importe  │  na export",
    "    K O D  │lgotnaya│polnaya│lgotnaya│polnaya├───────┬───────┼───────┬───────",
    "           │   %    │  %    │  EKU   │ EKU   │   %   │  EKU  │   %   │  EKU",
    kCyrillicHeader[4],
};

// Line spacing in vertical units of the printer: one sixth of an inch for the header and the
// lines, and what the page goes back to after them.
constexpr std::uint8_t kHeaderSpacing = 36, kHeaderSpacing24 = 30;
// If 36 or 30 units are one sixth of an inch, 24 and 20 both come to one ninth.
constexpr std::uint8_t kPageEndSpacing = 24, kPageEndSpacing24 = 20;
constexpr std::uint16_t kParagraph = 16;

void append(std::vector<std::uint8_t>& to, std::initializer_list<std::uint8_t> bytes) {
    to.insert(to.end(), bytes);
}

// The page buffer: a DOS block held while the report runs.
class PageBuffer {
  public:
    // 10000 bytes are exactly 625 paragraphs of 16. The block may not be obtained, so obtained()
    // has to be asked before the first add().
    explicit PageBuffer(dos::Arena& arena)
        : block_(arena, static_cast<std::uint16_t>(kReportBufferBytes / kParagraph)) {}

    bool obtained() const { return block_.made(); }
    std::size_t size() const { return used_; }
    // Bytes beyond the block's end are dropped. The report does not get that far: a page is sent
    // at 4800 bytes, so it holds at most 4799 + 79 and a few closing bytes.
    void add(std::span<const std::uint8_t> bytes) {
        auto to = block_.bytes(kReportBufferBytes);
        const std::size_t n = std::min(bytes.size(), to.size() - used_);
        std::copy_n(bytes.begin(), n, to.begin() + static_cast<std::ptrdiff_t>(used_));
        used_ += n;
    }
    std::span<const std::uint8_t> bytes() {
        return block_.bytes(static_cast<std::uint32_t>(used_));
    }
    void empty() { used_ = 0; }

  private:
    dos::OwnedBlock block_;
    std::size_t used_ = 0;
};

struct Report {
    common::PrintStream stream;
    PageBuffer page;

    // The page with its closing commands to the spooler, the buffer emptied.
    void print_page() {
        std::vector<std::uint8_t> end;
        const common::PrinterBlock printer = stream.printer();
        if (!printer.laser())
            append(end,
                   {escape, line_spacing, printer.pins24() ? kPageEndSpacing24 : kPageEndSpacing});
        // The form feed goes in last, after the spacing command, so both belong to the page they
        // close and the next one starts with its own header.
        end.push_back(form_feed);
        page.add(end);
        stream.put(page.bytes());
        stream.submit();
        page.empty();
    }
    // The header is added with the first line of a page, not when the previous page is sent, so a
    // range ending on a full page leaves no page with a header alone. With a header of nearly 390
    // bytes, the 56th line takes the page past 4800.
    bool add_line(std::span<const std::uint8_t> line) {
        if (page.size() == 0) page.add(report_header(stream.printer().bits));
        page.add(line);
        if (page.size() >= kReportPageBytes) print_page();
        return !stream.failed();
    }
};

}  // namespace

std::vector<std::uint8_t> report_line(formats::RateBase& base) {
    auto line = cp866::encode(kLine);
    // get_field() writes straight into the line; the bars between the columns stay untouched.
    for (const LineField& f : kLineFields)
        base.get_field(f.field, std::span(line).subspan(f.at, f.width));
    append(line, {'\r', '\n'});
    return line;
}

std::vector<std::uint8_t> report_header(std::uint8_t printer_bits) {
    const common::PrinterBlock printer{printer_bits};
    std::vector<std::uint8_t> header;
    if (!printer.latin())
        append(header,
               {escape, line_spacing, printer.pins24() ? kHeaderSpacing24 : kHeaderSpacing});
    for (std::string_view l : printer.latin() ? kLatinHeader : kCyrillicHeader) {
        const auto bytes = cp866::encode(l);
        header.insert(header.end(), bytes.begin(), bytes.end());
        append(header, {'\r', '\n'});
    }
    return header;
}

void print_report(Host& host, formats::RateBase& base, std::uint8_t window_colour,
                  std::uint8_t field_colour) {
    if (host.printer_ready() != 0) return;
    Report report{common::PrintStream::to_spooler(host, 0), PageBuffer(host.dos().arena)};
    // Checked before the print screen, so the operator is not asked for a range that could not be
    // printed.
    if (!report.page.obtained()) {
        host.message(kNoBuffer);
        return;
    }
    EditScreen screen = print_screen();
    if (!edit_screen(host, screen, {window_colour, field_colour})) return;
    // Both are views into the screen's text, which therefore has to outlive the walk.
    const auto start = screen.text_of(screen.fields[kRangeStart]);
    const auto end = screen.text_of(screen.fields[kRangeEnd]);
    host.open_progress(progress_text(start), window_colour);
    const WalkEnd walked = walk_range(base, start, end, [&] {
        std::array<std::uint8_t, formats::kCodeDigits> code{};
        base.get_field(formats::rate::field::code, code);
        host.renew_progress(progress_text(code));
        return report.add_line(report_line(base));
    });
    // A partly filled page is printed only after a complete walk. After a read failure it is
    // dropped, while full pages sent earlier stay printed.
    if (walked == WalkEnd::done && report.page.size() > 0) report.print_page();
    host.close_window();
    if (walked == WalkEnd::not_found) host.message(kNotFound);
    if (walked == WalkEnd::read_failed) host.message(read_failure_text());
    // Asked last because the final print_page() can fail too, when the walk itself has ended with
    // done.
    if (report.stream.failed()) host.message(common::kDiskWriteError);
}

}  // namespace gtd::tariff
