#pragma once
// The description file beside a dictionary or settings file (extension ddf, not scrambled):
// a window title and, behind the signature, the lookup dictionaries and one link per field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gtd::formats {

namespace description_layout {
inline constexpr std::size_t title = 0;
inline constexpr std::size_t title_width = 62;   // zero-terminated
inline constexpr std::size_t signature = 62;     // 16 bits
inline constexpr std::size_t lookup_count = 64;  // 8 bits
inline constexpr std::size_t lookup_paths = 65;  // 16 bytes each, zero-terminated
inline constexpr std::size_t lookup_path_width = 16;
inline constexpr std::size_t link_size = 16;
inline constexpr std::size_t link_kind = 0;
inline constexpr std::size_t link_lookup = 1;
inline constexpr std::size_t link_source_field = 3;
}  // namespace description_layout

inline constexpr std::uint16_t kDescriptionSignature = 0x1732;
inline constexpr std::size_t kFieldLinkCount = 128;         // a dictionary's description
inline constexpr std::size_t kSettingsFieldLinkCount = 64;  // what the settings editor reads
inline constexpr std::size_t kLookupDictionariesMax = 255;
// The longest description file: every lookup path and every link.
inline constexpr std::size_t kDescriptionFileMax =
    description_layout::lookup_paths +
    kLookupDictionariesMax * description_layout::lookup_path_width +
    kFieldLinkCount * description_layout::link_size;

enum class LinkKind : std::uint8_t {
    plain = 0,      // typed by the operator
    choice = 1,     // filled by choosing a record of the lookup dictionary
    dependent = 2,  // filled from the record chosen for a choice field of the same lookup
};

struct FieldLink {
    LinkKind kind = LinkKind::plain;
    std::uint8_t lookup = 0;        // index into lookup_paths
    std::uint8_t source_field = 0;  // field of the lookup record (from 1) copied here
    friend bool operator==(const FieldLink&, const FieldLink&) = default;
};

struct DictionaryDescription {
    std::vector<std::uint8_t> title;        // up to its zero; empty when there is none
    std::vector<std::string> lookup_paths;  // DOS paths such as dat\currenc.dat
    std::vector<FieldLink> links;           // link of field i at i - 1

    // Link of field `field` (from 1); plain when the file gives none.
    FieldLink link(std::size_t field) const;
    // The lookup dictionary of a choice or dependent link.
    std::string_view lookup_path(const FieldLink& link) const;
};

// Never fails: a short file yields what is there, a file without the signature only its
// title; a link naming a lookup that is not listed, or of an unknown kind, counts as plain.
DictionaryDescription parse_description(std::span<const std::uint8_t> bytes,
                                        std::size_t link_count = kFieldLinkCount);

// File bytes with the signature and all 128 links. nullopt for a title of 62 bytes or more,
// a path of 16 or more, more than 255 lookups or 128 links, a link to a missing lookup.
std::optional<std::vector<std::uint8_t>> build_description(
    const DictionaryDescription& description);

}  // namespace gtd::formats
