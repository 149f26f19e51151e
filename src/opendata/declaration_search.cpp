#include "opendata/declaration_search.hpp"

#include <algorithm>
#include <array>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/scramble.hpp"
#include "opendata/declaration_boxes.hpp"
#include "platform/dos/file.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/digits.hpp"

namespace gtd::opendata {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

constexpr std::size_t kLargestFile = formats::declaration_file_size(formats::kMaxGoodsItems);
constexpr std::uint8_t kBlank = formats::kBlank;

// The boxes searched, in the order a hit is named: numbers, then the parties.
constexpr formats::HeaderField kHeaderBoxes[] = {
    kHeader.declaration_number, kHeader.box7_code,
    kHeader.box2_code,          kHeader.box2_name,
    kHeader.box2_registration,  kHeader.box8_code,
    kHeader.box8_name,          kHeader.box8_registration,
    kHeader.box9_code,          kHeader.box9_name,
    kHeader.box14_code,         kHeader.box14_name,
    kHeader.box50_principal,    kHeader.box54_representative,
};
// Per goods item: the code, the description (its seven lines and the eighth), the documents.
constexpr formats::GoodsField kGoodsBoxes[] = {
    kGoodsItem.box33_code, kGoodsItem.box31_description, kGoodsItem.box31_line8,
    kGoodsItem.box40_previous_document, kGoodsItem.box44_documents};

// Stored byte to plain byte, and to the plain byte case-folded: a file is searched as stored,
// without a pass that descrambles it first.
constexpr auto kPlain = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = formats::descramble_byte(static_cast<std::uint8_t>(b));
    return table;
}();
constexpr auto kFolded = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = cp866::upper(kPlain[b]);
    return table;
}();

// A stored field's lines through a table, each without the blanks around it, joined by one
// blank: a word the editor broke over two lines is found whole.
void join_lines(std::span<const std::uint8_t> stored, std::uint8_t lines,
                const std::array<std::uint8_t, 256>& table, std::vector<std::uint8_t>& out) {
    out.resize(stored.size() + lines);  // the lines and a blank between each two
    std::size_t length = 0;
    const std::size_t width = stored.size() / std::max<std::uint8_t>(lines, 1);
    for (std::size_t k = 0; k < lines; ++k) {
        const auto line = stored.subspan(k * width, width);
        std::size_t begin = 0, end = line.size();
        while (begin < end && table[line[begin]] == kBlank) ++begin;
        while (end > begin && table[line[end - 1]] == kBlank) --end;
        if (begin == end) continue;
        if (length > 0) out[length++] = kBlank;
        for (std::size_t i = begin; i < end; ++i) out[length++] = table[line[i]];
    }
    out.resize(length);
}

template <std::size_t N>
std::span<const std::uint8_t> stored_field(std::span<const std::uint8_t> record,
                                           formats::Field<N> field) {
    return record.subspan(field.offset, field.width);
}

// A field's plain text for the list, UTF-8.
template <std::size_t N>
std::string plain_text(std::span<const std::uint8_t> record, formats::Field<N> field,
                       std::uint8_t lines) {
    std::vector<std::uint8_t> text;
    join_lines(stored_field(record, field), lines, kPlain, text);
    return cp866::decode(text);
}

// The folded text looked for in the folded text of stored fields.
class Searcher {
  public:
    explicit Searcher(std::span<const std::uint8_t> text) : folded_(text.begin(), text.end()) {
        std::transform(folded_.begin(), folded_.end(), folded_.begin(), cp866::upper);
    }

    template <std::size_t N>
    bool holds(std::span<const std::uint8_t> record, formats::Field<N> field) {
        join_lines(stored_field(record, field), field.lines, kFolded, scratch_);
        return found_in(scratch_);
    }

    // A goods code also matches as its digits alone: "8471" finds "84.71.30.000".
    bool holds_code(std::span<const std::uint8_t> item) {
        scratch_.clear();
        for (std::uint8_t b : stored_field(item, kGoodsItem.box33_code))
            if (text::is_digit(kPlain[b])) scratch_.push_back(kPlain[b]);
        return found_in(scratch_) || holds(item, kGoodsItem.box33_code);
    }

  private:
    bool found_in(const std::vector<std::uint8_t>& text) const {
        return std::search(text.begin(), text.end(), folded_.begin(), folded_.end()) != text.end();
    }

    std::vector<std::uint8_t> folded_;
    std::vector<std::uint8_t> scratch_;  // one buffer for every field
};

