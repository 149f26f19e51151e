/*
 * Interprets and builds the plain, descrambled form of a dictionary wholly in memory. Parsing
 * checks a header and derives the field offsets; the record functions then use that header to
 * locate, pick out and compare records, so it has to be parsed first. Building goes the other way,
 * from titles and texts to a file image, and runs its own header through the parser before it lays
 * out records. Keys are ordered by raw byte value, while the case-blind helpers serve text
 * comparison separately.
 */
#include "formats/dictionary_format.hpp"

#include <algorithm>
#include <limits>

#include "formats/bytes.hpp"

namespace gtd::formats {

namespace layout = dictionary_header;

namespace {

constexpr std::uint8_t kBlank = ' ';
// The number of whole field entries that fit between the start of the table and the largest header
// allowed; a fractional entry is dropped by the division.
constexpr std::size_t kFieldsMax =
    (kDictionaryHeaderMax - layout::field_table) / layout::field_entry_size;

// Takes an index from 0, unlike field_text, whose fields count from 1.
std::size_t field_entry(std::size_t index) {
    return layout::field_table + layout::field_entry_size * index;
}

// Bytes up to the first zero (or all of them).
std::vector<std::uint8_t> zero_terminated(std::span<const std::uint8_t> bytes) {
    // A title that fills its whole width has no zero, and then all of its bytes are kept.
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    return {bytes.begin(), end};
}

}  // namespace

// Record 1 starts right after the header: with a 200-byte header and 50-byte records, number 4
// lies at 200 + 3 * 50 = 350. Zero is treated as 1, as subtracting would wrap to a huge index. The
// sum is 64-bit, so it can pass 4 GB without wrapping.
std::uint64_t DictionaryHeader::record_offset(std::uint32_t number) const {
    const std::uint64_t index = number == 0 ? 0 : number - 1;
    return header_length + index * record_size();
}

// Counts whole records, live or deleted; a partial one at the end is ignored. A size of 475 with a
// 200-byte header and 50-byte records gives 5. Sizes below the header length must return first,
// since the unsigned subtraction would wrap.
std::uint32_t DictionaryHeader::records_in(std::uint64_t file_size) const {
    if (file_size < header_length) return 0;
    const std::uint64_t count = (file_size - header_length) / record_size();
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

// Starts from the header bytes as they were read and puts in only the three values that change.
// Other bytes survive untouched, and edits to `fields` or the lengths do not reach the output.
std::vector<std::uint8_t> DictionaryHeader::serialise() const {
    std::vector<std::uint8_t> out = bytes;
    put_u32(out, layout::live_count, live_count);
    put_u32(out, layout::append_counter, append_counter);
    put_u8(out, layout::order_flag, order_flag);
    return out;
}

std::optional<DictionaryHeader> parse_dictionary_header(std::span<const std::uint8_t> plain,
                                                        std::optional<std::uint64_t> file_size) {
    // The fixed part must be complete before any of its values is fetched.
    if (plain.size() < layout::field_table) return std::nullopt;
    DictionaryHeader header;
    const std::size_t count = get_u16(plain, layout::field_count);
    header.live_count = get_u32(plain, layout::live_count);
    header.header_length = get_u16(plain, layout::header_length);
    header.record_length = get_u16(plain, layout::record_length);
    header.append_counter = get_u32(plain, layout::append_counter);
    header.order_flag = get_u8(plain, layout::order_flag);

    const std::size_t table_end = field_entry(count);
    if (count == 0 || header.header_length > kDictionaryHeaderMax) return std::nullopt;
    // Checked against both the stated length and the bytes at hand, so that each entry taken in
    // the loop lies within `plain`. A header longer than its table is accepted.
    if (table_end > header.header_length || table_end > plain.size()) return std::nullopt;

    // Offset 0 of a record is the status byte, so fields begin at 1. Widths 10 and 5 give offsets
    // 1 and 11, and the final 16 less 1 gives a data length of 15.
    std::size_t offset = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto entry = plain.subspan(field_entry(i), layout::field_entry_size);
        DictionaryField field;
        field.title = zero_terminated(entry.first(layout::field_title_width));
        field.width = get_u16(entry, layout::field_width);
        // The cap only makes the stored value fit 16 bits. The running sum is wider and goes on
        // uncapped, so widths totalling more than 65535 cannot match the 16-bit record length
        // below.
        field.offset = static_cast<std::uint16_t>(std::min<std::size_t>(offset, 0xFFFF));
        offset += field.width;
        header.fields.push_back(std::move(field));
    }
    const std::size_t data_length = offset - 1;
    if (data_length != header.record_length || data_length == 0) return std::nullopt;
    if (header.record_size() > kDictionaryRecordMax) return std::nullopt;

    // Without a size these two checks are left out, which build_dictionary needs: it parses its
    // header before any record exists.
    if (file_size) {
        if (header.header_length > *file_size) return std::nullopt;
        if (header.live_count > header.records_in(*file_size)) return std::nullopt;
    }
    // When no size was given, `plain` may end before the stated header length. The bytes kept are
    // then fewer than header_length, and compaction refuses such a header.
    const auto kept = std::min<std::size_t>(header.header_length, plain.size());
    header.bytes.assign(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(kept));
    return header;
}

// Gives a view into `record`, valid only as long as those bytes are. Fields count from 1; an
// unknown field or a record too short for it gives an empty view.
std::span<const std::uint8_t> field_text(const DictionaryHeader& header,
                                         std::span<const std::uint8_t> record, std::size_t field) {
    if (field == 0 || field > header.fields.size()) return {};
    const auto& f = header.fields[field - 1];
    if (std::size_t{f.offset} + f.width > record.size()) return {};
    return record.subspan(f.offset, f.width);
}

std::optional<DictionaryRecord> record_at(const DictionaryHeader& header,
                                          std::span<const std::uint8_t> plain_file,
                                          std::uint32_t number) {
    if (number == 0 || number > header.records_in(plain_file.size())) return std::nullopt;
    const auto bytes = plain_file.subspan(header.record_offset(number), header.record_size());
    return DictionaryRecord{number, {bytes.begin(), bytes.end()}};
}

// Appends to `out`, and `wanted` limits its total size, not what this call adds, so a scan can
// pass the same vector block after block. The number advances over deleted records too, which
// keeps it equal to the position in the file.
void take_live_records(const DictionaryHeader& header, std::span<const std::uint8_t> plain_records,
                       std::uint32_t first_number, std::size_t wanted,
                       std::vector<DictionaryRecord>& out) {
    const std::size_t size = header.record_size();
    std::uint32_t number = first_number;
    for (std::size_t pos = 0; pos + size <= plain_records.size() && out.size() < wanted;
         pos += size, ++number) {
        if (plain_records[pos] != kRecordLive) continue;
        const auto bytes = plain_records.subspan(pos, size);
        out.push_back({number, {bytes.begin(), bytes.end()}});
    }
}

std::vector<DictionaryRecord> live_records(const DictionaryHeader& header,
                                           std::span<const std::uint8_t> plain_file) {
    std::vector<DictionaryRecord> out;
    // Taking the part after the header is only valid when the file is at least that long.
    if (plain_file.size() < header.header_length) return out;
    out.reserve(std::min<std::size_t>(header.live_count, header.records_in(plain_file.size())));
    take_live_records(header, plain_file.subspan(header.header_length), 1, header.live_count, out);
    return out;
}

// Compares field 1 as unsigned bytes, so case matters and padding blanks are part of the key.
bool key_less(const DictionaryHeader& header, std::span<const std::uint8_t> a,
              std::span<const std::uint8_t> b) {
    const auto ka = field_text(header, a, 1);
    const auto kb = field_text(header, b, 1);
    return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end());
}

