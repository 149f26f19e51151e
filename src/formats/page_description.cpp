#include "formats/page_description.hpp"

namespace gtd::output {

namespace {

constexpr std::uint16_t kTenthsPerInch = 254;

class Reader {
  public:
    explicit Reader(ByteSpan b) : b_(b) {}
    bool has(std::size_t n) const { return b_.size() - at_ >= n; }
    std::uint8_t u8() { return b_[at_++]; }
    std::uint16_t u16() {
        const std::uint16_t v = static_cast<std::uint16_t>(b_[at_] | (b_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::optional<std::vector<std::uint8_t>> text() {
        if (!has(1)) return std::nullopt;
        const std::size_t n = u8();
        if (!has(n)) return std::nullopt;
        std::vector<std::uint8_t> t(b_.begin() + static_cast<std::ptrdiff_t>(at_),
                                    b_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return t;
    }
    bool done() const { return at_ == b_.size(); }

  private:
    ByteSpan b_;
    std::size_t at_ = 0;
};

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_text(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& text) {
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

std::int16_t scaled(std::int16_t v, std::uint16_t dots) {
    const std::uint32_t product = static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)) * dots;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(product / kTenthsPerInch));
}

// Two digits and a digit or a blank: tenths of a millimetre.
std::optional<int> three_places(ByteSpan t) {
    int v = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint8_t c = t[i];
        if (i == 2 && c == ' ') {
            v *= 10;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::optional<PageDescription> parse_page_description(ByteSpan bytes) {
    Reader r(bytes);
    PageDescription page;
    if (!r.has(2)) return std::nullopt;
    for (std::size_t n = r.u16(); n > 0; --n) {
        if (!r.has(8)) return std::nullopt;
        PageLine l{r.i16(), r.i16(), r.i16(), r.i16()};
        page.lines.push_back(l);
    }
    if (!r.has(2)) return std::nullopt;
    for (std::size_t n = r.u16(); n > 0; --n) {
        if (!r.has(4)) return std::nullopt;
        PageText t;
        t.x = r.i16(), t.y = r.i16();
        auto text = r.text();
        if (!text) return std::nullopt;
        t.text = std::move(*text);
        t.length = static_cast<std::uint16_t>(t.text.size());
        page.labels.push_back(std::move(t));
    }
    if (!r.has(2)) return std::nullopt;
    for (std::size_t n = r.u16(); n > 0; --n) {
        if (!r.has(9)) return std::nullopt;
        PageText t;
        t.x = r.i16(), t.y = r.i16();
        const std::uint8_t source = r.u8();
        if (source > static_cast<std::uint8_t>(PageSource::slot3)) return std::nullopt;
        t.source = static_cast<PageSource>(source);
        t.offset = r.u16(), t.length = r.u16();
        if (t.source == PageSource::text) {
            auto text = r.text();
            if (!text) return std::nullopt;
            t.text = std::move(*text);
        }
        page.data.push_back(std::move(t));
    }
    if (!r.done()) return std::nullopt;
    return page;
}

std::vector<std::uint8_t> build_page_description(const PageDescription& page) {
    std::vector<std::uint8_t> out;
    put_u16(out, static_cast<std::uint16_t>(page.lines.size()));
    for (const auto& l : page.lines)
        for (std::int16_t v : {l.x1, l.y1, l.x2, l.y2}) put_u16(out, static_cast<std::uint16_t>(v));
    put_u16(out, static_cast<std::uint16_t>(page.labels.size()));
    for (const auto& t : page.labels) {
        put_u16(out, static_cast<std::uint16_t>(t.x));
        put_u16(out, static_cast<std::uint16_t>(t.y));
        put_text(out, t.text);
    }
    put_u16(out, static_cast<std::uint16_t>(page.data.size()));
    for (const auto& t : page.data) {
        put_u16(out, static_cast<std::uint16_t>(t.x));
        put_u16(out, static_cast<std::uint16_t>(t.y));
        out.push_back(static_cast<std::uint8_t>(t.source));
        put_u16(out, t.offset);
        put_u16(out, t.length);
        if (t.source == PageSource::text) put_text(out, t.text);
    }
    return out;
}

void scale_page(PageDescription& page, std::uint16_t across, std::uint16_t down) {
    auto down_of = [&](std::int16_t y) { return scaled(static_cast<std::int16_t>(-y), down); };
    for (auto& l : page.lines) {
        l.x1 = scaled(l.x1, across), l.x2 = scaled(l.x2, across);
        l.y1 = down_of(l.y1), l.y2 = down_of(l.y2);
    }
    for (auto* list : {&page.labels, &page.data})
        for (auto& t : *list) t.x = scaled(t.x, across), t.y = down_of(t.y);
}

std::optional<PositionCorrection> parse_correction(ByteSpan t) {
    constexpr std::size_t kWidth = 1 + 2 + 4 + 4;
    if (t.size() < kWidth || (t[0] != '1' && t[0] != '2')) return std::nullopt;
    if (t[1] < '0' || t[1] > '9' || t[2] < '0' || t[2] > '9') return std::nullopt;
    auto x = three_places(t.subspan(4, 3)), y = three_places(t.subspan(8, 3));
    if (!x || !y) return std::nullopt;
    PositionCorrection c;
    c.sheet = t[0] - '0';
    c.item = (t[1] - '0') * 10 + (t[2] - '0');
    c.x = t[3] == '-' ? -*x : *x;
    c.y = t[7] == '-' ? -*y : *y;
    return c;
}

void apply_correction(PageDescription& page, const PositionCorrection& c) {
    if (c.item < 1 || static_cast<std::size_t>(c.item) > page.data.size()) return;
    auto& item = page.data[static_cast<std::size_t>(c.item - 1)];
    item.x = static_cast<std::int16_t>(item.x + c.x);
    item.y = static_cast<std::int16_t>(item.y - c.y);
}

}  // namespace gtd::output
