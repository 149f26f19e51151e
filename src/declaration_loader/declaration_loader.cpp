#include "declaration_loader/declaration_loader.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "declaration_loader/conversion.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_record.hpp"
#include "formats/load_request.hpp"
#include "formats/scramble.hpp"
#include "formats/type_description.hpp"
#include "kit/exit_code.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::docs {

namespace {

using formats::TypeDescription;
using formats::TypeRecord;
using Record = std::vector<std::uint8_t>;

constexpr auto kConverterMissing = " На диске отсутствует конвертор формата "_cp;
constexpr std::size_t kTypeByte = 1;  // of the header record: its layout number
constexpr std::size_t kParagraph = 16;

// The message for a type without its description file: the text, the number in three digits, a
// blank.
void tell_converter_missing(Host& host, std::uint16_t type_number) {
    std::vector<std::uint8_t> text(kConverterMissing.begin(), kConverterMissing.end());
    for (unsigned divisor : {100u, 10u, 1u})
        text.push_back(static_cast<std::uint8_t>('0' + type_number / divisor % 10));
    text.push_back(' ');
    host.message(text);
}

// The description of a layout; nullopt after telling the operator it is not there.
std::optional<TypeDescription> converter(Host& host, std::uint16_t type_number) {
    if (type_number <= 0xFF) {
        auto d = formats::read_type_description(host.dos().files,
                                                static_cast<std::uint8_t>(type_number));
        if (d.ok()) return std::move(d.value);
    }
    tell_converter_missing(host, type_number);
    return std::nullopt;
}

// A declaration as its layout stores it: the records, descrambled.
struct StoredDeclaration {
    Record header;
    std::vector<Record> items;
};

// The layout a declaration file was written under: its byte 1.
std::optional<std::uint8_t> stored_type(dos::Files& files, std::uint16_t number) {
    auto start = formats::read_file_start(files, formats::declaration_path(number), kTypeByte + 1);
    if (!start.ok() || start.value.size() <= kTypeByte) return std::nullopt;
    return formats::descramble_byte(start.value[kTypeByte]);
}

// The whole file cut into records of the stored layout; nullopt for a file that cannot be read,
// ends inside a record or holds more goods items than a declaration can.
std::optional<StoredDeclaration> read_stored(dos::Files& files, std::uint16_t number,
                                             const TypeDescription& layout) {
    const std::size_t header_length = layout.header_length();
    const std::size_t item_length = layout.goods_item_length();
    // One byte more than the most a declaration can hold tells a longer file from a full one.
    const std::size_t limit = header_length + formats::kMaxGoodsItems * item_length + 1;
    auto bytes = formats::read_file_start(files, formats::declaration_path(number), limit);
    if (!bytes.ok() || bytes.value.size() < header_length) return std::nullopt;
    const std::size_t rest = bytes.value.size() - header_length;
    if (rest % item_length != 0 || rest / item_length > formats::kMaxGoodsItems)
        return std::nullopt;
    formats::descramble(bytes.value);
    StoredDeclaration d;
    auto at = bytes.value.begin();
    d.header.assign(at, at + static_cast<std::ptrdiff_t>(header_length));
    at += static_cast<std::ptrdiff_t>(header_length);
    for (; at != bytes.value.end(); at += static_cast<std::ptrdiff_t>(item_length))
        d.items.emplace_back(at, at + static_cast<std::ptrdiff_t>(item_length));
    return d;
}

// The records under the wanted layout, each sealed with its CRC-32.
StoredDeclaration convert(const StoredDeclaration& stored, const TypeDescription& from,
                          const TypeDescription& to, std::uint8_t wanted_type) {
    StoredDeclaration out;
    out.header.assign(to.header_length(), formats::kBlank);
    out.header[kTypeByte] = wanted_type;
    FieldConversion(from, to, TypeRecord::header).copy_fields(stored.header, out.header);
    formats::store_record_crc(out.header);

    const FieldConversion goods(from, to, TypeRecord::goods_item);
    out.items.reserve(stored.items.size());
    for (const auto& item : stored.items) {
        Record converted(to.goods_item_length(), formats::kBlank);
        goods.copy_fields(item, converted);
        formats::store_record_crc(converted);
        out.items.push_back(std::move(converted));
    }
    return out;
}

void put_bytes(dos::Arena& arena, dos::FarPtr at, const Record& record) {
    auto to = arena.bytes(at, static_cast<std::uint32_t>(record.size()));
    std::copy_n(record.begin(), to.size(), to.begin());
}

// One block per goods item in the caller's name, or none at all when memory runs out.
std::optional<std::vector<std::uint16_t>> make_blocks(dos::Arena& arena, std::uint16_t caller,
                                                      std::size_t count, std::size_t length) {
    const auto paragraphs = static_cast<std::uint16_t>((length + kParagraph - 1) / kParagraph);
    const auto own = arena.current_psp();
    arena.set_current_psp(caller);
    std::vector<std::uint16_t> blocks;
    bool enough = true;
    for (std::size_t k = 0; k < count && enough; ++k) {
        auto block = arena.allocate(paragraphs);
        enough = block.ok();
        if (enough) blocks.push_back(block.value);
    }
    arena.set_current_psp(own);
    if (enough) return blocks;
    for (auto segment : blocks) (void)arena.free(segment);  // its own block: freeing it cannot fail
    return std::nullopt;
}

// The converted declaration into the caller's memory as the request says.
void hand_over(dos::Arena& arena, const formats::LoadRequest& request,
               const StoredDeclaration& converted) {
    auto blocks = make_blocks(arena, request.caller_psp, converted.items.size(),
                              converted.items.empty() ? 0 : converted.items.front().size());
    if (!blocks) return;
    put_bytes(arena, request.header, converted.header);
    for (std::size_t k = 0; k < blocks->size(); ++k) {
        // Each item passes through the work buffer on its way into its block.
        put_bytes(arena, request.work_item, converted.items[k]);
        put_bytes(arena, dos::FarPtr{(*blocks)[k], 0}, converted.items[k]);
        const auto entry = static_cast<std::uint16_t>(request.segment_table.off + 2 * k);
        arena.put_u16(dos::FarPtr{request.segment_table.seg, entry}, (*blocks)[k]);
    }
}

}  // namespace

int load_requested_declaration(Host& host) {
    std::array<std::uint8_t, formats::load_request_layout::size> raw{};
    host.exchange_get(raw);
    const auto request = formats::decode_load_request(raw);
    if (request.header.null() || request.work_item.null() || request.segment_table.null())
        return common::kExitNormal;

    auto wanted = converter(host, request.wanted_type);
    if (!wanted) return common::kExitNormal;
    auto& files = host.dos().files;
    auto type = stored_type(files, request.number);
    if (!type) return common::kExitNormal;
    auto stored_layout = converter(host, *type);
    if (!stored_layout) return common::kExitNormal;
    auto stored = read_stored(files, request.number, *stored_layout);
    if (!stored) return common::kExitNormal;

    hand_over(
        host.dos().arena, request,
        convert(*stored, *stored_layout, *wanted, static_cast<std::uint8_t>(request.wanted_type)));
    return common::kExitNormal;
}

}  // namespace gtd::docs
