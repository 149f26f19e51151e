/*
 * Turns a stored text form into copy lists and a sheet of bytes, and back, and fills the sheet
 * from field sources. parse_text_form refuses the whole form at the first part that does not fit.
 * apply_list then overwrites the form's own sheet, so a later build_text_form stores the filled
 * bytes.
 */
#include "formats/form_file.hpp"

#include <algorithm>

#include "formats/declaration_record.hpp"

namespace gtd::output {

namespace {

// One source byte, then offset, length and target in 16 bits each.
constexpr std::size_t kCopyBytes = 7;

std::size_t source_size(FieldSource source) {
    switch (source) {
        case FieldSource::header:
            return formats::kHeaderSize;
        case FieldSource::goods_item:
            return formats::kGoodsItemSize;
        case FieldSource::derived:
            return kDerivedArea;
    }
    return 0;
}

std::uint16_t u16_at(ByteSpan b, std::size_t at) {
    // Low byte first: 34h 12h reads as 1234h. The caller must make sure that both bytes are there.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

const DerivedText* derived_text(std::string_view name) {
    for (const auto& d : kDerivedTexts)
        if (d.name == name) return &d;
    return nullptr;
}

std::optional<TextForm> parse_text_form(ByteSpan b) {
    TextForm form;
    std::size_t at = 0;
    if (b.size() < 1) return std::nullopt;
    const std::size_t lists = b[at++];
    std::vector<FieldCopy> copies;
    for (std::size_t l = 0; l < lists; ++l) {
        if (b.size() - at < 2) return std::nullopt;
        const std::size_t count = u16_at(b, at);
        at += 2;
        // Checked before reserve, so a count the bytes cannot back allocates nothing: 3 copies
        // need 21 bytes, and 20 left give 20 / 7 = 2, a refusal.
        if ((b.size() - at) / kCopyBytes < count) return std::nullopt;
        std::vector<FieldCopy> list;
        list.reserve(count);
        for (std::size_t i = 0; i < count; ++i, at += kCopyBytes) {
            if (b[at] > static_cast<std::uint8_t>(FieldSource::derived)) return std::nullopt;
            FieldCopy c{static_cast<FieldSource>(b[at]), u16_at(b, at + 1), u16_at(b, at + 3),
                        u16_at(b, at + 5)};
            if (c.offset + c.length > source_size(c.source)) return std::nullopt;
            list.push_back(c);
        }
        form.lists.push_back(std::move(list));
    }
    if (b.size() - at < 2) return std::nullopt;
    const std::size_t size = u16_at(b, at);
    at += 2;
    // An exact match: bytes after the sheet are refused just like a short sheet.
    if (b.size() - at != size) return std::nullopt;
    form.sheet.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.end());
    // Targets can be checked only now, as the sheet's size is stored after the lists.
    for (const auto& list : form.lists)
        for (const auto& c : list)
            if (c.target + c.length > form.sheet.size()) return std::nullopt;
    return form;
}

std::vector<std::uint8_t> build_text_form(const TextForm& form) {
    std::vector<std::uint8_t> out;
    // The list count has one byte here, so the format holds at most 255 lists.
    out.push_back(static_cast<std::uint8_t>(form.lists.size()));
    for (const auto& list : form.lists) {
        put_u16(out, static_cast<std::uint16_t>(list.size()));
        for (const auto& c : list) {
            out.push_back(static_cast<std::uint8_t>(c.source));
            put_u16(out, c.offset);
            put_u16(out, c.length);
            put_u16(out, c.target);
        }
    }
    put_u16(out, static_cast<std::uint16_t>(form.sheet.size()));
    out.insert(out.end(), form.sheet.begin(), form.sheet.end());
    return out;
}

void apply_list(TextForm& form, std::size_t list, const FieldSources& sources) {
    if (list >= form.lists.size()) return;
    for (const auto& c : form.lists[list]) {
        ByteSpan from = c.source == FieldSource::header       ? sources.header
                        : c.source == FieldSource::goods_item ? sources.goods_item
                                                              : sources.derived;
        // Checked against the actual spans, since a source passed in may be shorter than the size
        // the parser allowed for. Such a copy is skipped and the rest of the list still runs.
        if (c.offset + c.length > from.size() || c.target + c.length > form.sheet.size()) continue;
        std::copy_n(from.begin() + c.offset, c.length, form.sheet.begin() + c.target);
    }
}

}  // namespace gtd::output
