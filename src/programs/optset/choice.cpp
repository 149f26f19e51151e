/*
 * Lets the operator pick a dictionary record for one setting and copies its fields into that
 * setting and those that depend on it. The description says which dictionary and which source
 * field belong to each entry, and nothing in the settings changes until a record has been chosen.
 */
#include "programs/optset/choice.hpp"

#include <vector>

#include "formats/dictionary_file.hpp"
#include "programs/optset/texts.hpp"

namespace gtd::tools::optset {

namespace {

using formats::FieldLink;
using formats::LinkKind;

// The chosen entry is blanked before its field goes in; its dependents only get theirs.
void fill_entries(SettingsText& settings, const formats::DictionaryDescription& description,
                  const formats::DictionaryHeader& header, ByteSpan record, std::size_t chosen) {
    // Links are numbered from 1 and entries from 0: for chosen entry 2 the link is 3, and entry 4
    // is filled too if link 5 is a dependent one with the same lookup.
    const FieldLink choice = description.link(chosen + 1);
    for (std::size_t i = 0; i < settings.entries.size(); ++i) {
        const FieldLink link = description.link(i + 1);
        const bool dependent = link.kind == LinkKind::dependent && link.lookup == choice.lookup;
        if (i != chosen && !dependent) continue;
        put_value(settings.value(i), formats::field_text(header, record, link.source_field),
                  i == chosen);
    }
}

}  // namespace

bool choose_value(Host& host, const formats::DictionaryDescription& description,
                  SettingsText& settings, std::size_t entry) {
    const FieldLink link = description.link(entry + 1);
    if (link.kind != LinkKind::choice) {
        host.message(kNoChoice);
        return false;
    }
    auto dictionary = formats::DictionaryFile::open(host.dos().files, description.lookup_path(link),
                                                    dos::OpenMode::read);
    if (!dictionary.ok()) return false;
    const formats::DictionaryHeader& header = dictionary.value.header();
    // Sized from the opened dictionary's own header, which also locates the fields when the record
    // is copied.
    std::vector<std::uint8_t> record(header.record_size());
    if (host.choose_record(dictionary.value.path(), header.bytes, record) != kDone) return false;
    fill_entries(settings, description, header, record, entry);
    return true;
}

}  // namespace gtd::tools::optset
