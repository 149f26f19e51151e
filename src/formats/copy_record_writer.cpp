/*
 * Builds one record and its column list in step. Each writing method goes through field(), which
 * appends a column entry and a run of blanks and hands that run back to be filled. The order of
 * calls is therefore both the byte order of the record and the order of the columns, and whatever
 * a source doesn't fill stays blank.
 */
#include "formats/copy_record_writer.hpp"

#include <algorithm>

#include "formats/dbase_values.hpp"

namespace gtd::output {

namespace {
constexpr std::uint8_t kBlank = ' ';
}

CopyRecordWriter::CopyRecordWriter() {
    record_.push_back(formats::kDbaseLiveRecord);
}

std::span<std::uint8_t> CopyRecordWriter::field(char type, std::size_t width, int decimals) {
    columns_.push_back(
        {type, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(decimals)});
    const auto at = record_.size();
    // Growing the vector may move its bytes, so a span returned for an earlier field must not be
    // used after this.
    record_.resize(at + width, kBlank);
    return std::span(record_).subspan(at, width);
}

void CopyRecordWriter::text(ByteSpan source, std::size_t width, std::size_t lead) {
    auto out = field('C', width, 0);
    // The column is already noted, so the field stays blank; returning here also keeps width -
    // lead from wrapping below zero.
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
    formats::dbase_number_value(source, field('N', width, decimals), decimals);
}

void CopyRecordWriter::blank_number(std::size_t width, int decimals) {
    field('N', width, decimals);
}

void CopyRecordWriter::date(ByteSpan source) {
    formats::dbase_date_value(source, field('D', 8, 0));
}

}  // namespace gtd::output
