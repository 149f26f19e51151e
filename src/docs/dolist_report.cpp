#include "docs/dolist_report.hpp"

#include <array>

#include "docs/dolist_rows.hpp"

namespace gtd::docs {

namespace {

constexpr auto kPrinting = " Ждите, идет печатание... "_cp;

constexpr std::uint8_t kCondensed = 0x0F, kCondensedOff = 0x12, kFormFeed = 0x0C;
constexpr std::uint8_t kReadyBit = 0x80;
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

// Bytes to the port, each once the printer is ready, with its strobe. A printer that is not
// ready (or whose output fails) ends the report instead of being waited for forever.
class PortOutput {
  public:
    explicit PortOutput(dos::PrinterPort& port) : port_(port) {}
    void send(ByteSpan bytes) {
        for (std::uint8_t b : bytes)
            if (failed_ || !port_.put(b)) failed_ = true;
    }
    void send(std::uint8_t b) { send(ByteSpan(&b, 1)); }
    bool failed() const { return failed_; }

  private:
    dos::PrinterPort& port_;
    bool failed_ = false;
};

void send_line(PortOutput& out, const DeclarationFields& fields) {
    for (const auto& column : kReportLine) {
        if (fields.listed(column.field)) out.send(fields.text(column.field, column.width));
        out.send(column.after);
    }
}

}  // namespace

bool print_report(ListSession& s) {
    Host& host = s.host;
    dos::PrinterPort& port = host.dos().port;
    if ((port.status() & kReadyBit) == 0) return true;
    // The message window hides the key labels; they come back when it closes.
    host.save_key_labels();
    host.text_window(kPrinting, list_colour::printing);

    PortOutput out(port);
    out.send(kCondensed);
    out.send(kHeader);
    for (std::uint16_t entry = 1; entry <= s.count() && !out.failed(); ++entry) {
        const DeclarationFields* fields = s.fields_of(entry);
        if (fields == nullptr) return false;
        send_line(out, *fields);
        if (host.read_key(false) == key::Esc) break;
    }
    out.send(kCondensedOff);
    out.send(kFormFeed);

    host.close_window();
    host.restore_key_labels();
    return draw_row(s, s.current) && show_current(s);
}

}  // namespace gtd::docs
