/*
 * Builds one dBASE record as raw bytes, left to right, together with the list of its columns. The
 * text, number and date calls all go through field(), which adds a column and a blank stretch of
 * its width, so the call order is the field order and unfilled positions stay blank.
 */
#include "printing/copy_record_writer.hpp"

#include <algorithm>

#include "customs/decimal_text.hpp"

namespace gtd::output {

namespace {
constexpr std::uint8_t kBlank = ' ';
}

CopyRecordWriter::CopyRecordWriter() {
    record_.push_back(formats::kDbaseLiveRecord);
}

// The span points into record_ and holds until the next field is added, because resize may move
// the bytes.
std::span<std::uint8_t> CopyRecordWriter::field(char type, std::size_t width, int decimals) {
    columns_.push_back(
        {type, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(decimals)});
    const auto at = record_.size();
    record_.resize(at + width, kBlank);
    return std::span(record_).subspan(at, width);
}

void CopyRecordWriter::text(ByteSpan source, std::size_t width, std::size_t lead) {
    auto out = field('C', width, 0);
    // Keeps width - lead from wrapping below.
    if (lead >= width) return;
    std::copy_n(source.begin(), std::min(source.size(), width - lead),
                out.begin() + static_cast<std::ptrdiff_t>(lead));
}

void CopyRecordWriter::pieces(std::initializer_list<ByteSpan> parts, std::size_t width) {
    auto out = field('C', width, 0);
    std::size_t at = 0;
    for (const auto& p : parts)
        for (auto b : p)
            if (at < width) out[at++] = b;
}

void CopyRecordWriter::blank(std::size_t width) {
    field('C', width, 0);
}

void CopyRecordWriter::number(ByteSpan source, std::size_t width, int decimals) {
    common::numeric_field(source, field('N', width, decimals), decimals);
}

void CopyRecordWriter::date(ByteSpan source) {
    auto out = field('D', 8, 0);
    if (source.size() < 8 || source[0] == kBlank) return;
    // Day, month and year are picked by position, whatever the separators: "15.03.98" becomes
    // "19980315".
    const std::uint8_t yyyymmdd[] = {'1',       '9',       source[6], source[7],
                                     source[3], source[4], source[0], source[1]};
    std::copy(std::begin(yyyymmdd), std::end(yyyymmdd), out.begin());
}

}  // namespace gtd::output
