#include "programs/dolist/report.hpp"

#include <array>

#include "kit/mouse_policy.hpp"
#include "kit/print_stream.hpp"
#include "programs/dolist/rows.hpp"

namespace gtd::docs {

namespace {

constexpr auto kPrinting = " Ждите, идет печатание... "_cp;

constexpr auto kHeader =
    "Номер Д а т а  Т и п    О т п р а в и т е л ь    П о л у ч а т е л ь   Ф а к т у р а    Т о в а р\r\n\n"_cp;
static_assert(kHeader.size() == 100);

constexpr auto kBlank = " "_cp;
constexpr auto kBeforeGoods = "     "_cp;
constexpr auto kLineEnd = "\r\n"_cp;

// One column of a report line: the field (nothing at all when the declaration's type does not
// list it, so the line becomes shorter), then what follows it.
struct ReportColumn {
    ListField field;
    std::uint8_t width;
    ByteSpan after;
};
constexpr std::array<ReportColumn, 7> kReportLine = {{
    {ListField::number, 5, bytes_of(kBlank)},
    {ListField::date, 8, bytes_of(kBlank)},
    {ListField::type_text, 8, bytes_of(kBlank)},
    {ListField::sender, 24, bytes_of(kBlank)},
    {ListField::receiver, 21, bytes_of(kBlank)},
    {ListField::invoice, 12, bytes_of(kBeforeGoods)},
    {ListField::goods_line1, 40, bytes_of(kLineEnd)},
}};

void send_line(common::PrintStream& out, const DeclarationFields& fields) {
    for (const auto& column : kReportLine) {
        if (fields.listed(column.field)) out.put(fields.text(column.field, column.width));
        out.put(column.after);
    }
}

}  // namespace

bool print_report(ListSession& s) {
    Host& host = s.host;
    auto out = common::PrintStream::to_port(host);
    if (!out.ready()) return true;
    // The message window hides the key labels; they come back when it closes.
    host.save_key_labels();
    host.text_window(kPrinting, list_colour::printing);

    out.begin_pitch(common::Pitch::condensed);
    out.put(kHeader);
    for (std::uint16_t entry = 1; entry <= s.count() && !out.failed(); ++entry) {
        const DeclarationFields* fields = s.fields_of(entry);
        if (fields == nullptr) return false;
        send_line(out, *fields);
        if (common::poll_key_or_click(host) == key::Esc) break;
    }
    out.end_pitch(common::Pitch::condensed).form_feed();
    out.submit();

    host.close_window();
    host.restore_key_labels();
    return draw_row(s, s.current) && show_current(s);
}

}  // namespace gtd::docs
