#include "customs/amount_in_words.hpp"

#include <algorithm>

namespace gtd::common {

namespace {

// Word tables as printed on bank documents: every word ends with one space.
constexpr auto kUnits = "одна две три четыре пять шесть семь восемь девять "_cp;
constexpr auto kTens =
    "десять двадцать тридцать сорок пятьдесят шестьдесят семьдесят восемьдесят девяносто "_cp;
constexpr auto kHundreds =
    "сто двести триста четыреста пятьсот шестьсот семьсот восемьсот девятьсот "_cp;
constexpr auto kTeens =
    "одиннадцать двенадцать тринадцать четырнадцать пятнадцать шестнадцать семнадцать "
    "восемнадцать девятнадцать "_cp;

// Scale words, ten forms per row chosen by the last digit of the number before them.
constexpr auto kKopecks =
    "копеек копейка копейки копейки копейки копеек копеек копеек копеек копеек "_cp;
constexpr auto kHryvnias =
    "гривен гривна гривны гривны гривны гривен гривен гривен гривен гривен "_cp;
constexpr auto kThousands = "тысяч тысяча тысячи тысячи тысячи тысяч тысяч тысяч тысяч тысяч "_cp;
constexpr auto kMillions =
    "миллионов миллионов миллионов миллионов миллионов миллионов миллионов миллионов "
    "миллионов миллионов "_cp;
constexpr auto kMilliards =
    "миллиардов миллиардов миллиардов миллиардов миллиардов миллиардов миллиардов "
    "миллиардов миллиардов миллиардов "_cp;
constexpr auto kTrillions =
    "трилионов трилионов трилионов трилионов трилионов трилионов трилионов трилионов "
    "трилионов трилионов "_cp;

// Row g + 1 names group g of three digits (0 hryvnias ... 4 trillions); row 0 the kopecks.
const ByteSpan kScaleRows[] = {kKopecks, kHryvnias, kThousands, kMillions, kMilliards, kTrillions};
constexpr std::size_t kMaxDigits = 15;

constexpr bool is_digit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

// Word k (from 0) of a table, with its trailing space.
ByteSpan word(ByteSpan table, std::size_t k) {
    auto begin = table.begin();
    for (; k > 0; --k) begin = std::find(begin, table.end(), ' ') + 1;
    return {begin, std::find(begin, table.end(), ' ') + 1};
}

// Copies words into the buffer until it is full; then everything further is dropped.
class WordWriter {
  public:
    explicit WordWriter(MutableBytes buffer) : buffer_(buffer) {}
    void put(ByteSpan text) {
        for (auto c : text) {
            if (full()) return;
            buffer_[at_++] = c;
        }
    }
    bool full() const { return at_ == buffer_.size(); }
    std::size_t room() const { return buffer_.size() - at_; }
    bool written() const { return at_ > 0; }

  private:
    MutableBytes buffer_;
    std::size_t at_ = 0;
};

// The hryvnias: groups of three digits from the left, each with its scale word.
void write_hryvnias(ByteSpan digits, WordWriter& out) {
    const std::size_t n = digits.size();
    std::size_t at = 0;
    for (std::size_t group = (n - 1) / 3 + 1; group-- > 0;) {
        const std::size_t size = at == 0 && n % 3 != 0 ? n % 3 : 3;
        const std::size_t end = at + size;
        bool zeros_only = true;
        for (std::size_t place = size; at < end; ++at) {
            const std::uint8_t d = digits[at];
            --place;
            if (d == '0') continue;
            zeros_only = false;
            if (place == 1 && d == '1' && digits[at + 1] != '0') {
                out.put(word(kTeens, digits[at + 1] - '1'));
                ++at;  // the units digit is part of the teens word
                --place;
                continue;
            }
            const ByteSpan table = place == 2   ? ByteSpan(kHundreds)
                                   : place == 1 ? ByteSpan(kTens)
                                                : ByteSpan(kUnits);
            out.put(word(table, d - '1'));
        }
        // A group of zeros after a higher one names nothing; the hryvnia word always comes.
        if (!out.written() || (zeros_only && group != 0)) continue;
        const std::size_t last = end - 1;
        const bool teen = last > 0 && digits[last - 1] == '1';
        out.put(word(kScaleRows[group + 1], teen ? 0 : digits[last] - '0'));
    }
}

}  // namespace

void amount_in_words(Host& host, ByteSpan amount, MutableBytes buffer) {
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{' '});
    std::size_t n = 0;
    while (n < amount.size() && is_digit(amount[n])) ++n;
    WordWriter out(buffer);
    if (n > 0 && n <= kMaxDigits) {
        write_hryvnias(amount.first(n), out);
        if (n < amount.size() && amount[n] == '.' && out.room() >= 5) {
            // Kopecks as digits; a missing kopeck place reads as 0.
            auto kopeck = [&](std::size_t i) -> std::uint8_t {
                return n + i < amount.size() ? amount[n + i] : '0';
            };
            const std::uint8_t kopecks[] = {kopeck(1), kopeck(2), ' '};
            out.put(kopecks);
            const std::uint8_t second = kopecks[1];
            const bool teen = kopecks[0] == '1';
            out.put(word(kKopecks, teen || !is_digit(second) ? 0 : second - '0'));
        }
    }
    if (!buffer.empty()) buffer[0] = host.upper(buffer[0]);
}

}  // namespace gtd::common
