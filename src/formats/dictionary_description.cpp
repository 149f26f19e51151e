/*
 * Reads and writes the description of a dictionary's fields. Parsing is lenient: it keeps what a
 * short file holds and turns links it can't use into plain ones. Building is strict and gives
 * nullopt for anything that would not fit its slot or would point at an unlisted lookup. Both rely
 * on links being kept by position, with field i at index i - 1.
 */
#include "formats/dictionary_description.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/dictionary_format.hpp"

namespace gtd::formats {

namespace layout = description_layout;

namespace {

// The bytes up to the first zero of a fixed-width slot that may run past the end of the file.
template <class Out>
Out text_slot(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
    // subspan needs an offset inside the bytes, so a slot that starts past the end reads as empty.
    // A slot without a zero gives its full width, or what is left of the file.
    if (offset >= bytes.size()) return {};
    const auto slot = bytes.subspan(offset, std::min(width, bytes.size() - offset));
    return Out(slot.begin(), std::find(slot.begin(), slot.end(), 0));
}

bool holds_zero(std::span<const std::uint8_t> bytes) {
    return std::find(bytes.begin(), bytes.end(), 0) != bytes.end();
}

}  // namespace

FieldLink DictionaryDescription::link(std::size_t field) const {
    // Field 0 would wrap around in the subtraction below; it and fields beyond the list count as
    // plain.
    if (field == 0 || field > links.size()) return {};
    return links[field - 1];
}

std::string_view DictionaryDescription::lookup_path(const FieldLink& link) const {
    if (link.kind == LinkKind::plain || link.lookup >= lookup_paths.size()) return {};
    return lookup_paths[link.lookup];
}

DictionaryDescription parse_description(std::span<const std::uint8_t> bytes,
                                        std::size_t link_count) {
    DictionaryDescription description;
    description.title =
        text_slot<std::vector<std::uint8_t>>(bytes, layout::title, layout::title_width);
    // The lookup count at offset 64 is the last fixed byte, so this one check also covers the
    // signature at 62 and 63.
    if (bytes.size() <= layout::lookup_count) return description;
    if (get_u16(bytes, layout::signature) != kDescriptionSignature) return description;

    const std::size_t lookups = bytes[layout::lookup_count];
    for (std::size_t i = 0; i < lookups; ++i) {
        const std::size_t at = layout::lookup_paths + i * layout::lookup_path_width;
        if (at >= bytes.size()) break;
        description.lookup_paths.push_back(
            text_slot<std::string>(bytes, at, layout::lookup_path_width));
    }

    // Links start behind the number of paths the file states: with 2 lookups at 65 + 2 * 16 = 97,
    // so the link of field 3 is at 129.
    const std::size_t links_start = layout::lookup_paths + lookups * layout::lookup_path_width;
    for (std::size_t i = 0; i < std::min(link_count, kFieldLinkCount); ++i) {
        const std::size_t at = links_start + i * layout::link_size;
        // Only the first four bytes of a 16-byte slot are read, so a last slot cut short after
        // them still counts.
        if (at + layout::link_source_field >= bytes.size()) break;
        const std::uint8_t kind = bytes[at + layout::link_kind];
        FieldLink link{static_cast<LinkKind>(kind), bytes[at + layout::link_lookup],
                       bytes[at + layout::link_source_field]};
        const bool known = kind == static_cast<std::uint8_t>(LinkKind::choice) ||
                           kind == static_cast<std::uint8_t>(LinkKind::dependent);
        // An unusable link is replaced, not skipped; dropping it would shift the links of all
        // later fields by one.
        if (!known || link.lookup >= description.lookup_paths.size()) link = {};
        description.links.push_back(link);
    }
    return description;
}

std::optional<std::vector<std::uint8_t>> build_description(
    const DictionaryDescription& description) {
    const auto& title = description.title;
    // A title of 61 bytes is the longest that leaves room for its closing zero; a zero inside it
    // would cut it short when read back.
    if (title.size() >= layout::title_width || holds_zero(title)) return std::nullopt;
    if (description.lookup_paths.size() > kLookupDictionariesMax) return std::nullopt;
    if (description.links.size() > kFieldLinkCount) return std::nullopt;

    std::vector<std::uint8_t> bytes(layout::lookup_paths, 0);
    std::copy(title.begin(), title.end(), bytes.begin());
    put_u16(bytes, layout::signature, kDescriptionSignature);
    bytes[layout::lookup_count] = static_cast<std::uint8_t>(description.lookup_paths.size());
    for (const auto& path : description.lookup_paths) {
        if (path.size() >= layout::lookup_path_width || path.find('\0') != std::string::npos) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.insert(bytes.end(), layout::lookup_path_width - path.size(), 0);
    }
    // All 128 slots are written even when fewer links are given: link() answers plain for the
    // rest, and their slots stay zero, which is the plain kind.
    for (std::size_t i = 0; i < kFieldLinkCount; ++i) {
        std::array<std::uint8_t, layout::link_size> slot{};
        const FieldLink link = description.link(i + 1);
        if (link.kind != LinkKind::plain) {
            if (link.lookup >= description.lookup_paths.size()) return std::nullopt;
            slot[layout::link_kind] = static_cast<std::uint8_t>(link.kind);
            slot[layout::link_lookup] = link.lookup;
            slot[layout::link_source_field] = link.source_field;
        }
        bytes.insert(bytes.end(), slot.begin(), slot.end());
    }
    return bytes;
}

}  // namespace gtd::formats
