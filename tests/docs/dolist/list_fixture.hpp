/*
 * Builds the files the declaration list reads and, from matching texts, the report bytes it should
 * print. A declaration carries its type number in the header, and the list finds the field places
 * through the description of that type, so write_types has to fill the same root before a run.
 * sender_of and receiver_of serve both the declaration and the expected report line; the date,
 * loading place, invoice and goods texts are spelled out in both places and must be changed
 * together. Texts are UTF-8 in the code and become code page 866 before they are padded or stored.
 */
#pragma once
// Declarations and type descriptions for the declaration list's tests, written straight into
// a root with the file codecs: two layouts (one lacks field 63), and declarations whose texts
// tell their number.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/type_description.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::test::dolist {

// write_types repeats these numbers in the file names 077.dat and 078.dat, so a change here needs
// one there.
inline constexpr std::uint8_t kFullType = 77;       // lists every field the list uses
inline constexpr std::uint8_t kNoInvoiceType = 78;  // the same without field 63

// Width and offset are plain data here, so fields of different widths fit in one table.
struct FieldPlace {
    std::uint16_t id;
    formats::HeaderField field;
};
inline const std::vector<FieldPlace>& header_places() {
    using formats::kHeader;
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends.
    static const std::vector<FieldPlace> places = {
        {140, kHeader.declaration_number}, {141, kHeader.box54_date},
        {5, kHeader.box2_name.line(1)},    {10, kHeader.box8_name.line(1)},
        {2, kHeader.box27_loading_place},  {176, kHeader.box1_part1},
        {177, kHeader.box1_part2},         {178, kHeader.box1_part3},
        {15, kHeader.box5_items},          {51, kHeader.box20_terms_letters},
        {79, kHeader.box29_office_name},   {56, kHeader.box22_currency_letters},
        {60, kHeader.box22_invoice_total}, {57, kHeader.box23_contract_rate},
        {28, kHeader.box11_country_name},  {63, kHeader.box13},
        {61, kHeader.box22_currency_code},
    };
    return places;
}

// Without the invoice only the entry for field 63 is missing; the record keeps its size and the
// other fields their offsets.
inline formats::TypeLayout list_layout(bool with_invoice) {
    formats::TypeLayout layout;
    layout.header_length = formats::kHeaderSize;
    layout.goods_item_length = formats::kGoodsItemSize;
    // An entry is given as id, width, offset, with the width before the offset.
    for (const auto& p : header_places())
        if (with_invoice || p.id != 63)
            layout.header_fields.push_back({p.id, p.field.width, p.field.offset});
    for (std::uint16_t line = 1; line <= 4; ++line) {
        auto f = formats::kGoodsItem.box31_description.line(line);
        layout.goods_fields.push_back({static_cast<std::uint16_t>(line + 2), f.width, f.offset});
    }
    return layout;
}

// An existing file is replaced, which lets a test change a declaration during a run. The stream is
// a temporary, so the file is closed before the function returns. An empty vector gives an empty
// file.
inline void write_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // Opening a stream does not create directories, and a new root may lack dat, doc or arc.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline void write_types(const std::filesystem::path& root) {
    write_file(root / "dat" / "077.dat",
               formats::encode_type_description(kFullType, list_layout(true)));
    write_file(root / "dat" / "078.dat",
               formats::encode_type_description(kNoInvoiceType, list_layout(false)));
}

// "00041" for 41.
inline std::string number_text(int n) {
    // Five digits with leading zeros, the form in the list's first column and in the file names.
    auto d = formats::number_digits(static_cast<std::uint16_t>(n));
    return {d.begin(), d.end()};
}

// Texts as a declaration of that number holds them (UTF-8).
inline std::string sender_of(std::uint16_t n) {
    return "Отправитель " + std::to_string(n);
}
inline std::string receiver_of(std::uint16_t n) {
    return "Получатель " + std::to_string(n);
}
// report_line has this date inside a literal of its own.
inline constexpr std::string_view kDate = "15/01/26";

// Encoding comes first because field widths count code page bytes: "ФАКТ-1" is ten bytes in UTF-8
// but six in the record.
template <std::size_t N>
void put_text(std::array<std::uint8_t, N>& record, formats::Field<N> f, std::string_view utf8) {
    formats::put_field(record, f, cp866::encode(utf8));
}

