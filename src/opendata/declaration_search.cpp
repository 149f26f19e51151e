#include "opendata/declaration_search.hpp"

#include <algorithm>
#include <iterator>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/scramble.hpp"
#include "opendata/declaration_boxes.hpp"
#include "platform/text/cp866.hpp"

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

// A field's lines, each without its trailing blanks, joined by one blank: a word the editor
// broke over two lines is found whole.
std::vector<std::uint8_t> joined_lines(std::span<const std::uint8_t> bytes, std::uint8_t lines) {
    std::vector<std::uint8_t> out;
    const std::size_t width = bytes.size() / std::max<std::uint8_t>(lines, 1);
    for (std::size_t k = 0; k < lines; ++k) {
        auto line = bytes.subspan(k * width, width);
        std::size_t begin = 0, end = line.size();
        while (begin < end && line[begin] == kBlank) ++begin;
        while (end > begin && line[end - 1] == kBlank) --end;
        if (begin == end) continue;
        if (!out.empty()) out.push_back(kBlank);
        out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(begin),
                   line.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return out;
}

// The folded text searched for in the folded bytes of a field.
class Matcher {
  public:
    explicit Matcher(std::span<const std::uint8_t> text) : folded_(text.begin(), text.end()) {
        std::transform(folded_.begin(), folded_.end(), folded_.begin(), cp866::upper);
    }

    bool in(std::span<const std::uint8_t> bytes) const {
        return std::search(bytes.begin(), bytes.end(), folded_.begin(), folded_.end()) !=
               bytes.end();
    }

  private:
    std::vector<std::uint8_t> folded_;
};

template <std::size_t N>
std::optional<std::vector<std::uint8_t>> match(const Matcher& matcher,
                                               std::span<const std::uint8_t> record,
                                               formats::Field<N> field) {
    const auto bytes = record.subspan(field.offset, field.width);
    auto text = joined_lines(bytes, field.lines);
    std::vector<std::uint8_t> folded(text.size());
    std::transform(text.begin(), text.end(), folded.begin(), cp866::upper);
    if (matcher.in(folded)) return text;
    return std::nullopt;
}

// A goods code also matches as its digits alone: "8471" finds "84.71.30.000".
std::optional<std::vector<std::uint8_t>> match_code(const Matcher& matcher,
                                                    std::span<const std::uint8_t> item) {
    const auto field = kGoodsItem.box33_code;
    const auto bytes = item.subspan(field.offset, field.width);
    std::vector<std::uint8_t> digits;
    std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(digits),
                 [](std::uint8_t b) { return b >= '0' && b <= '9'; });
    if (matcher.in(digits)) return joined_lines(bytes, 1);
    return match(matcher, item, field);
}

std::string text_of(std::span<const std::uint8_t> record, formats::HeaderField field) {
    return cp866::decode(joined_lines(record.subspan(field.offset, field.width), 1));
}

SearchHit hit_of(const StoredDeclaration& where, std::span<const std::uint8_t> header) {
    SearchHit hit{where, text_of(header, kHeader.declaration_number), {}, {}, {}, 0, {}};
    const auto date = header.subspan(kHeader.box54_date.offset, kHeader.box54_date.width);
    hit.date = iso_date(date).value_or(text_of(header, kHeader.box54_date));
    for (auto part : {kHeader.box1_part1, kHeader.box1_part2, kHeader.box1_part3}) {
        const std::string text = text_of(header, part);
        if (text.empty()) continue;
        if (!hit.type.empty()) hit.type += ' ';
        hit.type += text;
    }
    return hit;
}

// The first box of the declaration that holds the text, if any.
std::optional<SearchHit> search_declaration(const Matcher& matcher, const StoredDeclaration& where,
                                            std::span<const std::uint8_t> file) {
    const auto header = file.first(formats::kHeaderSize);
    for (const auto& field : kHeaderBoxes)
        if (auto text = match(matcher, header, field)) {
            SearchHit hit = hit_of(where, header);
            hit.box = field.box;
            hit.text = cp866::decode(*text);
            return hit;
        }
    const std::size_t items = (file.size() - formats::kHeaderSize) / formats::kGoodsItemSize;
    for (std::size_t k = 0; k < items; ++k) {
        const auto item = file.subspan(formats::kHeaderSize + k * formats::kGoodsItemSize,
                                       formats::kGoodsItemSize);
        for (const auto& field : kGoodsBoxes) {
            auto text = field.offset == kGoodsItem.box33_code.offset ? match_code(matcher, item)
                                                                     : match(matcher, item, field);
            if (!text) continue;
            SearchHit hit = hit_of(where, header);
            hit.box = std::string(field.box);
            hit.goods_item = k + 1;
            hit.text = cp866::decode(*text);
            return hit;
        }
    }
    return std::nullopt;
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
    const Matcher matcher(text);
    for (const auto& where : list_declarations(files)) {
        std::uint16_t error = dos::error::none;
        auto bytes = formats::read_file_start(files, where.dos_path(), kLargestFile + 1, &error);
        if (!bytes) {
            result.unreadable.push_back(where.name() + ": cannot be read (DOS error " +
                                        std::to_string(error) + ")");
            continue;
        }
        if (bytes->size() < formats::declaration_file_size(1) || bytes->size() > kLargestFile ||
            (bytes->size() - formats::kHeaderSize) % formats::kGoodsItemSize != 0) {
            result.unreadable.push_back(where.name() +
                                        ": damaged: " + std::to_string(bytes->size()) +
                                        " bytes are no header and 1 to 99 whole goods items");
            continue;
        }
        formats::descramble(*bytes);
        if (auto hit = search_declaration(matcher, where, *bytes))
            result.hits.push_back(std::move(*hit));
    }
    return result;
}

}  // namespace gtd::opendata
