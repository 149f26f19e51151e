/*
 * Turns nomenclature nodes and rate entries into the bytes of the eight tariff data files, in
 * memory only. write_nomenclature makes records, texts and the section list in one pass;
 * write_rate_base packs each entry into an 80-byte record whose fields point into dictionaries
 * that grow as values are met. tariff_files runs both and pairs each result with its path. Record
 * numbers come from input order, so callers must pass nodes with parents before children and
 * entries grouped by heading.
 */
#include "formats/tariff_writer.hpp"

#include <algorithm>
#include <string>

#include "formats/bytes.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {

namespace {

using namespace nomenclature;

void append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.resize(bytes.size() + 4);
    put_u32(bytes, bytes.size() - 4, value);
}

void append_u16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.resize(bytes.size() + 2);
    put_u16(bytes, bytes.size() - 2, value);
}

// Dictionary entries by value, in order of first use.
class Dictionary {
  public:
    explicit Dictionary(std::size_t width) : width_(width) {}
    // Pads or cuts the entry to the fixed width first, so texts differing only in trailing blanks
    // share one index. Indexes start at 1 and follow the order of the entries in bytes_, so entry
    // i begins at (i - 1) * width; 0 is left to mean a blank field.
    std::uint16_t index_of(std::vector<std::uint8_t> entry) {
        entry.resize(width_, ' ');
        auto [it, added] = index_.try_emplace(entry, static_cast<std::uint16_t>(index_.size() + 1));
        if (added) bytes_.insert(bytes_.end(), entry.begin(), entry.end());
        return it->second;
    }
    std::vector<std::uint8_t> bytes_;

  private:
    std::size_t width_;
    std::map<std::vector<std::uint8_t>, std::uint16_t> index_;
};

bool blank(const std::vector<std::uint8_t>& text) {
    return std::all_of(text.begin(), text.end(), [](std::uint8_t c) { return c == ' '; });
}

}  // namespace

NomenclatureBytes write_nomenclature(std::span<const NomenclatureNode> nodes) {
    // Records and texts leave here scrambled, the lists plain. Scrambling waits until everything
    // is appended; it works byte by byte, so the stored text offsets stay valid.
    NomenclatureBytes out;
    // The key bytes 1-9 of the last node seen at each level: the parent of the next deeper one.
    std::array<std::array<std::uint8_t, kParentKey.width>, kItemLevel + 1> last_at_level{};
    for (auto& key : last_at_level) key.fill(' ');
    std::vector<std::uint32_t> sections;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NomenclatureNode& node = nodes[i];
        NomenclatureRecord r;
        r.fill(' ');
        r[kLevel.offset] = node.level;
        r[kSection.offset] = static_cast<std::uint8_t>('0' + node.section / 10 % 10);
        r[kSection.offset + 1] = static_cast<std::uint8_t>('0' + node.section % 10);
        std::copy(node.code.begin(), node.code.end(), r.begin() + kCode.offset);
        // The parent is whichever node was last seen one level up, so a child must come after its
        // own parent and before the next node of the parent's level. Level 0 keeps a blank parent
        // key.
        if (node.level > 0 && node.level <= kItemLevel)
            std::copy(last_at_level[node.level - 1u].begin(), last_at_level[node.level - 1u].end(),
                      r.begin() + kParentKey.offset);
        // Replaces the key of the previous node at this level, so deeper nodes that follow attach
        // to this one.
        if (node.level <= kItemLevel)
            std::copy_n(r.begin() + 1, kParentKey.width, last_at_level[node.level].begin());
        set_record_list_offset(r, kNoList);
        // The count has a single byte and stops at 255, though the texts still receive every line.
        r[kLineCount.offset] =
            static_cast<std::uint8_t>(std::min<std::size_t>(node.lines.size(), 255));
        // Taken before the lines are appended, so it points at the node's first line. Each line
        // adds its length plus 2 for CR LF: after one node with a single 10-character line the
        // next offset is 12.
        put_u32(r, kTextOffset.offset, static_cast<std::uint32_t>(out.texts.size()));
        for (const auto& line : node.lines) {
            out.texts.insert(out.texts.end(), line.begin(), line.end());
            out.texts.push_back('\r');
            out.texts.push_back('\n');
        }
        out.records.insert(out.records.end(), r.begin(), r.end());
        if (node.level == kSectionLevel) sections.push_back(static_cast<std::uint32_t>(i + 1));
    }
    scramble(out.records);
    scramble(out.texts);
    // The list is a zero, the record numbers of the sections counted from 1, then the end mark.
    // Sections at nodes 0 and 5 give 0, 1, 6 and the mark.
    append_u32(out.lists, 0);
    for (std::uint32_t n : sections) append_u32(out.lists, n);
    append_u32(out.lists, kEndMark);
    return out;
}

