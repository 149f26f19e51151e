/*
 * Loads what the copy needs from the installation and turns declarations into records with a
 * checksum. read_copy_making comes first; its result is then passed unchanged to declaration_sum,
 * which returns the checksum alone, or to add_to_image, which builds the records and appends them
 * to the image. Both sum the goods records in item order and the declaration record last; that
 * order must stay the same in both, or their checksums differ.
 */
#include "printing/copy_making.hpp"

#include <algorithm>
#include <string_view>

#include "formats/copy_tables.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "printing/copy_checksum.hpp"

namespace gtd::output {

namespace {

constexpr std::string_view kSystemSettings = "cnf\\system.cnf",
                           kDeclarantSettings = "cnf\\dekl.cnf";
constexpr std::size_t kDeclarantEntry = 3, kCurrencyEntry = 5;
constexpr std::uint16_t kNetWeightSetting = 6;

std::optional<std::vector<std::uint8_t>> plain_file(Host& host, std::string_view path) {
    auto bytes = host.dos().files.read_file(path);
    if (!bytes.ok()) return std::nullopt;
    // Works in place on the bytes just read, so callers get plain content.
    formats::descramble(bytes.value);
    return std::move(bytes.value);
}

// `to.size()` characters of entry k of a settings file; blanks where it has none.
void settings_text(Host& host, std::string_view path, std::size_t k, std::span<std::uint8_t> to) {
    // Blanked first, so that a missing file or entry leaves blanks and does not make the caller
    // fail.
    std::fill(to.begin(), to.end(), std::uint8_t{' '});
    auto plain = plain_file(host, path);
    if (!plain) return;
    if (plain->size() > formats::kSettingsFileMax) plain->resize(formats::kSettingsFileMax);
    if (auto value = formats::settings_value(*plain, k, to.size()))
        std::copy(value->begin(), value->end(), to.begin());
}

struct Records {
    std::vector<std::uint8_t> declaration;
    std::vector<std::vector<std::uint8_t>> goods;
};

Records records_of(const CopyMaking& m, const formats::Declaration& d) {
    Records r;
    for (std::size_t k = 0; k < d.items.size(); ++k)
        r.goods.push_back(copy_goods_fields(d.header, d.items[k], k == 0, m.settings).record());
    auto w = copy_declaration_fields(d.header);
    // The sum is taken before the checksum field is appended, as it cannot cover itself; its text
    // then becomes the last field of the declaration record.
    std::int32_t sum = 0;
    for (const auto& g : r.goods) sum = add_record(sum, g, m.goods_columns, kCopyGoodsFields);
    sum = add_record(sum, w.record(), m.declaration_columns, kCopyDeclarationFields);
    w.text(checksum_text(sum), kChecksumWidth);
    r.declaration = w.record();
    return r;
}

}  // namespace

std::optional<CopyMaking> read_copy_making(Host& host) {
    CopyMaking m;
    auto declarations = plain_file(host, kCopyDeclarationTablePath);
    auto goods = plain_file(host, kCopyGoodsTablePath);
    // Both headers must pass here, because header_length is read below through the result of the
    // same check without another test.
    if (!declarations || !goods || !formats::check_dbase_header(*declarations) ||
        !formats::check_dbase_header(*goods))
        return std::nullopt;
    // Only the header: whatever follows it in a data file is no part of a table.
    declarations->resize(formats::check_dbase_header(*declarations)->header_length);
    goods->resize(formats::check_dbase_header(*goods)->header_length);
    // The columns are read before the moves below take the two buffers away.
    m.declaration_columns = formats::dbase_columns(*declarations);
    m.goods_columns = formats::dbase_columns(*goods);
    m.declaration_header = std::move(*declarations);
    m.goods_header = std::move(*goods);
    settings_text(host, kDeclarantSettings, kDeclarantEntry, m.declarant);
    settings_text(host, kSystemSettings, kCurrencyEntry, m.settings.currency_code);
    // Any answer other than 1 counts as no.
    m.settings.net_weight_stands_in = host.setting_is_yes(kNetWeightSetting) == 1;
    return m;
}

// Gets the same sum as records_of, but keeps no goods records and makes no checksum text.
std::int32_t declaration_sum(const CopyMaking& m, const formats::Declaration& d) {
    std::int32_t sum = 0;
    for (std::size_t k = 0; k < d.items.size(); ++k)
        sum = add_record(sum, copy_goods_fields(d.header, d.items[k], k == 0, m.settings).record(),
                         m.goods_columns, kCopyGoodsFields);
    return add_record(sum, copy_declaration_fields(d.header).record(), m.declaration_columns,
                      kCopyDeclarationFields);
}

void add_to_image(const CopyMaking& m, const formats::Declaration& d, CopyImage& image) {
    const auto r = records_of(m, d);
    image.add_declaration(r.declaration);
    for (const auto& g : r.goods) image.add_goods_item(g);
}

}  // namespace gtd::output
