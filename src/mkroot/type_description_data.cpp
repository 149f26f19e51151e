/*
 * Compiles text tables of record fields into a TypeLayout and writes each one as a type
 * description file. The source goes line by line into a Compiler, which gathers the record
 * lengths, the fields and the ids already used; finish then checks the whole and hands the layout
 * out. A record's length must come before its fields, because each field is checked against it.
 * The first error ends the work and is passed up to the caller.
 */
#include "mkroot/type_description_data.hpp"

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "formats/crc32.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/source_text.hpp"

namespace gtd::mkroot {

namespace {

namespace fs = std::filesystem;
using formats::TypeField;
using formats::TypeLayout;

constexpr std::string_view kRecordLine = "record";
// Ties a record's name in the source to its members of TypeLayout through member pointers, so one
// code path serves both records.
struct RecordName {
    std::string_view name;
    std::uint16_t TypeLayout::*length;
    std::vector<TypeField> TypeLayout::*fields;
};
// An entry's position here is also its index in Compiler::ids_.
constexpr RecordName kRecords[] = {
    {"header", &TypeLayout::header_length, &TypeLayout::header_fields},
    {"goods", &TypeLayout::goods_item_length, &TypeLayout::goods_fields},
};

// A number of 0 to FFFFh (an id, an offset or a length).
std::optional<std::uint16_t> number(std::string_view s) {
    // The minus is refused before parsing and the upper bound is tested before the cast, so 65536
    // is refused and does not wrap to 0.
    auto value = s.starts_with('-') ? std::nullopt : whole_number(s);
    if (!value || *value > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

const RecordName* record_named(std::string_view name) {
    for (const auto& r : kRecords)
        if (r.name == name) return &r;
    return nullptr;
}

class Compiler {
  public:
    Built<> line(int at, std::string_view text) {
        line_ = at;
        auto cols = split(text, '|');
        if (cols.front() == kRecordLine) return record_length(cols);
        const RecordName* record = record_named(cols.front());
        // Four columns are enough: the remark in the fifth is never read.
        if (!record || cols.size() < 4)
            return fail("expected: header | id | offset | length | what (or goods)");
        auto id = number(cols[1]), offset = number(cols[2]), length = number(cols[3]);
        if (!id || !offset || !length || *length == 0)
            return fail("id, offset and length must be numbers, the length above 0");
        const std::size_t record_length = layout_.*record->length;
        // Zero means that no length line has been seen yet. Once set, the length is above
        // kCrc32Size, so the subtraction below cannot wrap.
        if (record_length == 0) return fail("the record's length must come before its fields");
        // The CRC-32 at the end of a record belongs to no field.
        if (std::size_t{*offset} + *length > record_length - formats::kCrc32Size)
            return fail("the field reaches into the record's CRC-32 or beyond its end");
        // The header and the goods record have separate sets, so both may use the same id.
        if (!ids_[record - kRecords].insert(*id).second) return fail("this id is given twice");
        (layout_.*record->fields).push_back(TypeField{*id, *length, *offset});
        return {};
    }

    Built<TypeLayout> finish() {
        line_ = 0;
        for (const auto& r : kRecords)
            if (layout_.*r.length == 0) return fail("the length of every record must be given");
        // A trial encoding whose bytes are dropped: an empty result means that the tables do not
        // fit.
        if (formats::encode_type_description(0, layout_).empty())
            return fail("the field tables do not fit into a type description file");
        // The layout is moved out, so finish is the last call on a Compiler.
        return {std::move(layout_)};
    }

  private:
    // With "record | header | 100" the fields may take bytes 0 to 95; the last four stay for the
    // CRC-32.
    Built<> record_length(const std::vector<std::string_view>& cols) {
        const RecordName* record = cols.size() == 3 ? record_named(cols[1]) : nullptr;
        auto length = record ? number(cols[2]) : std::nullopt;
        if (!length || *length <= formats::kCrc32Size)
            return fail("expected: record | header or goods | length (more than 4)");
        if (layout_.*record->length != 0) return fail("the record's length is given twice");
        layout_.*record->length = *length;
        return {};
    }

    dos::Failure<Diagnostic> fail(std::string_view why) const {
        return dos::failure(Diagnostic{"", line_, std::string(why)});
    }

    int line_ = 0;
    TypeLayout layout_;
    std::array<std::set<std::uint16_t>, std::size(kRecords)> ids_;
};

}  // namespace

Built<TypeLayout> compile_type_description(std::string_view source) {
    Compiler compiler;
    for (const auto& line : data_lines(source))
        if (auto compiled = compiler.line(line.number, line.text); !compiled.ok())
            return dos::failure(std::move(compiled.error));
    return compiler.finish();
}

Built<TypeLayout> load_type_description(const fs::path& data_dir,
                                        const TypeDescriptionSource& source) {
    auto text = read_source(data_dir / fs::path(source.source));
    if (!text.ok()) return dos::failure(std::move(text.error));
    auto layout = compile_type_description(text.value);
    // The compiler's diagnostics have an empty file name, so the source's name is put in front
    // here.
    if (!layout.ok()) return dos::failure(std::string(source.source) + " " + layout.error.text());
    return layout;
}

Built<> write_type_descriptions(dos::Files& files, const fs::path& data_dir) {
    for (const auto& source : kTypeDescriptionSources) {
        auto layout = load_type_description(data_dir, source);
        if (!layout.ok()) return dos::failure(std::move(layout.error));
        const auto path = formats::type_description_path(source.type_number);
        // The files are written one after another: a failure at the second leaves the first in
        // place.
        if (files.write_file(path, formats::encode_type_description(
                                       source.type_number, layout.value)) != dos::error::none) {
            return dos::failure("cannot write " + path);
        }
    }
    return {};
}

}  // namespace gtd::mkroot
