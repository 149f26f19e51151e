/*
 * Builds the payment table as text in lines of equal size and keeps the operator's answers in that
 * text. The constructor turns the flag bits of each entry into words, value() lends a word for
 * editing in place, switch_value swaps it, and store_flags turns the words back into bits before
 * the index is saved. A value is found by arithmetic on its line and column, so an edit must never
 * change the length of a line.
 */
#include "programs/paytyp/table.hpp"

#include <algorithm>

#include "formats/payment_table.hpp"

namespace gtd::tools::paytyp {

namespace {

using formats::PaymentEntry;
using formats::PaymentIndex;

constexpr auto kHeader =
    " Тип декларации │ Начисление пошлины │ Начисление акциза │ Начисление НДС"_cp;
static_assert(kHeader.size() == kLineWidth);
constexpr std::uint8_t kSeparator = "│"_cp[0];
constexpr std::uint8_t kRule = "─"_cp[0];
constexpr std::uint8_t kRuleCrossing = "┼"_cp[0];
constexpr std::uint8_t kSlash = '/';
constexpr std::uint8_t kDot = '.';
constexpr std::uint8_t kCr = 0x0D, kLf = 0x0A;

// Where the three parts of the declaration type (3, 1 and 3 of its seven bytes) stand in a
// line, with " . " between them.
struct TypePart {
    int column;
    std::size_t first, width;
};
// The type bytes ABC1234 come out as " ABC . 1 . 234", with the points in columns 5 and 9.
constexpr TypePart kTypeParts[] = {{1, 0, 3}, {7, 3, 1}, {11, 4, 3}};
constexpr int kDotColumns[] = {5, 9};
constexpr int kSlashAfterValue = kValueWidth + 3;  // "   /   " between a pair of values

// Values 2k and 2k+1 are the first and second bit of flag byte k.
constexpr std::uint8_t PaymentEntry::*kFlagBytes[] = {&PaymentEntry::duty, &PaymentEntry::excise,
                                                      &PaymentEntry::vat};
static_assert(std::size(kFlagBytes) * 2 == kValueCount);
constexpr std::uint8_t kFlagBits[] = {formats::payment_flag::first, formats::payment_flag::second};

// Value 3 gives 3 / 2 = 1, the excise byte, and in flag_bit 3 % 2 = 1, the second bit. The result
// is a reference, so store_flags can set bits through it.
std::uint8_t& flag_byte(PaymentEntry& entry, int value) {
    return entry.*kFlagBytes[value / 2];
}
constexpr std::uint8_t flag_bit(int value) {
    return kFlagBits[value % 2];
}

// A byte of the type as the window shows it: control bytes would break the lines.
std::uint8_t shown(std::uint8_t b) {
    // This changes only the displayed copy: store_flags keeps the type from the index and never
    // reads it back from the text.
    return b < 0x20 ? ' ' : b;
}

void end_line(std::vector<std::uint8_t>& text) {
    text.push_back(kCr);
    text.push_back(kLf);
}

}  // namespace

Table::Table(const PaymentIndex& index) : types_(static_cast<int>(index.entry_count())) {
    text_.reserve(static_cast<std::size_t>((kHeaderLines + types_) * kLineSize));
    text_.insert(text_.end(), kHeader.begin(), kHeader.end());
    end_line(text_);
    // The rule is made from the header itself, so its crossings stand exactly under the
    // separators.
    for (std::uint8_t ch : kHeader) text_.push_back(ch == kSeparator ? kRuleCrossing : kRule);
    end_line(text_);

    for (int line = 0; line < types_; ++line) {
        std::array<std::uint8_t, kLineWidth> out;
        out.fill(' ');
        for (std::size_t c = 0; c < kHeader.size(); ++c)
            if (kHeader[c] == kSeparator) out[c] = kSeparator;
        PaymentEntry entry = index.entry(static_cast<std::size_t>(line));
        for (const TypePart& p : kTypeParts)
            for (std::size_t i = 0; i < p.width; ++i)
                out[static_cast<std::size_t>(p.column) + i] = shown(entry.type[p.first + i]);
        for (int c : kDotColumns) out[static_cast<std::size_t>(c)] = kDot;
        for (int v = 0; v < kValueCount; ++v) {
            const auto column = static_cast<std::size_t>(kValueColumns[v]);
            const auto& word = (flag_byte(entry, v) & flag_bit(v)) != 0 ? kYes : kNo;
            std::copy(word.begin(), word.end(), out.begin() + static_cast<std::ptrdiff_t>(column));
            // Only the even value, the first of its pair, has a slash behind it.
            if (v % 2 == 0) out[column + kSlashAfterValue] = kSlash;
        }
        text_.insert(text_.end(), out.begin(), out.end());
        end_line(text_);
    }
}

std::size_t Table::value_offset(int line, int value) const {
    return static_cast<std::size_t>((kHeaderLines + line) * kLineSize + kValueColumns[value]);
}

MutableBytes Table::value(int line, int value) {
    return MutableBytes(text_).subspan(value_offset(line, value), kValueWidth);
}

bool Table::is_yes(int line, int value) const {
    ByteSpan text = ByteSpan(text_).subspan(value_offset(line, value), kValueWidth);
    // Anything but exactly kYes counts as no, a partly typed word included.
    return std::equal(text.begin(), text.end(), kYes.begin());
}

void Table::switch_value(int line, int value) {
    // Text that is neither word therefore becomes kYes.
    const auto& word = is_yes(line, value) ? kNo : kYes;
    std::copy(word.begin(), word.end(), this->value(line, value).begin());
}

// Lines match entries by number, so the index must hold the same entries in the same order as the
// one the table was built from.
void Table::store_flags(PaymentIndex& index) const {
    for (int line = 0; line < types_; ++line) {
        const auto i = static_cast<std::size_t>(line);
        PaymentEntry entry = index.entry(i);
        // The flag bytes are rebuilt from zero, because the loop below only sets bits: an answer
        // changed to no would otherwise keep its old bit.
        for (auto flags : kFlagBytes) entry.*flags = 0;
        for (int v = 0; v < kValueCount; ++v)
            if (is_yes(line, v)) flag_byte(entry, v) |= flag_bit(v);
        index.set_entry(i, entry);
    }
}

}  // namespace gtd::tools::paytyp
