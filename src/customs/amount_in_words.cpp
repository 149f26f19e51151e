#include "customs/amount_in_words.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>
#include <array>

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
    "миллионов миллион миллиона миллиона миллиона миллионов миллионов миллионов миллионов "
    "миллионов "_cp;
constexpr auto kMilliards =
    "миллиардов миллиард миллиарда миллиарда миллиарда миллиардов миллиардов миллиардов "
    "миллиардов миллиардов "_cp;
constexpr auto kTrillions =
    "триллионов триллион триллиона триллиона триллиона триллионов триллионов триллионов "
    "триллионов триллионов "_cp;

// One scale row per group of three digits: its words and whether the numbers before them are
// masculine ("один миллион", "два миллиарда") or feminine ("одна гривна", "две тысячи").
struct Scale {
    ByteSpan words;
    bool masculine;
};
// Row g + 1 names group g (0 hryvnias ... 4 trillions); row 0 the kopecks.
const Scale kScaleRows[] = {{kKopecks, false}, {kHryvnias, false}, {kThousands, false},
                            {kMillions, true}, {kMilliards, true}, {kTrillions, true}};
// The standard abbreviations of the currency words, for a place too short for the full words.
constexpr auto kHryvniasShort = "грн. "_cp;
constexpr auto kKopecksShort = "коп. "_cp;
// More than the words of any amount of 15 digits with kopecks take.
constexpr std::size_t kLongestWords = 256;
// The units 1 and 2 before a masculine scale word; 3 to 9 are the same in both genders.
constexpr auto kMasculineUnits = "один два "_cp;
constexpr std::size_t kMaxDigits = 15;
constexpr std::uint8_t kBlankByte[] = {' '};
constexpr ByteSpan kOneBlank{kBlankByte};

using text::is_digit;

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
void write_hryvnias(ByteSpan digits, AmountStyle style, WordWriter& out) {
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
            const Scale& scale = kScaleRows[group + 1];
            const ByteSpan table = place == 2                    ? ByteSpan(kHundreds)
                                   : place == 1                  ? ByteSpan(kTens)
                                   : scale.masculine && d <= '2' ? ByteSpan(kMasculineUnits)
                                                                 : ByteSpan(kUnits);
            out.put(word(table, d - '1'));
        }
        // A group of zeros after a higher one names nothing; the hryvnia word always comes.
        if (!out.written() || (zeros_only && group != 0)) continue;
        const std::size_t last = end - 1;
        const bool teen = last > 0 && digits[last - 1] == '1';
        if (group == 0 && style != AmountStyle::words)
            out.put(kHryvniasShort);
        else
            out.put(word(kScaleRows[group + 1].words, teen ? 0 : digits[last] - '0'));
    }
}

}  // namespace

void amount_in_words(Host& host, ByteSpan amount, MutableBytes buffer, AmountStyle style) {
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{' '});
    std::size_t n = 0;
    while (n < amount.size() && is_digit(amount[n])) ++n;
    WordWriter out(buffer);
    if (n > 0 && n <= kMaxDigits) {
        if (style == AmountStyle::figures) {
            out.put(amount.first(n));
            out.put(kOneBlank);
            out.put(kHryvniasShort);
        } else {
            write_hryvnias(amount.first(n), style, out);
        }
        if (n < amount.size() && amount[n] == '.' && out.room() >= 5) {
            // Kopecks as digits; a missing kopeck place reads as 0.
            auto kopeck = [&](std::size_t i) -> std::uint8_t {
                return n + i < amount.size() ? amount[n + i] : '0';
            };
            const std::uint8_t kopecks[] = {kopeck(1), kopeck(2), ' '};
            out.put(kopecks);
            const std::uint8_t second = kopecks[1];
            const bool teen = kopecks[0] == '1';
            if (style == AmountStyle::words)
                out.put(word(kKopecks, teen || !is_digit(second) ? 0 : second - '0'));
            else
                out.put(kKopecksShort);
        }
    }
    if (!buffer.empty()) buffer[0] = host.upper(buffer[0]);
}

namespace {

// The words of `text` (blank-separated, blanks at the end) on the lines, as many on each as
// fit with one blank between them; false when a word is left over.
bool lay_out(ByteSpan text, std::span<const MutableBytes> lines) {
    for (auto line : lines) std::fill(line.begin(), line.end(), std::uint8_t{' '});
    std::size_t at = 0;
    auto skip_blanks = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    skip_blanks();
    for (auto line : lines) {
        std::size_t used = 0;
        while (at < text.size()) {
            const std::size_t end = static_cast<std::size_t>(
                std::find(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), ' ') -
                text.begin());
            const std::size_t gap = used > 0 ? 1 : 0;
            if (used + gap + (end - at) > line.size()) break;
            std::copy(text.begin() + static_cast<std::ptrdiff_t>(at),
                      text.begin() + static_cast<std::ptrdiff_t>(end),
                      line.begin() + static_cast<std::ptrdiff_t>(used + gap));
            used += gap + (end - at);
            at = end;
            skip_blanks();
        }
    }
    return at >= text.size();
}

}  // namespace

void amount_in_words_lines(Host& host, ByteSpan amount, std::span<const MutableBytes> lines) {
    std::array<std::uint8_t, kLongestWords> words{};
    for (auto style : {AmountStyle::words, AmountStyle::abbreviated, AmountStyle::figures}) {
        amount_in_words(host, amount, words, style);
        if (lay_out(words, lines)) return;
    }
}

}  // namespace gtd::common