RateBaseBytes write_rate_base(std::span<const RateEntry> entries) {
    RateBaseBytes out;
    // The header is 16 bytes with the record size at 0 and the count at 2; the rest stays zero.
    out.records.assign(rate::kHeaderSize, 0);
    put_u16(out.records, 0, rate::kRecordSize);
    put_u16(out.records, 2, static_cast<std::uint16_t>(entries.size()));
    Dictionary numbers(2), values(rate::kValueWidth), texts(rate::kTextWidth);
    // Lies outside the 16-bit range, so the first entry always opens a heading, even one packed as
    // 0.
    std::uint32_t previous_heading = 0x10000;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RateEntry& e = entries[i];
        std::array<std::uint8_t, rate::kRecordSize> record{};
        const PackedCode packed = pack_code(e.code);
        std::copy(packed.begin(), packed.end(), record.begin());
        // Field 1 comes from e.code, so e.fields[0] is not used.
        for (int n = 2; n <= rate::kFieldCount; ++n) {
            const rate::Field& f = *rate::field_of(n);
            std::vector<std::uint8_t> text = e.fields[static_cast<std::size_t>(n - 1)];
            text.resize(f.width, ' ');
            if (f.kind == rate::Kind::flag) {
                // Only this exact text, after padding to 3 characters, sets the bit; anything else
                // leaves it clear. The flag fields share one word, hence the OR: field 17 has bit
                // 1 and adds 2, field 19 has bit 2 and adds 4.
                if (std::equal(text.begin(), text.end(), "да "_cp.begin()))
                    put_u16(record, f.offset,
                            static_cast<std::uint16_t>(get_u16(record, f.offset) | 1u << f.bit));
                continue;
            }
            // A blank field leaves index 0 in the zeroed record and adds nothing to a dictionary.
            if (blank(text)) continue;
            if (f.kind == rate::Kind::number) {
                std::vector<std::uint8_t> entry;
                // The number dictionary holds the 16-bit value, not the three characters.
                append_u16(entry, rate::number_of_text(std::span(text).first<3>()));
                record[f.offset] = static_cast<std::uint8_t>(numbers.index_of(entry));
            } else {
                put_u16(record, f.offset,
                        (f.kind == rate::Kind::value ? values : texts).index_of(text));
            }
        }
        out.records.insert(out.records.end(), record.begin(), record.end());
        const std::uint16_t heading = pack_heading(e.code);
        // Only a change of heading writes an index entry, with the record number from 1. Headings
        // A, A, B give A with 1 and B with 3; a heading that came back later would get a second
        // entry.
        if (heading != previous_heading) {
            append_u16(out.headings, heading);
            append_u16(out.headings, static_cast<std::uint16_t>(i + 1));
            previous_heading = heading;
        }
    }
    out.numbers = std::move(numbers.bytes_);
    out.values = std::move(values.bytes_);
    out.texts = std::move(texts.bytes_);
    return out;
}

// The order of the array is fixed by the list below; the last five paths are the defaults in
// RateBasePaths.
std::array<TariffFile, kTariffFileCount> tariff_files(std::span<const NomenclatureNode> nodes,
                                                      std::span<const RateEntry> entries) {
    auto tree = write_nomenclature(nodes);
    auto base = write_rate_base(entries);
    return {{
        {"dat\\code.esd", std::move(tree.records)},
        {"dat\\code.esm", std::move(tree.texts)},
        {"dat\\code.esi", std::move(tree.lists)},
        {"dat\\base12.dat", std::move(base.records)},
        {"dat\\base13.dat", std::move(base.headings)},
        {"dat\\base11.dat", std::move(base.numbers)},
        {"dat\\base14.dat", std::move(base.values)},
        {"dat\\base15.dat", std::move(base.texts)},
    }};
}

// The text wrapped at blanks into lines of at most `width` characters.
std::vector<std::vector<std::uint8_t>> wrapped(std::span<const std::uint8_t> text,
                                               std::size_t width) {
    // The width must be at least 1, since otherwise a pass would not move forward. Empty text
    // gives no lines.
    std::vector<std::vector<std::uint8_t>> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.size(), at + width);
        if (end < text.size()) {
            // The search starts at the character just past the line, so a word that ends exactly
            // at the width stays whole. With width 5, "ab cdef gh" becomes "ab", "cdef", "gh".
            std::size_t blank = end;
            while (blank > at && text[blank] != ' ') --blank;
            // With no blank after the line's start the word is cut at the width.
            if (blank > at) end = blank;
        }
        lines.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(at),
                           text.begin() + static_cast<std::ptrdiff_t>(end));
        // Blanks at the break are dropped, so a following line does not start with one.
        at = end;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    return lines;
}

}  // namespace gtd::formats
