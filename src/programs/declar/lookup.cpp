/*
 * Fills boxes of the declaration from dictionary files, either from a record picked in the host's
 * chooser or from a key already typed. Both ways first settle the field's copy entries and
 * dictionary path, do nothing if either is empty, and end in copy_record. The fee kinds of box 47a
 * are narrowed to the declaration's type by fee_of_type: the chooser is given a temporary file
 * holding just the matching records, while the typed key is filtered during the search.
 */
#include "programs/declar/lookup.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "formats/bytes.hpp"
#include "formats/declaration_header.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/scramble.hpp"
#include "platform/dos/file.hpp"

namespace gtd::editor {

namespace {

using formats::DictionaryFile;
using formats::DictionaryHeader;
using formats::DictionaryRecord;
using formats::kHeader;

// The chooser hands back the record in a 2048-byte answer area.
constexpr std::size_t kChooserAnswer = 2048;

std::uint8_t type_class(const FormEditor& editor) {
    return editor.session.declaration.header[kHeader.type_class.offset];
}

// The entries depend on the type class in the header as well as on the field, so one field may
// copy different boxes once the declaration's type changes.
std::span<const CopyEntry> entries_of(const FormEditor& editor,
                                      const formats::FieldDescriptor& field) {
    return copy_entries(field.copy_list, type_class(editor));
}

bool filtered_by_type(const formats::FieldDescriptor& field) {
    return field.copy_list == formats::CopyList::box47a_kind;
}

// Where box 1's parts stand in a fee record (status byte at 0), part by part.
struct TypePart {
    std::size_t at;
    formats::HeaderField part;
};
// The bytes between the parts, 4 and 6, are not compared, so any character may stand there.
constexpr TypePart kTypeParts[] = {
    {1, kHeader.box1_part1}, {5, kHeader.box1_part2}, {7, kHeader.box1_part3}};

bool write_whole(dos::Files& files, std::uint16_t handle, std::span<const std::uint8_t> bytes) {
    // The count is compared too, because DOS reports a write cut short by a full disk as a success
    // with fewer bytes.
    const auto wrote = files.write(handle, bytes);
    return wrote.ok() && wrote.value == bytes.size();
}

// The fees of the declaration's type written, scrambled, into kFeeKindsPath from the header
// length on (the file has no header of its own); the header for the chooser, its counts
// those of the new file. nullopt when the file cannot be written.
std::optional<DictionaryHeader> write_fee_kinds(dos::Files& files, const DictionaryHeader& fees,
                                                const std::vector<DictionaryRecord>& records,
                                                const formats::HeaderRecord& declaration) {
    const auto created = dos::File::create(files, kFeeKindsPath);
    if (!created.ok()) return std::nullopt;
    // The field layout is kept from the source dictionary, so its offsets still hold for the
    // copied records; just the two counts are replaced.
    DictionaryHeader offered = fees;
    offered.live_count = 0;
    // The space a header would take is skipped, not filled, so that records lie where
    // header_length says they begin. A failed seek stops the loop before its first write.
    bool written = created.value.seek(fees.header_length, dos::SeekFrom::start).ok();
    for (const auto& r : records) {
        if (!written) break;
        if (!fee_of_type(r.bytes, declaration)) continue;
        written = write_whole(files, created.value.handle(), formats::scrambled(r.bytes));
        ++offered.live_count;
    }
    if (!written) return std::nullopt;
    // The position just behind the last record: with a header of 500 bytes, records of 60 and
    // three matches, 500 + 3 * 60 = 680.
    offered.append_counter =
        static_cast<std::uint32_t>(fees.header_length + offered.live_count * fees.record_size());
    return offered;
}

}  // namespace

std::string_view dictionary_of(const FormEditor& editor, const formats::FieldDescriptor& field) {
    // A file named by the field itself goes before the box 2 and box 8 dictionaries, which are
    // used only when it names none.
    if (!field.lookup_file.empty()) return field.lookup_file;
    if (field.copy_list == formats::CopyList::box2_partner) return editor.box2_dictionary;
    if (field.copy_list == formats::CopyList::box8_partner) return editor.box8_dictionary;
    return {};
}

bool fee_of_type(std::span<const std::uint8_t> record, const formats::HeaderRecord& header) {
    return std::all_of(std::begin(kTypeParts), std::end(kTypeParts), [&](const TypePart& p) {
        // A record too short to hold a part is no match, and the comparison never reads past its
        // end.
        if (p.at + p.part.width > record.size()) return false;
        const auto wanted = formats::field_bytes(header, p.part);
        return std::equal(wanted.begin(), wanted.end(), record.begin() + p.at);
    });
}

void copy_record(const DictionaryHeader& dictionary, std::span<const std::uint8_t> record,
                 std::span<const CopyEntry> entries, formats::HeaderRecord& header,
                 formats::GoodsItemRecord& goods_item) {
    // The chooser's answer area is larger than a record, so it is cut to the record's size and the
    // padding behind it cannot be copied into a box.
    record = record.first(std::min(record.size(), dictionary.record_size()));
    for (const auto& e : entries) {
        // Field numbers count from 1; 0 or a number beyond the dictionary's fields is passed over
        // and the other entries still apply.
        if (e.field < 1 || e.field > dictionary.fields.size()) continue;
        const std::size_t from = dictionary.fields[e.field - 1u].offset;
        if (from >= record.size()) continue;
        // An entry asking for 40 bytes where 25 remain copies 25, and the rest of the box keeps
        // its former content.
        const auto source =
            record.subspan(from, std::min<std::size_t>(e.count, record.size() - from));
        std::span<std::uint8_t> target = e.record == formats::RecordKind::header
                                             ? std::span<std::uint8_t>(header)
                                             : std::span<std::uint8_t>(goods_item);
        // An answer takes one bit of a shared byte and leaves the others: with bit 0x04 and flags
        // 0x09, yes gives 0x0D and no gives 0x09.
        if (e.is_answer()) {
            auto& flags = target[e.offset];
            flags = answers_yes(source) ? static_cast<std::uint8_t>(flags | e.answer_bit)
                                        : static_cast<std::uint8_t>(flags & ~e.answer_bit);
            continue;
        }
        // The target is not cut to fit as the source is, so an entry's offset and count must lie
        // within the record it names.
        std::copy(source.begin(), source.end(), target.begin() + e.offset);
    }
}

void choose_from_dictionary(FormEditor& editor, const formats::FieldDescriptor& field) {
    const auto entries = entries_of(editor, field);
    const auto path = dictionary_of(editor, field);
    if (entries.empty() || path.empty()) return;
    auto& files = editor.host.dos().files;
    std::optional<DictionaryHeader> offered;
    std::string_view offered_path = path;
    {
        // The dictionary object lives only inside this block and is gone before the chooser is
        // given a path; the header kept in `offered` is what the later steps need.
        auto opened = DictionaryFile::open(files, path, dos::OpenMode::read);
        if (!opened.ok()) return;
        DictionaryFile& dictionary = opened.value;
        if (filtered_by_type(field)) {
            const auto records = dictionary.live_records();
            if (!records) return;
            offered = write_fee_kinds(files, dictionary.header(), *records,
                                      editor.session.declaration.header);
            offered_path = kFeeKindsPath;
        } else {
            offered = dictionary.header();
        }
    }
    if (!offered) return;
    std::array<std::uint8_t, kChooserAnswer> answer{};
    answer.fill(formats::kBlank);
    if (editor.host.choose_record(offered_path, offered->serialise(), answer) != kDone) return;
    // The answer is read by the layout of the header that was offered, which for fee kinds is the
    // source dictionary's own.
    copy_record(*offered, answer, entries, editor.session.declaration.header,
                editor.session.declaration.work_item);
    editor.host.push_key(key::Tab);
    editor.show_screen();
}

bool look_up_typed_key(FormEditor& editor, const formats::FieldDescriptor& field) {
    const auto entries = entries_of(editor, field);
    const auto path = dictionary_of(editor, field);
    if (entries.empty() || path.empty()) return false;
    auto dictionary = DictionaryFile::open(editor.host.dos().files, path, dos::OpenMode::read);
    if (!dictionary.ok()) return false;
    const auto& header = dictionary.value.header();
    // The first copy entry doubles as the search key, so reordering a copy list changes which
    // field the typed text is compared with.
    const std::size_t key = entries.front().field;
    if (key < 1 || key > header.fields.size()) return false;
    const auto records = dictionary.value.live_records();
    if (!records) return false;
    // The key of the record against the field's first line, as wide as the field.
    const auto typed = editor.text_of(field).first(field.width);
    const std::size_t at = header.fields[key - 1].offset;
    const bool by_type = filtered_by_type(field);
    for (const auto& r : *records) {
        // The records share one length, so if the key does not fit into this one it fits into
        // none, and the search ends.
        if (at + typed.size() > r.bytes.size()) break;
        // The type is tested before the key, so an equal key under another declaration type is
        // passed over and the search goes on.
        if (by_type && !fee_of_type(r.bytes, editor.session.declaration.header)) continue;
        if (!std::equal(typed.begin(), typed.end(),
                        r.bytes.begin() + static_cast<std::ptrdiff_t>(at)))
            continue;
        copy_record(header, r.bytes, entries, editor.session.declaration.header,
                    editor.session.declaration.work_item);
        return true;
    }
    return false;
}

}  // namespace gtd::editor
