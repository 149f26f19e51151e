/*
 * Hashes dBASE records field by field into a running signed 32-bit sum and turns that sum into
 * text. add_record cuts a record by its column widths, normalised_field brings the piece into its
 * hashed form, and copy_crc16 hashes it from the low 16 bits of the sum. Since the sum feeds the
 * next start value, the order of fields and records changes the result.
 */
#include "printing/copy_checksum.hpp"

#include <algorithm>

namespace gtd::output {

namespace {

constexpr std::uint16_t kPolynomial = 0xF13C;

constexpr std::array<std::uint16_t, 256> make_table() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}
constexpr auto kTable = make_table();

// With 2 decimals "000.50" becomes "  0.50" and six blanks become "  0.00": blank decimal places
// turn into zeros, the point is set, leading zeros go, and the units place gets its zero back.
void normalise_number(std::vector<std::uint8_t>& t, std::size_t decimals) {
    const std::size_t n = t.size();
    if (n == 0) return;
    std::size_t units = n - 1;
    if (decimals > 0 && decimals < n) {
        for (std::size_t i = n - decimals; i < n; ++i)
            if (t[i] == ' ') t[i] = '0';
        t[n - decimals - 1] = '.';
        units = n - decimals >= 2 ? n - decimals - 2 : 0;
    }
    // Stops before the last character, so a whole number of nothing but zeros keeps one digit.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (t[i] == '0')
            t[i] = ' ';
        else if (t[i] != ' ')
            break;
    }
    if (t[units] == ' ') t[units] = '0';
}

}  // namespace

std::uint16_t copy_crc16(std::uint16_t start, ByteSpan bytes) {
    std::uint16_t crc = start;
    for (auto b : bytes) crc = static_cast<std::uint16_t>((crc >> 8) ^ kTable[(crc ^ b) & 0xFF]);
    return crc;
}

std::vector<std::uint8_t> normalised_field(const formats::DbaseColumn& column, ByteSpan text) {
    std::vector<std::uint8_t> t(text.begin(), text.end());
    if (column.type == 'D' && t.size() == 8) {
        t = {text[6], text[7], '/', text[4], text[5], '/', text[2], text[3]};
    } else if (column.type == 'N') {
        normalise_number(t, column.decimals);
    }
    return t;
}

std::int32_t add_record(std::int32_t sum, ByteSpan record,
                        std::span<const formats::DbaseColumn> columns, std::size_t fields) {
    std::size_t at = 1;
    // The bound on `at` keeps the width subtraction from wrapping; a short record cuts its last
    // field.
    for (std::size_t i = 0; i < std::min(fields, columns.size()) && at <= record.size(); ++i) {
        const auto width = std::min<std::size_t>(columns[i].length, record.size() - at);
        const auto hashed = normalised_field(columns[i], record.subspan(at, width));
        const auto crc = copy_crc16(static_cast<std::uint16_t>(sum), hashed);
        // A CRC of FFFFh adds -1. The addition is unsigned so that overflow wraps instead of being
        // undefined.
        sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                        static_cast<std::uint32_t>(static_cast<std::int16_t>(crc)));
        at += width;
    }
    return sum;
}

std::array<std::uint8_t, 10> checksum_text(std::int32_t sum) {
    std::array<std::uint8_t, 10> text;
    text.fill(' ');
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    std::int64_t rest = sum < 0 ? -static_cast<std::int64_t>(sum) : sum;
    int i = static_cast<int>(text.size());
    while (rest > 0 && i > 0) {
        text[static_cast<std::size_t>(--i)] = static_cast<std::uint8_t>('0' + rest % 10);
        rest /= 10;
    }
    if (sum < 0 && i > 0) text[static_cast<std::size_t>(i - 1)] = '-';
    return text;
}

}  // namespace gtd::output