// The sort is stable: records with equal keys keep the order they came in.
void sort_by_key(const DictionaryHeader& header, std::vector<DictionaryRecord>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [&](const DictionaryRecord& a, const DictionaryRecord& b) {
                         return key_less(header, a.bytes, b.bytes);
                     });
}

void fold_case_blind(std::span<std::uint8_t> bytes) {
    for (auto& b : bytes) b = case_blind(b);
}

// Returns -1, 0 or 1. Where one text is the beginning of the other, the shorter comes first: "ab"
// against "abc" gives -1.
int compare_case_blind(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int d = case_blind(a[i]) - case_blind(b[i]);
        if (d != 0) return d < 0 ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The length test must come first, as taking more bytes than `text` has is not allowed. An empty
// prefix matches every text.
bool starts_with_case_blind(std::span<const std::uint8_t> text,
                            std::span<const std::uint8_t> prefix) {
    return prefix.size() <= text.size() &&
           compare_case_blind(text.first(prefix.size()), prefix) == 0;
}

// A dot counts as the start of an extension only after the last separator. C:\DATA.1\WORDS
// therefore keeps its directory and gains the extension, while WORDS.OLD has OLD replaced.
std::string with_extension(std::string_view dos_path, std::string_view extension) {
    const auto name_start = dos_path.find_last_of("\\/:");
    const auto dot = dos_path.rfind('.');
    const bool has_extension =
        dot != std::string_view::npos && (name_start == std::string_view::npos || dot > name_start);
    std::string out(has_extension ? dos_path.substr(0, dot) : dos_path);
    out += '.';
    out += extension;
    return out;
}

std::string description_path(std::string_view dictionary_path) {
    return with_extension(dictionary_path, kDescriptionExtension);
}

// Returns a plain image, or nothing when the fields or texts do not fit the format. Scrambling and
// writing it are left to the caller.
std::optional<std::vector<std::uint8_t>> build_dictionary(
    std::span<const DictionaryFieldSpec> fields, std::span<const DictionaryTexts> records,
    std::uint8_t order_flag) {
    if (fields.empty() || fields.size() > kFieldsMax) return std::nullopt;
    if (order_flag != kOrderAsGiven && order_flag != kOrderByKey) return std::nullopt;
    std::size_t data_length = 0;
    for (const auto& field : fields) {
        // The title must be shorter than its slot so that at least one zero follows it.
        if (field.title.size() >= layout::field_title_width) return std::nullopt;
        // A zero inside a title would end it there when the header is read back.
        if (std::find(field.title.begin(), field.title.end(), 0) != field.title.end()) {
            return std::nullopt;
        }
        data_length += field.width;
    }
    if (data_length == 0 || data_length + 1 > kDictionaryRecordMax) return std::nullopt;

    const std::size_t header_length = field_entry(fields.size());
    const std::size_t record_size = data_length + 1;
    std::vector<std::uint8_t> file(header_length, 0);
    put_u16(file, layout::field_count, static_cast<std::uint16_t>(fields.size()));
    put_u32(file, layout::live_count, static_cast<std::uint32_t>(records.size()));
    put_u16(file, layout::header_length, static_cast<std::uint16_t>(header_length));
    put_u16(file, layout::record_length, static_cast<std::uint16_t>(data_length));
    // The counter starts as the size of the whole image; append_dictionary_record later adds one
    // record size for each record.
    put_u32(file, layout::append_counter,
            static_cast<std::uint32_t>(header_length + records.size() * record_size));
    put_u8(file, layout::order_flag, order_flag);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::copy(fields[i].title.begin(), fields[i].title.end(),
                  file.begin() + static_cast<std::ptrdiff_t>(field_entry(i)));
        put_u16(file, field_entry(i) + layout::field_width, fields[i].width);
    }
    // Holds the new header to the same rules as one read from disk, and supplies the field offsets
    // that sorting by key needs.
    const auto header = parse_dictionary_header(file);
    if (!header) return std::nullopt;

    std::vector<DictionaryRecord> stored;
    stored.reserve(records.size());
    for (const auto& texts : records) {
        if (texts.size() != fields.size()) return std::nullopt;
        DictionaryRecord record{static_cast<std::uint32_t>(stored.size() + 1), {kRecordLive}};
        record.bytes.reserve(record_size);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Text too long for its field fails the whole build; it is not cut.
            if (texts[i].size() > fields[i].width) return std::nullopt;
            record.bytes.insert(record.bytes.end(), texts[i].begin(), texts[i].end());
            // Fills the field to its fixed width: 4 bytes of text in a field of 10 are followed by
            // 6 blanks.
            record.bytes.insert(record.bytes.end(), fields[i].width - texts[i].size(), kBlank);
        }
        stored.push_back(std::move(record));
    }
    // The numbers given above follow the input order and are not renewed after sorting. That has
    // no effect on the image, which takes only the bytes of each record.
    if (order_flag == kOrderByKey) sort_by_key(*header, stored);

    file.reserve(header_length + records.size() * record_size);
    for (const auto& record : stored) {
        file.insert(file.end(), record.bytes.begin(), record.bytes.end());
    }
    return file;
}

}  // namespace gtd::formats