inline std::vector<std::uint8_t> declaration_file(std::uint16_t number, std::uint8_t type) {
    using formats::kHeader;
    formats::HeaderRecord header{};
    // Blanking has to come before the first field is set, or it would wipe the texts.
    formats::blank_record(header);
    // The type is stored as one raw byte, not as digits.
    header[kHeader.layout_number.offset] = type;
    auto digits = formats::number_digits(number);
    formats::put_field(header, kHeader.declaration_number, digits);
    put_text(header, kHeader.box54_date, kDate);
    put_text(header, kHeader.box2_name.line(1), sender_of(number));
    put_text(header, kHeader.box8_name.line(1), receiver_of(number));
    put_text(header, kHeader.box27_loading_place, "ИМ40");
    put_text(header, kHeader.box1_part1, "ИМ");
    put_text(header, kHeader.box1_part2, "4");
    put_text(header, kHeader.box1_part3, "0");
    put_text(header, kHeader.box5_items, "1");
    put_text(header, kHeader.box20_terms_letters, "FOB");
    put_text(header, kHeader.box29_office_name, "Киевская таможня");
    put_text(header, kHeader.box22_currency_letters, "USD");
    put_text(header, kHeader.box22_invoice_total, "1234.50");
    put_text(header, kHeader.box23_contract_rate, "5.250000");
    put_text(header, kHeader.box11_country_name, "ГЕРМАНИЯ");
    // Written for both types. Under kNoInvoiceType the text is still in the record, so it stays
    // off the screen only if the list follows the type description.
    put_text(header, kHeader.box13, "ФАКТ-" + std::to_string(number));
    put_text(header, kHeader.box22_currency_code, "840");
    // One item, to agree with the "1" in box5_items.
    std::vector<formats::GoodsItemRecord> items(1);
    formats::blank_record(items[0]);
    for (int line = 1; line <= 4; ++line)
        put_text(items[0], formats::kGoodsItem.box31_description.line(line),
                 "Товар " + std::to_string(number) + " строка " + std::to_string(line));
    // Sealing comes after the last change to header and items and before encoding; a field set
    // later would reach the file unsealed.
    formats::seal_records(header, items);
    return formats::encode_declaration(header, items);
}

// doc\NNNNN.imd (or arc\...) in the root.
inline void write_declaration(const std::filesystem::path& root, std::uint16_t number,
                              std::uint8_t type = kFullType, std::string_view directory = "doc") {
    const auto name = formats::number_digits(number);
    // Number 7 gives 00007.imd, and the same number goes into the header.
    write_file(root / directory / (std::string(name.begin(), name.end()) + ".imd"),
               declaration_file(number, type));
}

// Declarations 1..count.
inline void write_declarations(const std::filesystem::path& root, int count) {
    // A count of 0 writes nothing and does not create doc either. The count must fit 16 bits, or
    // the cast would wrap.
    for (int n = 1; n <= count; ++n) write_declaration(root, static_cast<std::uint16_t>(n));
}

// --- the report as the printer receives it

inline std::vector<std::uint8_t> cp(std::string_view utf8) {
    return cp866::encode(utf8);
}

// Pads with spaces or cuts to exactly width bytes, counted after encoding: "Отправитель 1" is 13
// bytes, so a width of 24 adds 11 spaces.
inline std::vector<std::uint8_t> field(std::string text, std::size_t width) {
    auto b = cp866::encode(text);
    b.resize(width, ' ');
    return b;
}

// The two must be different vectors, since insert may not take its range from the vector it grows.
inline void append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& b) {
    to.insert(to.end(), b.begin(), b.end());
}

// A report line of a fixture declaration; without field 63 when its type lacks it.
inline std::vector<std::uint8_t> report_line(int n, bool with_invoice) {
    const auto digits = formats::number_digits(static_cast<std::uint16_t>(n));
    std::vector<std::uint8_t> line(digits.begin(), digits.end());
    append(line, cp(" 15/01/26 ИМ40     "));
    append(line, field(sender_of(n), 24));
    append(line, cp(" "));
    append(line, field(receiver_of(n), 21));
    append(line, cp(" "));
    // A missing field is left out, not printed as blanks, so the line is twelve bytes shorter and
    // the goods text moves left.
    if (with_invoice) append(line, field("ФАКТ-" + std::to_string(n), 12));
    append(line, cp("     "));
    // Only the first of the four description lines is printed.
    append(line, field("Товар " + std::to_string(n) + " строка 1", 40));
    append(line, cp("\r\n"));
    return line;
}

inline std::vector<std::uint8_t> report_start() {
    // The control byte goes in raw, ahead of the encoded heading; 0x12 in kReportEnd undoes it.
    // The heading ends with one carriage return and two line feeds, which leaves an empty line
    // below it.
    std::vector<std::uint8_t> b{0x0F};
    append(b, cp("Номер Д а т а  Т и п    О т п р а в и т е л ь    П о л у ч а т е л ь   "
                 "Ф а к т у р а    Т о в а р\r\n\n"));
    return b;
}

// Condensed print off, form feed.
inline const std::vector<std::uint8_t> kReportEnd{0x12, 0x0C};

}  // namespace gtd::test::dolist
