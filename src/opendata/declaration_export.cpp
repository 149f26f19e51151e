/*
 * Turns chosen stored declarations into one CSV table or one JSON array, and builds the schema
 * that describes the JSON. Each writer loads a declaration with read_stored, then passes its
 * header and goods item records through values_of, which hands the value of each box to the
 * writer's lambda. CSV headings, JSON members and schema properties come from the same two box
 * tables, so a box added there appears in all of them. Errors travel as strings, empty meaning
 * success, and whatever was written before a fault stays in the stream.
 */
#include "opendata/declaration_export.hpp"

#include "opendata/declaration_boxes.hpp"

namespace gtd::opendata {

namespace {

// Used for both the CSV headings and the JSON keys. json_schema() spells the same four names out
// in its literal, so a rename has to be made there too.
constexpr std::string_view kFolderColumn = "folder", kFileNumberColumn = "file_number";
constexpr std::string_view kItemsKey = "goods_items", kDeclarationKey = "declaration";

// Works byte by byte: UTF-8 bytes from 0x80 up pass unchanged. The loop variable is unsigned so
// that these bytes don't compare as below 0x20 where char is signed.
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The quotes are put on without looking at the text, so commas and line breaks inside stay within
// the field; a quote inside is doubled.
std::string csv_field(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A number goes out unquoted exactly as read_value wrote it, so a value with an error must not get
// here; values_of sees to that.
std::string json_value(const BoxValue& v) {
    switch (v.shape) {
        case BoxValue::Shape::none:
            return "null";
        case BoxValue::Shape::number:
            return v.text;
        case BoxValue::Shape::text:
        case BoxValue::Shape::date:
            break;
    }
    return json_string(v.text);
}

std::string csv_value(const BoxValue& v) {
    switch (v.shape) {
        // A blank box leaves nothing between its commas, not even quotes.
        case BoxValue::Shape::none:
            return "";
        case BoxValue::Shape::number:
        case BoxValue::Shape::date:
            return v.text;
        case BoxValue::Shape::text:
            break;
    }
    return csv_field(v.text);
}

// Where a value's fault lies, for the message.
template <std::size_t N>
std::string fault(const StoredDeclaration& d, std::size_t item, const NamedBox<N>& box,
                  const std::string& why) {
    std::string where = d.name() + ": ";
    // Item 0 stands for the header; goods items count from 1.
    if (item > 0) where += "goods item " + std::to_string(item) + ", ";
    if (!box.field.box.empty()) where += "box " + std::string(box.field.box) + " ";
    return where + "(" + std::string(box.name) + "): " + why;
}

// The values of one record in table order, each made by `write`; the first fault instead.
template <std::size_t N, class Write>
std::string values_of(const std::array<std::uint8_t, N>& record, std::span<const NamedBox<N>> boxes,
                      const StoredDeclaration& d, std::size_t item, Write write) {
    for (const auto& box : boxes) {
        const BoxValue v = read_box(record, box);
        // Checked before `write`, which therefore gets no faulty value. Boxes earlier in the table
        // have been passed on by then, so the caller must drop its half-built string.
        if (!v.error.empty()) return fault(d, item, box, v.error);
        write(box, v);
    }
    return {};
}

std::string write_csv(dos::Files& files, std::span<const StoredDeclaration> chosen,
                      std::ostream& out) {
    std::string line = std::string(kFolderColumn) + "," + std::string(kFileNumberColumn);
    // Names go out unquoted, so a box name must hold no comma, quote or line break. The order,
    // header boxes and then goods boxes, must match that of the values below.
    for (const auto& box : header_boxes()) line += "," + std::string(box.name);
    for (const auto& box : goods_boxes()) line += "," + std::string(box.name);
    out << line << "\r\n";
    std::string error;
    for (const auto& d : chosen) {
        auto declaration = read_stored(files, d);
        if (!declaration.ok()) return declaration.error;
        // Built once per declaration and copied to the start of each of its rows.
        std::string head = csv_field(d.folder) + "," + std::to_string(d.number);
        error = values_of<formats::kHeaderSize>(
            declaration.value.header, header_boxes(), d, 0,
            [&](const HeaderBox&, const BoxValue& v) { head += "," + csv_value(v); });
        if (!error.empty()) return error;
        for (std::size_t k = 0; k < declaration.value.items.size(); ++k) {
            line = head;
            error = values_of<formats::kGoodsItemSize>(
                declaration.value.items[k], goods_boxes(), d, k + 1,
                [&](const GoodsBox&, const BoxValue& v) { line += "," + csv_value(v); });
            if (!error.empty()) return error;
            // Rows go out one by one: a fault in item 3 leaves the rows of items 1 and 2 in `out`.
            out << line << "\r\n";
        }
    }
    return {};
}

std::string write_json(dos::Files& files, std::span<const StoredDeclaration> chosen,
                       std::ostream& out) {
    out << "[";
    std::string error;
    bool first = true;
    for (const auto& d : chosen) {
        auto declaration = read_stored(files, d);
        if (!declaration.ok()) return declaration.error;
        // The comma comes before each declaration but the first, so none trails the last.
        std::string text = first ? "\n" : ",\n";
        first = false;
        text += "{" + json_string(kFolderColumn) + ": " + json_string(d.folder) + ", " +
                json_string(kFileNumberColumn) + ": " + std::to_string(d.number) + ",\n " +
                json_string(kDeclarationKey) + ": {";
        // The lambda captures this by reference: empty before an object's first member, ", " after
        // it. It has to be reset for each goods item, or that object would open with a comma.
        const char* separator = "";
        auto member = [&](std::string_view name, const BoxValue& v) {
            text += separator + json_string(name) + ": " + json_value(v);
            separator = ", ";
        };
        error = values_of<formats::kHeaderSize>(
            declaration.value.header, header_boxes(), d, 0,
            [&](const HeaderBox& box, const BoxValue& v) { member(box.name, v); });
        if (!error.empty()) return error;
        text += "},\n " + json_string(kItemsKey) + ": [";
        for (std::size_t k = 0; k < declaration.value.items.size(); ++k) {
            text += k == 0 ? "\n  {" : ",\n  {";
            separator = "";
            error = values_of<formats::kGoodsItemSize>(
                declaration.value.items[k], goods_boxes(), d, k + 1,
                [&](const GoodsBox& box, const BoxValue& v) { member(box.name, v); });
            if (!error.empty()) return error;
            text += "}";
        }
        // A declaration is written only once all its boxes have been read, so a fault leaves no
        // part of it in `out`, though the array stays unclosed.
        out << text << "]}";
    }
    // With nothing chosen the output is "[]" and a line end.
    out << (first ? "]\n" : "\n]\n");
    return {};
}

// Gives members for a property's object, without braces. Each type admits null because json_value
// writes that for a blank box.
std::string schema_type(ValueKind kind) {
    switch (kind) {
        case ValueKind::text:
        case ValueKind::code:
        case ValueKind::rate_unit:
            return R"("type": ["string", "null"])";
        case ValueKind::count:
        case ValueKind::byte:
            return R"("type": ["integer", "null"])";
        case ValueKind::number:
        case ValueKind::rate:
            return R"("type": ["number", "null"])";

        case ValueKind::date:
            break;
    }
    // A pattern applies to strings only, so null still passes.
    return R"("type": ["string", "null"], "pattern": "^[0-9]{4}-[0-9]{2}-[0-9]{2}$")";
}

// `indent` is that of the object's own members: with 8 blanks the properties stand at 10 and the
// closing brace at 6. It needs at least two characters, or substr throws. Listing each box as
// required fits the writer, which puts null for a blank box instead of leaving it out.
template <std::size_t N>
std::string schema_object(std::span<const NamedBox<N>> boxes, const std::string& indent) {
    std::string properties, required;
    for (const auto& box : boxes) {
        const std::string what =
            box.field.box.empty() ? "not printed in a box" : "box " + std::string(box.field.box);
        properties += (properties.empty() ? "" : ",\n") + indent + "  " + json_string(box.name) +
                      ": {" + schema_type(box.kind) + ", \"description\": " + json_string(what) +
                      "}";
        required += (required.empty() ? "" : ", ") + json_string(box.name);
    }
    return "{\n" + indent + "\"type\": \"object\",\n" + indent +
           "\"additionalProperties\": false,\n" + indent + "\"required\": [" + required + "],\n" +
           indent + "\"properties\": {\n" + properties + "\n" + indent + "}\n" + indent.substr(2) +
           "}";
}

}  // namespace

std::string export_declarations(dos::Files& files, std::span<const StoredDeclaration> chosen,
                                ExportFormat format, std::ostream& out) {
    return format == ExportFormat::csv ? write_csv(files, chosen, out)
                                       : write_json(files, chosen, out);
}

// Extra members are refused at each level, so a change to the box tables changes which exports the
// schema accepts, and the shipped copy must be made anew.
std::string json_schema() {
    return "{\n"
           "  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n"
           "  \"title\": \"gtd declarations\",\n"
           "  \"description\": \"The declarations gtd export --format json writes: every box "
           "of each declaration and of its goods items.\",\n"
           "  \"type\": \"array\",\n"
           "  \"items\": {\n"
           "    \"type\": \"object\",\n"
           "    \"additionalProperties\": false,\n"
           "    \"required\": [\"folder\", \"file_number\", \"declaration\", \"goods_items\"],\n"
           "    \"properties\": {\n"
           "      \"folder\": {\"enum\": [\"doc\", \"arc\"]},\n"
           "      \"file_number\": {\"type\": \"integer\", \"minimum\": 1, \"maximum\": 99999},\n"
           "      \"declaration\": " +
           schema_object(header_boxes(), std::string(8, ' ')) +
           ",\n"
           "      \"goods_items\": {\n"
           "        \"type\": \"array\", \"minItems\": 1, \"maxItems\": 99,\n"
           "        \"items\": " +
           schema_object(goods_boxes(), std::string(10, ' ')) +
           "\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n";
}

}  // namespace gtd::opendata