SearchHit hit_of(const StoredDeclaration& where, std::span<const std::uint8_t> header) {
    SearchHit hit{where, plain_text(header, kHeader.declaration_number, 1), {}, {}, {}, 0, {}};
    std::array<std::uint8_t, 8> date{};
    const auto stored_date = stored_field(header, kHeader.box54_date);
    std::transform(stored_date.begin(), stored_date.end(), date.begin(),
                   [](std::uint8_t b) { return kPlain[b]; });
    hit.date = iso_date(date).value_or(plain_text(header, kHeader.box54_date, 1));
    for (auto part : {kHeader.box1_part1, kHeader.box1_part2, kHeader.box1_part3}) {
        const std::string text = plain_text(header, part, 1);
        if (text.empty()) continue;
        if (!hit.type.empty()) hit.type += ' ';
        hit.type += text;
    }
    return hit;
}

// The first box of a declaration file as stored that holds the text, if any.
std::optional<SearchHit> search_declaration(Searcher& searcher, const StoredDeclaration& where,
                                            std::span<const std::uint8_t> file) {
    const auto header = file.first(formats::kHeaderSize);
    for (const auto& field : kHeaderBoxes)
        if (searcher.holds(header, field)) {
            SearchHit hit = hit_of(where, header);
            hit.box = field.box;
            hit.text = plain_text(header, field, field.lines);
            return hit;
        }
    const std::size_t items = (file.size() - formats::kHeaderSize) / formats::kGoodsItemSize;
    for (std::size_t k = 0; k < items; ++k) {
        const auto item = file.subspan(formats::kHeaderSize + k * formats::kGoodsItemSize,
                                       formats::kGoodsItemSize);
        for (const auto& field : kGoodsBoxes) {
            const bool code = field.offset == kGoodsItem.box33_code.offset;
            if (!(code ? searcher.holds_code(item) : searcher.holds(item, field))) continue;
            SearchHit hit = hit_of(where, header);
            hit.box = std::string(field.box);
            hit.goods_item = k + 1;
            hit.text = plain_text(item, field, field.lines);
            return hit;
        }
    }
    return std::nullopt;
}

// At most buffer.size() bytes of a file into the buffer: the count, or the DOS error.
dos::Result<std::size_t> read_into(dos::Files& files, const std::string& dos_path,
                                   std::span<std::uint8_t> buffer) {
    constexpr std::size_t kLargestRead = 0x8000;  // a DOS read takes less than 64 KiB
    auto opened = dos::File::open(files, dos_path, dos::OpenMode::read);
    if (!opened.ok()) return dos::Result<std::size_t>::failure(opened.error);
    std::size_t got = 0;
    while (got < buffer.size()) {
        auto r =
            opened.value.read(buffer.subspan(got, std::min(buffer.size() - got, kLargestRead)));
        if (!r.ok()) return dos::Result<std::size_t>::failure(r.error);
        if (r.value == 0) break;
        got += r.value;
    }
    return {got};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> search_text(std::string_view utf8) {
    if (utf8.empty()) return std::nullopt;
    std::vector<std::uint8_t> text;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = cp866::next_utf8(utf8, i);
        const std::uint8_t b = cp866::typed(c);
        if (b == '?' && c != U'?') return std::nullopt;
        text.push_back(b);
    }
    return text;
}

SearchResult find_declarations(dos::Files& files, std::span<const std::uint8_t> text) {
    SearchResult result;
    Searcher searcher(text);
    // One buffer for every file: one byte more than the largest declaration tells a longer
    // file from a full one.
    std::vector<std::uint8_t> buffer(kLargestFile + 1);
    for (const auto& where : list_declarations(files)) {
        const auto read = read_into(files, where.dos_path(), buffer);
        if (!read.ok()) {
            result.unreadable.push_back(where.name() + ": cannot be read (DOS error " +
                                        std::to_string(dos::code_of(read.error)) + ")");
            continue;
        }
        const std::size_t got = read.value;
        if (got < formats::declaration_file_size(1) || got > kLargestFile ||
            (got - formats::kHeaderSize) % formats::kGoodsItemSize != 0) {
            result.unreadable.push_back(where.name() + ": damaged: " + std::to_string(got) +
                                        " bytes are no header and 1 to 99 whole goods items");
            continue;
        }
        if (auto hit = search_declaration(searcher, where, std::span(buffer).first(got)))
            result.hits.push_back(std::move(*hit));
    }
    return result;
}

}  // namespace gtd::opendata
