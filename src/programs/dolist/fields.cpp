#include "programs/dolist/fields.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_record.hpp"
#include "formats/scramble.hpp"
#include "programs/dolist/request.hpp"

namespace gtd::docs {

namespace {

constexpr std::size_t kLayoutNumberOffset = 1;  // in the header record
constexpr auto kDamageMark = "*** файл поврежден ***"_cp;

// The bytes of the record of that kind at the start of a declaration file, cut to what was read.
ByteSpan record_of(ByteSpan file_start, const formats::TypeDescription& type, TypeRecord record) {
    const std::size_t at = record == TypeRecord::header
                               ? 0
                               : std::min<std::size_t>(type.header_length(), file_start.size());
    const ByteSpan rest = file_start.subspan(at);
    return rest.first(std::min<std::size_t>(type.record_length(record), rest.size()));
}

}  // namespace

DeclarationFields::DeclarationFields(ByteSpan file_start, const formats::TypeDescription& type) {
    texts_.fill(formats::kBlank);
    for (std::size_t i = 0; i < kListFieldCount; ++i) {
        const auto& source = kListFieldSources[i];
        auto field = type.find(source.record, source.id);
        if (!field) continue;
        put(ListField(i),
            formats::type_field_bytes(record_of(file_start, type, source.record), *field));
    }
}

void DeclarationFields::put(ListField f, ByteSpan value) {
    listed_ |= 1u << static_cast<unsigned>(f);
    std::copy_n(value.begin(), std::min<std::size_t>(value.size(), source_of(f).width),
                texts_.begin() + static_cast<std::ptrdiff_t>(text_offset(f)));
}

DeclarationFields DeclarationFields::damaged(std::uint16_t number) {
    DeclarationFields fields;
    fields.texts_.fill(formats::kBlank);
    fields.put(ListField::number, formats::number_digits(number));
    fields.put(ListField::sender, kDamageMark);
    return fields;
}

bool DeclarationFields::listed(ListField f) const {
    return (listed_ >> static_cast<unsigned>(f) & 1u) != 0;
}

ByteSpan DeclarationFields::text(ListField f, std::size_t width) const {
    return ByteSpan(texts_).subspan(text_offset(f),
                                    std::min<std::size_t>(width, source_of(f).width));
}

DeclarationFieldCache::DeclarationFieldCache(dos::Files& files, std::string_view directory,
                                             std::size_t entries)
    : files_(files), directory_(directory), entries_(entries) {}

const DeclarationFields* DeclarationFieldCache::fields(std::size_t entry, std::uint16_t number) {
    if (entry >= entries_.size()) return nullptr;
    if (entries_[entry]) return entries_[entry].get();
    auto bytes = formats::read_file_start(files_, listed_declaration_path(directory_, number),
                                          kDeclarationStartRead);
    const formats::TypeDescription* type = nullptr;
    // The header alone (a declaration without goods items) or with at least one whole goods
    // item; a goods item cut short marks a damaged file.
    if (bytes.ok() && (bytes.value.size() == formats::declaration_file_size(0) ||
                       bytes.value.size() >= formats::declaration_file_size(1))) {
        formats::descramble(bytes.value);
        type = type_description(formats::get_u8(bytes.value, kLayoutNumberOffset));
    }
    entries_[entry] = type != nullptr
                          ? std::make_unique<DeclarationFields>(bytes.value, *type)
                          : std::make_unique<DeclarationFields>(DeclarationFields::damaged(number));
    return entries_[entry].get();
}

const formats::TypeDescription* DeclarationFieldCache::type_description(std::uint8_t type_number) {
    auto& known = types_[type_number];
    if (!types_asked_[type_number]) {
        types_asked_.set(type_number);
        if (auto read = formats::read_type_description(files_, type_number); read.ok())
            known = std::move(read.value);
    }
    return known ? &*known : nullptr;
}

void DeclarationFieldCache::forget() {
    for (auto& entry : entries_) entry.reset();
    for (auto& type : types_) type.reset();
    types_asked_.reset();
}

}  // namespace gtd::docs
